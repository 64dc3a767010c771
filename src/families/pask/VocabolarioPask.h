#pragma once
// The vocabulary of the wireless family: codes shown through dictionary texts, device codes, area strings and
// bit strings, the allowed input programs, and the rows the windows fill their grids and lists with (columns
// joined by a tab). A code outside a table shows as the empty text. Nothing here touches a database but the
// two list reads at the end.

#include "families/pask/stores/StorePask.h"

#include <QList>
#include <QString>
#include <QStringList>

// A number with at least two digits ("05", "12", "-05").
QString Due_Cifre_Pask(int n);

QString PaskInpProgText(qint16 codice);
QString PaskOutProgText(qint16 codice);
QString PaskDevTypeText(qint16 classe, qint16 tipo);
QString PaskDevClassText(qint16 classe);
QString PaskAuxTypeText(double tipo);
QString PaskOutputAuxText(double tipo);
// The code under which a device, one of its inputs or one of its outputs is shown ("UC", "Z1-UC", "MM05A",
// "SirExt02", "TAST01"...).
QString PaskGetDevCode(qint16 classe, qint16 tipo, qint16 nodo, qint16 ingresso, qint16 uscita);
// A device code as the windows show it: the central unit's output codes ("Sirena", "Relè U1", "Relè U2", the
// codes the panel and the database keep) in the language chosen; every other code as it is.
QString Testo_CodicePask(const QString& codice);
// The words of a wireless event type.
QString PaskGetEventText(qint16 evento, qint16 fase, qint16 sottocodice);

// An area string as display text: the areas among 1..conteggio that it holds ("1-3-4"), or "*" for the
// all-areas mark while the count is 0 or less.
QString PaskAreaText(const QString& aree, qint16 conteggio);
// How many positions of `testo` equal the one character `carattere`.
qint16 PaskStrCount(const QString& testo, const QString& carattere);
// `lunghezza` characters "0"/"1" (character i = bit i-1 of `maschera`) after `zeri` leading "0".
QString PaskBitToStr(qint16 maschera, qint16 lunghezza, qint16 zeri);
// The mask of `conteggio` characters of `testo` after its first `salta`; 0 when fewer follow.
qint16 PaskStrToBit(const QString& testo, qint16 conteggio, qint16 salta);

// Parallel lists of codes and their captions.
struct CodiciTestiPask {
    QList<qint16> codici;
    QStringList testi;
};
// The input programs an input of an installation of `famiglia` may be given.
CodiciTestiPask PaskLoadListInpProg(qint16 classe, qint16 tipo, qint16 tipoIngresso, qint16 tipoAus, int famiglia);
// The device types an added device of the class may have.
CodiciTestiPask PaskLoadListDevType(qint16 classe);

// Option texts and five-column rows of the entries of the input and output images of `img` (indexes 0 to 3).
QString PaskInputOptionText(const PaskImmagini& img, int indice);
QString PaskOutputOptionText(const PaskImmagini& img, int indice);
QString PaskInputRowText(const PaskImmagini& img, int indice, qint16 conteggioAree);
QString PaskOutputRowText(const PaskImmagini& img, int indice, qint16 conteggioAree);
// The rows of entries 0 to min(conteggio, 4) - 1.
QStringList PaskInputLoadListImage(const PaskImmagini& img, qint16 conteggio, qint16 conteggioAree);
QStringList PaskOutputLoadListImage(const PaskImmagini& img, qint16 conteggio, qint16 conteggioAree);

// Every input with its status marks, in line, node and input order: nine columns, or five with `corta`.
ListaPask PaskDbInputLoadListStato(const QString& codice, bool corta);
// The inputs carrying input program `programma`: positions "01-05-02" and, in parallel, their codes.
struct InputProgPask {
    bool ok = false;
    QStringList posizioni, codici;
};
InputProgPask PaskDbInputFindProg(const QString& codice, qint16 programma);
