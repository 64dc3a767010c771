#include "registry/Clienti.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "operators/ListeCentrali.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "registry/StampeRegistro.h"
#include "registry/StatoRegistro.h"
#include "storage/Formati.h"
#include "storage/Impianti.h"
#include "storage/Percorsi.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using platform::db::Transaction;
using platform::printer::PrintDocument;

namespace {

std::optional<qlonglong> numero(const QString& id)
{
    bool ok = false;
    const qlonglong n = id.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

QString t(int id) { return Leggi_Dizionario(id).trimmed(); }

}  // namespace

std::optional<int> Prossimo_NumeroCliente(const QList<int>& usati)
{
    if (usati.isEmpty()) return 1;
    const QSet<int> insieme(usati.begin(), usati.end());
    const int massimo = *std::max_element(usati.begin(), usati.end());
    for (int k = std::min(massimo, kMassimoNumeroCliente); k >= 1; --k)
        if (!insieme.contains(k)) return k;
    if (massimo >= kMassimoNumeroCliente) return std::nullopt;
    return massimo + 1;
}

std::optional<int> Prossimo_NumeroCliente()
{
    Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    QList<int> usati;
    Recordset rs = anagraf.openRecordset(QStringLiteral("SELECT ID FROM Clienti WHERE ID IS NOT NULL"));
    for (; !rs.eof(); rs.moveNext()) usati << int(qBound(qint64(-1), rs.integer("ID"), qint64(kMassimoNumeroCliente + 1)));
    return Prossimo_NumeroCliente(usati);
}

void Leggi_Clienti(const std::function<void(const VoceCliente&)>& riga)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT ID, Nome, Gruppo, Telefono1, Indirizzo FROM Clienti ORDER BY Nome, ID, IdRiga"));
    for (; !rs.eof(); rs.moveNext())
        riga({rs.text("ID"), rs.integer("ID"), rs.text("Nome"), rs.text("Gruppo"), rs.text("Telefono1"), rs.text("Indirizzo")});
}

std::optional<DatiCliente> Leggi_Cliente(const QString& id)
{
    Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    const auto n = numero(id);
    if (!n) return std::nullopt;
    Recordset rs = anagraf.openRecordset(QStringLiteral("SELECT * FROM Clienti WHERE ID = ? ORDER BY IdRiga LIMIT 1"), {*n});
    if (rs.eof()) return std::nullopt;
    DatiCliente c;
    c.ID = QString::number(rs.integer("ID"));
    c.Nome = rs.text("Nome");
    c.Gruppo = rs.text("Gruppo");
    c.Indirizzo = rs.text("Indirizzo");
    c.Citta = rs.text("Citta");
    c.Provincia = rs.text("Provincia");
    c.CAP = rs.text("CAP");
    c.CodiceFiscale = rs.text("CodiceFiscale");
    c.PartitaIVA = rs.text("PartitaIVA");
    c.Telefono1 = rs.text("Telefono1");
    c.Telefono2 = rs.text("Telefono2");
    c.Annotazioni = rs.text("Annotazioni");
    return c;
}

void Salva_Cliente(const DatiCliente& c)
{
    Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
    const auto n = numero(c.ID);
    if (!n || *n < 1 || *n > kMassimoNumeroCliente)
        throw PlatformError(platform::db::errors::kTypeMismatch, QStringLiteral("'%1' is not a customer number").arg(c.ID));
    if (c.Nome.isEmpty()) throw PlatformError(platform::db::errors::kFailure, QStringLiteral("A customer needs a name"));
    Recordset rs = anagraf.openTable(QStringLiteral("Clienti"), QStringLiteral("ID = ?"), {*n});
    if (rs.eof()) rs.addNew();
    else rs.edit();
    rs.setField("Nome", c.Nome);
    rs.setField("ID", *n);
    rs.setField("Gruppo", c.Gruppo);
    rs.setField("Indirizzo", c.Indirizzo);
    rs.setField("Citta", c.Citta);
    rs.setField("Provincia", c.Provincia.toUpper());
    rs.setField("CAP", c.CAP);
    rs.setField("CodiceFiscale", c.CodiceFiscale);
    rs.setField("PartitaIVA", c.PartitaIVA);
    rs.setField("Telefono1", c.Telefono1);
    rs.setField("Telefono2", c.Telefono2);
    rs.setField("Annotazioni", c.Annotazioni);
    rs.update();
}

