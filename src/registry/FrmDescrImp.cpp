/*
 * Supplies the article-specific parts of a side-card window: four edit boxes, a four-column grid
 * and the printed layouts, all plugged into the base class through overrides. Rows come from
 * Leggi_Articoli as cells in the order date, article, quantity, price, and Mostra_Riga puts them
 * back into the boxes in that same order. Reading, writing and deleting take the installation from
 * Impianto().strCodiceImp at the moment of the call, so they follow the current selection.
 */
#include "registry/FrmDescrImp.h"

#include "common/Dizionario.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/RigheLaterali.h"
#include "shell/Elenco.h"
#include "shell/Navigazione.h"

#include <QDate>
#include <QLineEdit>

using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmDescrImp);

namespace {
QString TDescrImp(int id) { return Leggi_Dizionario(id).trimmed(); }

const FinestraSchedaLaterale::Profilo kProfiloDescrImp{"FrmDescrImp", "DipVarDescr", 78, "MnuDescrizioneI", 1,
                                               "Label9", "Label10", 0, false, false};

// A column line: date at 2, article at 13, quantity at 54, price at 65.
void Riga_Colonne(PrintDocument& doc, const QString& data, const QString& articolo, const QString& quantita,
                  const QString& prezzo)
{
    // An article typed at its full 40 characters fills columns 13 to 52, and a six-character
    // quantity fills 54 to 59, so neither reaches the next cell.
    const std::pair<int, QString> celle[] = {{2, data}, {13, articolo}, {54, quantita}, {65, prezzo}};
    for (const auto& [colonna, testo] : celle) {
        doc.tab(colonna);
        // An empty cell still moves to its column, so a missing quantity does not pull the price
        // away from 65.
        if (!testo.isEmpty()) doc.text(testo);
    }
    doc.endLine();
}
}  // namespace

FrmDescrImp::FrmDescrImp() : FinestraSchedaLaterale(kProfiloDescrImp)
{
    const auto casella = [](const char* nome, int lunghezza) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(nome));
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        return e;
    };
    TxtData = casella("TxtData", 0);
    TxtData->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    TxtArticolo = casella("TxtArticolo", 40);
    TxtQuantita = casella("TxtQuantita", 6);
    TxtPrezzo = casella("TxtPrezzo", 11);
    Aggiungi_Campo(TxtData, 95, 45);
    Aggiungi_Campo(TxtArticolo, 330, 34);
    Aggiungi_Campo(TxtQuantita, 100, 79);
    Aggiungi_Campo(TxtPrezzo, 110, 37);
    // Tab runs article, quantity, price, date, although the date box is added first. Each call
    // places its second box right after its first, so the three calls must stay in this order.
    setTabOrder(TxtArticolo, TxtQuantita);
    setTabOrder(TxtQuantita, TxtPrezzo);
    setTabOrder(TxtPrezzo, TxtData);
    // Runs last, once the four boxes exist. A virtual call made from here reaches this class's
    // overrides, which one from the base constructor would not.
    Form_Load();
}

void FrmDescrImp::Imposta_Griglia()
{
    Grid1->Modello()->Imposta_Colonne({TDescrImp(45), TDescrImp(34), TDescrImp(79), TDescrImp(37)}, {2});
    Grid1->Modello()->Allinea_Destra({3});
}

void FrmDescrImp::Leggi_Righe(std::vector<RigaLetta>& righe)
{
    Leggi_Articoli(Impianto().strCodiceImp, [&](const Articolo& a) {
        righe.push_back({{schede::Data(a.data, "dd-MM-yyyy"), a.articolo, a.quantita, a.prezzo}, a.chiave, {}});
    });
}

void FrmDescrImp::Mostra_Riga(const RigaLetta& riga)
{
    QLineEdit* const campi[] = {TxtData, TxtArticolo, TxtQuantita, TxtPrezzo};
    for (int i = 0; i < 4; ++i) campi[i]->setText(riga.celle.value(i));
}

void FrmDescrImp::Svuota_Campi()
{
    for (QLineEdit* e : {TxtData, TxtArticolo, TxtQuantita, TxtPrezzo}) e->clear();
}

void FrmDescrImp::Campi_Nuovi() { TxtData->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))); }

void FrmDescrImp::Scrivi_Riga(std::optional<qint64> chiave)
{
    // The date is parsed before the write, so a text that is no date throws and leaves the stored
    // row as it was.
    const std::optional<QDate> data = Data_Casella(TxtData->text());
    if (!data) throw platform::PlatformError(platform::db::errors::kTypeMismatch,
                                             QStringLiteral("'%1' is not a date").arg(TxtData->text()));
    // The first two members of the record are only fillers: the key and the parsed date travel as
    // separate arguments.
    Scrivi_Articolo(Impianto().strCodiceImp, chiave, {0, {}, TxtArticolo->text(), TxtQuantita->text(), TxtPrezzo->text()}, *data);
}

void FrmDescrImp::Elimina_Riga(qint64 chiave)
{
    Elimina_Articolo(Impianto().strCodiceImp, chiave);
}

// The column headings: date at 1, article at 13, quantity at 54, price at 65.
void FrmDescrImp::Titolo_Stampa(PrintDocument& doc)
{
    const std::pair<int, int> titoli[] = {{1, 45}, {13, 34}, {54, 79}, {65, 37}};
    for (const auto& [colonna, testo] : titoli) {
        doc.tab(colonna);
        doc.text(TDescrImp(testo));
    }
    doc.endLine();
}

void FrmDescrImp::Corpo_Elenco(PrintDocument& doc)
{
    // Reads the stored rows again instead of the grid, and shortens the year: 05-03-2024 on screen
    // prints as 05-03-24.
    Leggi_Articoli(Impianto().strCodiceImp, [&](const Articolo& a) {
        Riga_Colonne(doc, schede::Data(a.data, "dd-MM-yy"), a.articolo, a.quantita, a.prezzo);
    });
}

// A date that does not read as one prints as typed.
void FrmDescrImp::Corpo_Scheda(PrintDocument& doc)
{
    // The card prints what the boxes hold now, edits not yet saved included.
    const std::optional<QDate> data = Data_Casella(TxtData->text());
    Riga_Colonne(doc, data ? data->toString(QStringLiteral("dd-MM-yy")) : TxtData->text(), TxtArticolo->text(),
                 TxtQuantita->text(), TxtPrezzo->text());
}
