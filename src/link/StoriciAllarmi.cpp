#include "link/StoriciAllarmi.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/ScritturaLinea.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Aggiorna.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QVariant>
#include <vector>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {

constexpr int kLimiteStorico = 300;  // rows of a history before the warning
constexpr int kAllarmiTenuti = 100;  // newest rows the archive always keeps

QString Avviso_Storico(const QString& codice, bool riduci)
{
    const auto t = [riduci](int id) { return riduci ? Leggi_Dizionario(id).trimmed() : Leggi_Dizionario(id); };
    return t(882) + QLatin1Char(' ') + codice + QLatin1Char(' ') + t(883) + QLatin1Char(' ') +
           QString::number(kLimiteStorico) + QLatin1Char(' ') + t(884);
}

}  // namespace

void Trasf_Allarmi()
{
    const QString procedura = QStringLiteral("General.Trasf_Allarmi");
    Sessione_Scrittura().booStoriciDaCopiare = false;
    try {
        Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
        const QString chiave = archivio.keyColumn(QStringLiteral("Allarmi"));
        // The installations with rows not yet copied (Flag False; True and empty are left alone), in code order.
        std::vector<QVariant> codici;
        for (auto rs = archivio.openRecordset(QStringLiteral(
                 "SELECT DISTINCT CodiceImpianto FROM Allarmi WHERE Flag = 0 ORDER BY CodiceImpianto"));
             !rs.eof(); rs.moveNext())
            codici.push_back(rs.field(QStringLiteral("CodiceImpianto")));
        QString pieno;  // the last history copied into that holds more rows than the limit
        for (const QVariant& valore : codici) {
            const QString codice = Codice_Da_Valore(valore);
            if (!pieno.isEmpty()) {
                emit Notizie_Linea().avviso(Leggi_Dizionario(804), Avviso_Storico(pieno, false), Leggi_Dizionario(885));
                Attendi_Secondi(1);
                pieno.clear();
            }
            try {
                if (codice.isEmpty())
                    throw PlatformError(platform::db::errors::kFileNotFound,
                                        QStringLiteral("Alarms of the installation code '%1' name no history")
                                            .arg(valore.toString()));
                if (Copia_In_Storico(archivio, Percorso_Storico(codice), codice.toLongLong(), true) > kLimiteStorico)
                    pieno = codice;
            } catch (const std::exception& e) {
                // A missing or damaged history holds back only its own installation's rows, until the next
                // end of a session tries again.
                Scrivi_LogErrore(procedura, e);
                Sessione_Scrittura().booStoriciDaCopiare = true;
            }
        }
        if (!pieno.isEmpty())
            Pannello_Testo(Avviso_Storico(pieno, true) + QLatin1Char(' ') + Leggi_Dizionario(885));
        // Trim: the newest rows stay whatever their flag; of the older ones only the copied go. Rows held back
        // by a failed history are not copied, so they stay too.
        archivio.execute(QStringLiteral("DELETE FROM Allarmi WHERE Flag IN (1, -1) AND \"%1\" NOT IN "
                                        "(SELECT \"%1\" FROM Allarmi ORDER BY DataOra DESC, \"%1\" DESC LIMIT %2)")
                             .arg(chiave)
                             .arg(kAllarmiTenuti));
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura, e);
        Sessione_Scrittura().booStoriciDaCopiare = true;
    }
}
