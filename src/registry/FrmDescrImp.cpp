#include "registry/FrmDescrImp.h"

#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Anagrafica.h"
#include "registry/Elenco.h"
#include "registry/Selezione.h"
#include "shell/Dizionario.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QDate>
#include <QLineEdit>

using platform::db::Database;
using platform::db::OpenMode;
using platform::printer::PrintDocument;

TRAVINEL_REGISTRA_FINESTRA(FrmDescrImp);

namespace {
QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
// Rows without a date first; rows of one date in the order they were stored.
const char* kArticoli = "SELECT IdRiga, DataVendita, Articolo, Quantita, Prezzo FROM Descriz ORDER BY DataVendita, IdRiga";

const FinestraSchedaLaterale::Profilo kProfilo{"FrmDescrImp", "DipVarDescr", 78, "MnuDescrizioneI", 1,
                                               "Label9", "Label10", 0, false, false};

QString Db() { return Percorso_Impianto(Selezione().strCodiceImp); }

// A column line: date at 2, article at 13, quantity at 54, price at 65.
void Riga_Colonne(PrintDocument& doc, const QString& data, const QString& articolo, const QString& quantita,
                  const QString& prezzo)
{
    const std::pair<int, QString> celle[] = {{2, data}, {13, articolo}, {54, quantita}, {65, prezzo}};
    for (const auto& [colonna, testo] : celle) {
        doc.tab(colonna);
        if (!testo.isEmpty()) doc.text(testo);
    }
    doc.endLine();
}
}  // namespace

FrmDescrImp::FrmDescrImp() : FinestraSchedaLaterale(kProfilo)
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
    Aggiungi_Campo(TxtData, 95);
    Aggiungi_Campo(TxtArticolo, 330);
    Aggiungi_Campo(TxtQuantita, 100);
    Aggiungi_Campo(TxtPrezzo, 110);
    setTabOrder(TxtArticolo, TxtQuantita);
    setTabOrder(TxtQuantita, TxtPrezzo);
    setTabOrder(TxtPrezzo, TxtData);
    Form_Load();
}

void FrmDescrImp::Imposta_Griglia()
{
    Grid1->Modello()->Imposta_Colonne({T(45), T(34), T(79), T(37)}, {2});
    Grid1->Modello()->Allinea_Destra({3});
}

void FrmDescrImp::Leggi_Righe(std::vector<RigaLetta>& righe)
{
    Database db(Db(), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QLatin1String(kArticoli));
    for (; !rs.eof(); rs.moveNext())
        righe.push_back({{schede::Data(rs.field("DataVendita"), "dd-MM-yyyy"), rs.text("Articolo"), rs.text("Quantita"),
                          rs.text("Prezzo")},
                         rs.integer("IdRiga"),
                         {}});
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
    const std::optional<QDate> data = Data_Casella(TxtData->text());
    if (!data) throw platform::PlatformError(platform::db::errors::kTypeMismatch,
                                             QStringLiteral("'%1' is not a date").arg(TxtData->text()));
    Database db(Db());
    QVariantList p{TxtArticolo->text(), TxtQuantita->text(), TxtPrezzo->text(), *data};
    if (!chiave) {
        db.execute(QStringLiteral("INSERT INTO Descriz (Articolo, Quantita, Prezzo, DataVendita) VALUES (?, ?, ?, ?)"), p);
        return;
    }
    p << *chiave;
    if (db.execute(QStringLiteral("UPDATE Descriz SET Articolo = ?, Quantita = ?, Prezzo = ?, DataVendita = ? "
                                  "WHERE IdRiga = ?"), p) == 0)
        throw platform::PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("The article row is no longer there"));
}

void FrmDescrImp::Elimina_Riga(qint64 chiave)
{
    Database db(Db());
    if (db.execute(QStringLiteral("DELETE FROM Descriz WHERE IdRiga = ?"), {chiave}) == 0)
        throw platform::PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("The article row is no longer there"));
}

// The column headings: date at 1, article at 13, quantity at 54, price at 65.
void FrmDescrImp::Titolo_Stampa(PrintDocument& doc)
{
    const std::pair<int, int> titoli[] = {{1, 45}, {13, 34}, {54, 79}, {65, 37}};
    for (const auto& [colonna, testo] : titoli) {
        doc.tab(colonna);
        doc.text(T(testo));
    }
    doc.endLine();
}

void FrmDescrImp::Corpo_Elenco(PrintDocument& doc)
{
    Database db(Db(), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QLatin1String(kArticoli));
    for (; !rs.eof(); rs.moveNext())
        Riga_Colonne(doc, schede::Data(rs.field("DataVendita"), "dd-MM-yy"), rs.text("Articolo"), rs.text("Quantita"),
                     rs.text("Prezzo"));
}

// A date that does not read as one prints as typed.
void FrmDescrImp::Corpo_Scheda(PrintDocument& doc)
{
    const std::optional<QDate> data = Data_Casella(TxtData->text());
    Riga_Colonne(doc, data ? data->toString(QStringLiteral("dd-MM-yy")) : TxtData->text(), TxtArticolo->text(),
                 TxtQuantita->text(), TxtPrezzo->text());
}
