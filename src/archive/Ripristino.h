#pragma once
// The archive restore. The data folder is never changed file by file: a copy of it is staged beside it, the
// set is copied or merged into the copy, and the copy takes the data folder's place in one step, so that an
// interruption at any moment leaves either the data as they were or the data as restored. Before that, the
// databases of the data folder go to the safety folder `Bak`, itself a set a later restore can bring back.

#include "archive/InsiemeBackup.h"

#include <QString>
#include <QStringList>

enum class ModoRipristino {
    SostituisciTutto,  // every archive of the set replaces the current one
    Unisci,            // installation by installation (the merge)
};

struct EsitoRipristino {
    bool riuscito = false;
    int numero = 0;      // error number of a failure
    QString errore;
    QStringList operatoriSenzaCodice;  // a merge's operators brought in without their code (taken here)
    bool codiciDaRidigitare = false;   // the set's wrapped key was not opened: its access codes were emptied
};

// Whether restoring `insieme` needs the passphrase of its wrapped key: it holds one that is not this
// machine's own key (and no older key in the clear).
bool Ripristino_ChiedeFrase(const InsiemeLetto& insieme);

// The safety folder (program folder followed by "Bak") and whether `cartella` is it.
QString Cartella_Sicurezza();
bool E_CartellaSicurezza(const QString& cartella);
// Copies every database of the data folder that a set may hold into a new safety folder, with the list of
// what it copied and its manifest, reads it back as a restore would, and only then puts it in the place of the
// old one in one step. Throws platform::PlatformError (3343 when it does not read back: the old one stays).
void Copia_Sicurezza();

// The installation codes of the current registry (eight digits, ascending). Throws.
QStringList Impianti_Registro();
// Of the installations `registro`, those whose code the set's list does not name: a replace-all deletes them.
QStringList Impianti_FuoriDalSet(const QStringList& registro, const InsiemeLetto& insieme);

// Restores the checked set `insieme` from `origine`: all of it, or by merge of the installations
// `strListaArchivi` still lists (which loses the names of the files processed). Without
// `operatoriConfermati` no operator of the set gains rights (Proteggi_Operatori). The set's access codes
// come under this machine's key: through the set's key in the clear (older sets), as they stand when its
// wrapped key is this machine's, else through `chiaveSvolta` (the wrapped key opened by the passphrase);
// without it they are emptied. Never throws; on failure the data folder is as it was.
EsitoRipristino Applica_Ripristino(const QString& origine, const InsiemeLetto& insieme, ModoRipristino modo,
                                   QString& strListaArchivi, bool operatoriConfermati,
                                   const QByteArray& chiaveSvolta = {});

// Start-up and before every restore: an exchange that was interrupted is completed or undone, and the
// staged folders left by an interrupted restore or safety copy are removed; then an installation rebuild cut
// short is undone (Recupera_Ricostruzioni).
void Pulisci_Residui();
