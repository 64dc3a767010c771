// The codes and keys report sections (see StampeCodici.h).

#include "programming/StampeCodici.h"

#include "families/Famiglia.h"
#include "operators/Operatori.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/Attivatori.h"
#include "registry/CodiciAccesso.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "shell/Settori.h"
#include "storage/Percorsi.h"

#include <functional>

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using platform::printer::PrintDocument;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
QString Settori(qint32 m)
{
    QString t = Testo_Settori(m);
    while (t.endsWith(QLatin1Char('-'))) t.chop(1);
    return t;
}

void Sezione(const char* nome, const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Stampe.%1").arg(QLatin1String(nome)), e);
    }
}

void Colonna(PrintDocument& doc, int colonna, const QString& testo)
{
    doc.tab(colonna);
    doc.text(testo);
}

Database Impianto() { return Database(Percorso_Impianto(Selezione().strCodiceImp), OpenMode::ReadOnly); }

}  // namespace

void StampaCod(PrintDocument& doc)
{
    Sezione("StampaCod", [&] {
        const auto& sel = Selezione();
        Database an(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
        Recordset rs = an.openRecordset(QStringLiteral("SELECT CodiceImp, CodInstalla, TeleSorvegl, Utente2 FROM Impianti WHERE CodiceImp = ?"),
                                        {sel.strCodiceImp.toLongLong()});
        if (rs.eof()) return;
        const bool inst = Operatori().booInstallatore;
        const auto riga = [&](int id, const QString& v) { registro::Riga_Etichetta(doc, T(id), 30, 32, v); };
        riga(383, QStringLiteral("%1").arg(rs.integer(QStringLiteral("CodiceImp")), 8, 10, QLatin1Char('0')));
        riga(385, inst ? Maschera_CodiceAccesso(rs.text(QStringLiteral("CodInstalla"))) : QString());
        riga(384, inst ? QString() : Maschera_CodiceAccesso(rs.text(QStringLiteral("TeleSorvegl"))));
        if (sel.intFamiglia != famDorvo && !Modello_Tuvio(sel.intFamiglia, sel.strTipoCentrale))
            riga(386, T(rs.boolean(QStringLiteral("Utente2")) ? 4 : 739));
    });
}

void StampaKey(PrintDocument& doc)
{
    Sezione("StampaKey", [&] {
        Database db = Impianto();
        Colonna(doc, 1, T(36));
        Colonna(doc, 20, T(325));
        Colonna(doc, 45, T(326));
        Colonna(doc, 62, T(4));
        doc.endLine();
        doc.endLine();
        for (Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE Settore <> 0 ORDER BY IdRiga")); !rs.eof();
             rs.moveNext()) {
            doc.tab(6);
            doc.text(rs.text(QStringLiteral("Indice")));
            Colonna(doc, 20, rs.text(QStringLiteral("Portatore")));
            doc.tab(46);
            doc.number(double(rs.integer(QStringLiteral("Settore"))));
            if (!rs.boolean(QStringLiteral("Abilitato"))) Colonna(doc, 65, QStringLiteral("X"));
            doc.endLine();
        }
    });
}

void StampaKeyLirnu(PrintDocument& doc)
{
    Sezione("StampaKeyLirnu", [&] {
        const auto& sel = Selezione();
        const bool tuvio = Modello_Tuvio(sel.intFamiglia, sel.strTipoCentrale);
        Database db = Impianto();
        Colonna(doc, 1, T(36));
        Colonna(doc, 20, T(325));
        Colonna(doc, 45, T(326));
        doc.endLine();
        const auto righe = [&](Recordset rs, int colonnaIndice) {
            for (; !rs.eof(); rs.moveNext()) {
                Colonna(doc, colonnaIndice, rs.text(QStringLiteral("Indice")));
                Colonna(doc, 20, rs.text(QStringLiteral("Portatore")));
                Colonna(doc, 46, Settori(qint32(rs.integer(QStringLiteral("Settore")))));
                doc.endLine();
            }
        };
        if (!tuvio) {
            // Every key row of the model (2 to 8 on Lirna, 5 to 8 on the others).
            righe(db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE Indice BETWEEN ? AND 8 ORDER BY Indice, IdRiga"),
                                   {9 - Chiavi_Modello(sel.strTipoCentrale)}),
                  3);
            doc.endLine();
            Recordset dieci = db.openRecordset(QStringLiteral("SELECT Abilitato FROM Chiavi WHERE Indice = 10 ORDER BY IdRiga"));
            const bool abil = dieci.eof() || dieci.field(QStringLiteral("Abilitato")).isNull() || dieci.boolean(QStringLiteral("Abilitato"));
            doc.text(T(25) + QLatin1Char(' ') + T(537) + QStringLiteral(": ") + T(abil ? 4 : 739));
            doc.endLine();
            return;
        }
        righe(db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE Tipo = 5 ORDER BY Indice, IdRiga")), 3);
        doc.endLine();
        doc.endLine();
        Colonna(doc, 1, T(36));
        Colonna(doc, 20, T(537));
        Colonna(doc, 45, T(326));
        Colonna(doc, 60, T(327));
        doc.endLine();
        for (Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE Tipo = 12 ORDER BY Indice, IdRiga")); !rs.eof();
             rs.moveNext()) {
            const qint64 stato = rs.integer(QStringLiteral("Stato"));
            Colonna(doc, 3, rs.text(QStringLiteral("Indice")));
            Colonna(doc, 20, rs.text(QStringLiteral("Portatore")));
            Colonna(doc, 46, Settori(qint32(rs.integer(QStringLiteral("Settore")))));
            Colonna(doc, 60, T(stato == 255 ? 446 : stato == 0 ? 739 : 4));
            doc.endLine();
        }
    });
}

void StampaKeyDorvo(PrintDocument& doc)
{
    Sezione("StampaKeyDorvo", [&] {
        Database db = Impianto();
        const auto riga = [&](const QString& e, const QString& v) { registro::Riga_Etichetta(doc, e, 30, 32, v); };
        for (Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Chiavi WHERE Indice >= 3 ORDER BY Indice, IdRiga")); !rs.eof();
             rs.moveNext()) {
            riga(T(36) + QLatin1Char(' ') + rs.text(QStringLiteral("Indice")), rs.text(QStringLiteral("Portatore")).trimmed());
            const QVariant ck = rs.field(QStringLiteral("C\\K"));
            QString tipo;  // 25 names a code, 537 a key
            if (!ck.isNull() && ck.toInt() == 0) tipo = T(25);
            else if (!ck.isNull() && ck.toInt() == 1) tipo = T(537);
            riga(T(269), tipo);
            const qint64 l = rs.integer(QStringLiteral("Livello"));
            riga(T(3), l == 0 ? QStringLiteral("M") : l == 5 ? QStringLiteral("R1") : l == 6 ? QStringLiteral("R2") : QString::number(l));
            const QString s = Settori(qint32(rs.integer(QStringLiteral("Settore"))));
            riga(T(326), s.left(48));
            if (s.size() > 48) riga(QString(), s.mid(48));
            riga(T(4), rs.boolean(QStringLiteral("Abilitato")) ? QStringLiteral("X") : QString());
            doc.endLine();
        }
    });
}
