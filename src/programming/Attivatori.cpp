// The records of the codes and keys editor (see Attivatori.h).

#include "programming/Attivatori.h"

#include "families/Famiglia.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "shell/LogErrore.h"
#include "shell/StatiCondivisi.h"
#include "storage/Percorsi.h"

#include <functional>

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

namespace {

[[noreturn]] void Errore(const QString& testo) { throw platform::PlatformError(platform::db::errors::kFailure, testo); }

// A column the load cannot do without: an empty value ends it.
qint64 Richiesto(const Recordset& rs, const char* colonna)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    if (v.isNull()) Errore(QStringLiteral("Chiavi.%1 is empty").arg(QLatin1String(colonna)));
    return v.toLongLong();
}
qint64 Facoltativo(const Recordset& rs, const char* colonna, qint64 vuoto = 0)
{
    const QVariant v = rs.field(QLatin1String(colonna));
    return v.isNull() ? vuoto : v.toLongLong();
}

QString Nome_Corto(const QString& portatore) { return portatore.left(16).trimmed(); }

void Carica(Database& db, const QString& sql, const QVariantList& p, int limite, std::vector<ChiaveRec>& out,
            qint16& conteggio, const std::function<void(const Recordset&, ChiaveRec&)>& leggi)
{
    out.clear();
    conteggio = 0;
    for (Recordset rs = db.openRecordset(sql, p); !rs.eof() && (limite < 0 || int(out.size()) < limite); rs.moveNext()) {
        out.emplace_back();
        out.back().IdRiga = rs.integer(QStringLiteral("IdRiga"));
        leggi(rs, out.back());
        conteggio = qint16(out.size());
    }
    out.emplace_back();  // the spare record
}

const RegistraStatoImpianto registraStato([] { StatoAttivatori().reset(); });

}  // namespace

QString Portatore_Campo(const QString& nome) { return nome.left(20).leftJustified(20, QLatin1Char(' ')); }

AttivatoriStato& StatoAttivatori()
{
    static AttivatoriStato s;
    return s;
}

int Chiavi_Modello(const QString& modello)
{
    return modello == QLatin1String("Lirna") || modello == QLatin1String("Tuvio") ? 7 : 4;
}

bool Modello_Tuvio(int famiglia, const QString& modello) { return famiglia == famLirnu && modello == QLatin1String("Tuvio"); }

