/*
 * Reads a firmware version text from an installation's Nodo_IO table and turns it into flags on
 * that installation's StatoArchivi. Both readers fetch the state object first, then open the
 * database inside a try block, so a bad code, a database that will not open and an unusable row
 * all end as one error-log line. No exception derived from std::exception raised in that block
 * reaches the caller.
 */
#include "storage/Versione.h"

#include "common/LogErrore.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {

QString percorsoImpianto(const QString& codice)
{
    // A code that normalises to nothing goes on as it was given, so that the path function rejects
    // it inside the reader's try block.
    const QString otto = Codice_Normalizzato(codice);
    return Percorso_Impianto(otto.isEmpty() ? codice : otto);  // throws for a code that is not eight digits
}

}  // namespace

int Classe_Versione(const QString& versione)
{
    const QString t = versione.trimmed();
    const int p = t.indexOf('.');
    // Digits are needed on both sides: no point gives p = -1, ".5" gives 0 and "1." gives the last
    // position. A second point, as in "1.5.2", fails later in toInt.
    if (p < 1 || p == t.size() - 1) return -1;
    bool okA = false, okB = false;
    const int a = t.left(p).toInt(&okA);
    const int b = t.mid(p + 1).toInt(&okB);
    if (!okA || !okB || a < 0 || b < 0 || a > 4095 || b > 4095) return -1;
    // One number orders the versions: 1.5 gives 21, "01.07" gives 23, 2.0 gives 32 and 5.0 gives
    // 80. The limit of 4095 keeps the sum far from overflow.
    const int v = 16 * a + b;
    if (v == 21 || v == 22) return 1;
    if (v == 23) return 2;
    if (v >= 32 && v <= 80) return 3;
    return 0;
}

void Leggi_Versione(const QString& strCodiceImp)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(strCodiceImp);
    try {
        Database db(percorsoImpianto(strCodiceImp), OpenMode::Existing);
        // The order by key makes the choice repeatable when several rows match, since the first
        // one is read.
        auto rs = db.openRecordset(QStringLiteral("SELECT Versione FROM Nodo_IO WHERE Seriale = 0 AND Nodo = 0 ORDER BY %1")
                                       .arg(db.keyColumn(QStringLiteral("Nodo_IO"))));
        if (rs.eof())
            throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No central-unit row in Nodo_IO"));
        const int classe = Classe_Versione(rs.text("Versione"));
        if (classe < 0)
            throw PlatformError(platform::db::errors::kTypeMismatch,
                                QStringLiteral("Firmware version '%1' is not two numbers joined by a point")
                                    .arg(rs.text("Versione")));
        StatoArchivi(*stato).intVersioneCentrale = qint16(classe);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Leggi_Versione"), e);
    }
}

void Leggi_VersioneLirnu(const QString& strCodiceImp)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(strCodiceImp);
    ArchiviStato& s = StatoArchivi(*stato);
    // Cleared before the try block, so a failed read cannot leave a 1 from an earlier one.
    s.intVersione12 = 0;
    try {
        Database db(percorsoImpianto(strCodiceImp), OpenMode::Existing);
        auto rs = db.openRecordset(QStringLiteral("SELECT Versione FROM Nodo_IO WHERE Indirizzo = 'V' ORDER BY %1")
                                       .arg(db.keyColumn(QStringLiteral("Nodo_IO"))));
        if (rs.eof())
            throw PlatformError(platform::db::errors::kNoCurrentRecord, QStringLiteral("No firmware-version row in Nodo_IO"));
        const QString versione = rs.text("Versione");  // NULL reads as ""
        if (!versione.isEmpty() && versione != QLatin1String("00.00")) {
            s.intVersioneNota = 1;
            // The text is compared as stored: "1.25" sets both flags, "01.20" only
            // intVersioneNota.
            if (versione.startsWith(QLatin1String("1.2"))) s.intVersione12 = 1;
        } else {
            s.intVersioneNota = 0;
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("General.Leggi_VersioneLirnu"), e);
    }
}