EsitoEliminaCliente Elimina_Cliente(const QString& id)
{
    const QString procedura = QStringLiteral("FrmDatiC.CmdElimina_Click");
    EsitoEliminaCliente esito;
    esito.testo = testiRegistro::kNonEliminato;
    const auto n = numero(id);
    if (!n) {
        esito.testo = 107;
        return esito;
    }
    struct Impianto { QString codice; bool dorvo; };
    std::vector<Impianto> impianti;
    try {
        Database db(Percorso_Dati(kDbAnagraf), OpenMode::Existing);
        {
            Recordset rs = db.openRecordset(
                QStringLiteral("SELECT CodiceImp, Centrale FROM Impianti WHERE ID_Cliente = ? ORDER BY IdRiga"), {*n});
            for (; !rs.eof(); rs.moveNext())
                impianti.push_back({Codice_Da_Valore(rs.field("CodiceImp")), Centrale_Dorvo(rs.text("Centrale"))});
        }
        const SessioneLinea& s = Sessione();
        for (const Impianto& i : impianti)
            if (s.booInLinea && !i.codice.isEmpty() && i.codice == s.strCodiceImpConn) {
                esito.testo = testiRegistro::kClienteInLinea;
                return esito;
            }
        Transaction tr(db);
        db.execute(QStringLiteral("DELETE FROM Clienti WHERE ID = ?"), {*n});
        db.execute(QStringLiteral("DELETE FROM Impianti WHERE ID_Cliente = ?"), {*n});
        tr.commit();
        esito.eliminato = true;

        // The rows are gone for good: what follows removes what belonged to them, each step on its own.
        bool tuttoRimosso = true;
        for (const Impianto& i : impianti) {
            if (i.codice.isEmpty()) continue;  // a row without a valid code names no files
            esito.impianti << i.codice;
            if (i.dorvo) objParamOper().Elimina_CentraleAssociata(i.codice);
            const QString percorso = Percorso_Impianto(i.codice);
            for (const char* coda : {"", "-journal", "-wal", "-shm"}) {
                const QString f = percorso + QLatin1String(coda);
                if (QFileInfo::exists(f) && !QFile::remove(f)) {
                    tuttoRimosso = false;
                    Scrivi_LogErrore(procedura, 0, QStringLiteral("Cannot delete %1").arg(f));
                }
            }
            if (!CancellaImpianto(db, i.codice).riuscita) tuttoRimosso = false;
        }
        esito.riuscita = tuttoRimosso;
        esito.testo = tuttoRimosso ? 429 : testiRegistro::kNonEliminato;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
    }
    return esito;
}

void Stampa_SchedaCliente(PrintDocument& doc, const QString& titolo, const DatiCliente& c)
{
    registro::StampaTitolo(doc, titolo);
    doc.text(t(69));
    doc.tab(22);
    doc.text(c.Nome);
    doc.endLine();
    doc.endLine();
    struct Voce { int testo; const QString* valore; };
    const Voce voci[] = {{24, &c.Nome},      {150, &c.Gruppo},    {26, &c.Indirizzo},     {153, &c.Citta},
                         {154, &c.Provincia}, {152, &c.CAP},       {157, &c.Telefono1},    {158, &c.Telefono2},
                         {155, &c.CodiceFiscale}, {156, &c.PartitaIVA}};
    for (const Voce& v : voci) {
        if (v.valore != &c.Indirizzo) {
            registro::Riga_Etichetta(doc, t(v.testo), 20, 22, *v.valore);
            continue;
        }
        if (c.Indirizzo.size() > 50) {
            registro::Riga_Etichetta(doc, t(v.testo), 20, 22, c.Indirizzo.left(50));
            doc.tab(22);
            doc.text(c.Indirizzo.mid(50, 74));
            doc.endLine();
        } else {
            registro::Riga_Etichetta(doc, t(v.testo), 20, 22, c.Indirizzo.trimmed());
        }
    }
    doc.text(t(28));
    doc.endLine();
    const QString& note = c.Annotazioni;
    const int intere = int(note.size()) / 70;
    for (int i = 0; i < intere; ++i) {
        doc.text(note.mid(i * 70, 70));
        doc.endLine();
    }
    const QString resto = note.mid(intere * 70);
    if (!resto.isEmpty()) doc.text(resto);
    doc.endLine();
}