bool Carica_Chiavi(const QString& codice, int famiglia, const QString& modello, std::optional<bool>& abilitaKC)
{
    auto& s = StatoAttivatori();
    if (famiglia >= famPask) return true;
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        const auto nome = [](const Recordset& rs, bool pulito) {
            const QString t = rs.text(QStringLiteral("Portatore"));
            return Portatore_Campo(pulito ? t.trimmed() : t);
        };
        const auto base = [&](const Recordset& rs, ChiaveRec& r, bool pulito) {
            r.Settore = qint32(Richiesto(rs, "Settore"));
            r.Portatore = nome(rs, pulito);
            r.Indice = qint16(Richiesto(rs, "Indice"));
        };
        s.reset();
        if (famiglia == famKest) {
            Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Settore <> 0 ORDER BY IdRiga"), {}, -1, s.aChiavi,
                   s.intNumChiavi, [&](const Recordset& rs, ChiaveRec& r) {
                       r.Settore = qint32(Richiesto(rs, "Settore"));
                       r.Portatore = nome(rs, false);
                       r.Abilitato = Richiesto(rs, "Abilitato") != 0;
                       r.Indice = qint16(Richiesto(rs, "Indice"));
                   });
        } else if (famiglia == famDorvo) {
            Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Indice >= 3 ORDER BY Indice, IdRiga"), {}, -1, s.aChiavi,
                   s.intNumChiavi, [&](const Recordset& rs, ChiaveRec& r) {
                       base(rs, r, true);
                       r.Abilitato = Richiesto(rs, "Abilitato") != 0;
                       r.Lettore = qint32(Facoltativo(rs, "Lettore"));
                       r.AntiRapina = qint16(Facoltativo(rs, "AntiRapina"));
                       r.Zona = qint16(Facoltativo(rs, "Zona"));
                       r.Livello = qint16(Richiesto(rs, "Livello"));
                       r.CK = qint16(Facoltativo(rs, "C\\K", 2));
                       r.Presenza = Richiesto(rs, "Presenza") != 0;
                   });
        } else if (Modello_Tuvio(famiglia, modello)) {
            Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Tipo = 5 ORDER BY Indice, IdRiga"), {}, 7, s.aChiavi,
                   s.intNumChiavi, [&](const Recordset& rs, ChiaveRec& r) { base(rs, r, true); });
            Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Tipo = 12 ORDER BY Indice, IdRiga"), {}, -1, s.aChiaviDK,
                   s.intNumChiaviDK, [&](const Recordset& rs, ChiaveRec& r) {
                       base(rs, r, true);
                       r.Stato = qint16(Richiesto(rs, "Stato"));
                   });
        } else {
            const int n = Chiavi_Modello(modello);
            Carica(db, QStringLiteral("SELECT * FROM Chiavi WHERE Indice BETWEEN ? AND 8 ORDER BY Indice, IdRiga"), {9 - n}, n,
                   s.aChiavi, s.intNumChiavi, [&](const Recordset& rs, ChiaveRec& r) { base(rs, r, true); });
            Recordset dieci = db.openRecordset(QStringLiteral("SELECT Abilitato FROM Chiavi WHERE Indice = 10 ORDER BY IdRiga"));
            if (dieci.eof()) Errore(QStringLiteral("The keys-enable row is missing"));
            abilitaKC = dieci.field(QStringLiteral("Abilitato")).isNull() || dieci.boolean(QStringLiteral("Abilitato"));
        }
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmAttivatori.DB_Attivatori"), e);
        return false;
    }
}

bool Salva_Chiavi(const QString& codice, int famiglia, const QString& modello, bool abilitaKC, const QString& procedura)
{
    const auto& s = StatoAttivatori();
    if (famiglia >= famPask) return true;
    try {
        Database db(Percorso_Impianto(codice));
        platform::db::Transaction t(db);
        for (int i = 0; i < s.intNumChiavi && i < int(s.aChiavi.size()); ++i) {
            const ChiaveRec& r = s.aChiavi[size_t(i)];
            if (famiglia == famKest)
                db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ?, Portatore = ?, Abilitato = ? WHERE IdRiga = ?"),
                           {r.Settore, r.Portatore.trimmed(), int(r.Abilitato), r.IdRiga});
            else if (famiglia == famDorvo)
                db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ?, Portatore = ?, Abilitato = ?, Livello = ?, Lettore = ?, "
                                          "Antirapina = ?, Zona = ? WHERE IdRiga = ?"),
                           {r.Settore, Nome_Corto(r.Portatore), int(r.Abilitato), r.Livello, r.Lettore, r.AntiRapina, r.Zona,
                            r.IdRiga});
            else
                db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ?, Portatore = ? WHERE IdRiga = ?"),
                           {r.Settore, Nome_Corto(r.Portatore), r.IdRiga});
        }
        if (famiglia == famLirnu && !Modello_Tuvio(famiglia, modello)) {
            if (db.execute(QStringLiteral("UPDATE Chiavi SET Abilitato = ? WHERE IdRiga = (SELECT IdRiga FROM Chiavi WHERE "
                                          "Indice = 10 ORDER BY IdRiga LIMIT 1)"),
                           {int(abilitaKC)}) == 0)
                Errore(QStringLiteral("The keys-enable row is missing"));
        }
        if (Modello_Tuvio(famiglia, modello))
            for (int i = 0; i < s.intNumChiaviDK && i < int(s.aChiaviDK.size()); ++i) {
                const ChiaveRec& r = s.aChiaviDK[size_t(i)];
                db.execute(QStringLiteral("UPDATE Chiavi SET Settore = ?, Stato = ?, Portatore = ? WHERE IdRiga = ?"),
                           {r.Settore, r.Stato, Nome_Corto(r.Portatore), r.IdRiga});
            }
        t.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        return false;
    }
}
