/*
 * Supplies the contact fields to the side-sheet window it derives from: the edit boxes, the grid
 * columns, the reading and writing of rows and the printed lines. Name, address, telephone and
 * note keep that order in the columns, the row's cells and the boxes, so a change to one must be
 * made in the others. Contacts are read and written under the code of the selected installation,
 * and a single one is addressed by its key.
 */
#include "registry/FrmSchedaA.h"

#include "common/Dizionario.h"
#include "platform/printer/PrintDocument.h"
#include "registry/RigheLaterali.h"
#include "shell/Elenco.h"
#include "shell/Navigazione.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>

using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmSchedaA);

namespace {
QString TSchedaA(int id) { return Leggi_Dizionario(id).trimmed(); }

const FinestraSchedaLaterale::Profilo kProfiloSchedaA{"FrmSchedaA", "DipVarScheda", 31, "MnuSchedaA", 0,
                                               "Label9", "Label10", 0, true, true};

}  // namespace

FrmSchedaA::FrmSchedaA() : FinestraSchedaLaterale(kProfiloSchedaA)
{
    // Here the customer-data entry closes the installation menu.
    if (auto* dati = findChild<QMenu*>(QStringLiteral("MnuDatiI")))
        if (QAction* c = Voce(this, QStringLiteral("MnuDatiC"))) {
            // Removing an action from a menu does not delete it, so the same entry returns at the
            // end with its text, state and connections.
            dati->removeAction(c);
            dati->addAction(c);
        }
    // Each box read by its column's heading, which captions it on the screen.
    const auto casella = [](const char* nome, int lunghezza, int didascalia) {
        // Created without a parent; pannello takes ownership when the grid layout is set on it.
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(lunghezza);
        e->setAccessibleName(TSchedaA(didascalia));
        return e;
    };
    TxtNome = casella("TxtNome", 20, 24);
    TxtIndirizzo = casella("TxtIndirizzo", 80, 26);
    TxtTelefono = casella("TxtTelefono", 15, 27);
    TxtNote = casella("TxtNote", 80, 28);
    // Name, address and telephone on the first line, the note under them as wide as the three.
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(TxtNome, 0, 0);
    g->addWidget(TxtIndirizzo, 0, 1);
    g->addWidget(TxtTelefono, 0, 2);
    g->addWidget(TxtNote, 1, 0, 1, 3);
    // Of 58 parts of stretch the address takes 28, a little under half of the width.
    g->setColumnStretch(0, 16);
    g->setColumnStretch(1, 28);
    g->setColumnStretch(2, 14);
    auto* pannello = new QWidget;
    pannello->setLayout(g);
    Aggiungi_Campo(pannello, 500);
    setTabOrder(TxtNome, TxtIndirizzo);
    setTabOrder(TxtIndirizzo, TxtTelefono);
    setTabOrder(TxtTelefono, TxtNote);
    // Runs once the boxes exist, and from this constructor: virtual calls made in the base
    // constructor would not reach the overrides below.
    Form_Load();
}

void FrmSchedaA::Imposta_Griglia() { Grid1->Modello()->Imposta_Colonne({TSchedaA(24), TSchedaA(26), TSchedaA(27), TSchedaA(28)}); }

void FrmSchedaA::Leggi_Righe(std::vector<RigaLetta>& righe)
{
    // Contacts of one name in the order they were stored, so that every read gives the same order.
    Leggi_Contatti(Impianto().strCodiceImp, true, [&](const Contatto& c) {
        righe.push_back({{c.nome, c.indirizzo, c.telefono, c.note}, c.chiave, {}});
    });
}

void FrmSchedaA::Mostra_Riga(const RigaLetta& riga)
{
    QLineEdit* const campi[] = {TxtNome, TxtIndirizzo, TxtTelefono, TxtNote};
    // value(i) yields an empty text for a missing cell, so a short row blanks the remaining boxes.
    for (int i = 0; i < 4; ++i) campi[i]->setText(riga.celle.value(i));
}

void FrmSchedaA::Svuota_Campi()
{
    for (QLineEdit* e : {TxtNome, TxtIndirizzo, TxtTelefono, TxtNote}) e->clear();
}

void FrmSchedaA::Scrivi_Riga(std::optional<qint64> chiave)
{
    Scrivi_Contatto(Impianto().strCodiceImp, chiave, {0, TxtNome->text(), TxtIndirizzo->text(), TxtTelefono->text(), TxtNote->text()});
}

void FrmSchedaA::Elimina_Riga(qint64 chiave)
{
    Elimina_Contatto(Impianto().strCodiceImp, chiave);
}

// Contacts in the order they were stored.
void FrmSchedaA::Corpo_Elenco(PrintDocument& doc)
{
    // Read afresh from storage, so text typed in the boxes but not yet saved is not printed here,
    // whereas Corpo_Scheda prints the boxes as they stand.
    Leggi_Contatti(Impianto().strCodiceImp, false, [&](const Contatto& c) {
        schede::Riga_Etichetta(doc, 24, c.nome.trimmed());
        schede::Riga_Lunga(doc, 26, c.indirizzo);
        schede::Riga_Etichetta(doc, 27, c.telefono.trimmed());
        schede::Riga_Lunga(doc, 28, c.note);
    });
}

void FrmSchedaA::Corpo_Scheda(PrintDocument& doc)
{
    schede::Riga_Etichetta(doc, 24, TxtNome->text());
    schede::Riga_Lunga(doc, 26, TxtIndirizzo->text());
    schede::Riga_Etichetta(doc, 27, TxtTelefono->text());
    schede::Riga_Lunga(doc, 28, TxtNote->text());
}
