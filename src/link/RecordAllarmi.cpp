/*
 * Cuts an alarm message into fixed-length records and pairs each with the alarm code its family's
 * mapping gives. Decodifica_Record neither shows the box nor waits: both go out as steps in its
 * result, for the caller to run. A record that cannot be mapped leaves its exception there too,
 * beside the alarms read before it. The other functions supply the bytes stored with an alarm and
 * the text for a database that is missing or unreadable.
 */
#include "link/RecordAllarmi.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/Notizie.h"
#include "link/Protocollo.h"
#include "platform/PlatformError.h"
#include "storage/Percorsi.h"

#include <QFileInfo>

using platform::PlatformError;

namespace {
constexpr int kErrByteMancante = 5;       // a record lacks a byte its mapping needs
constexpr int kCodiceAllarmeRecord = 18;  // first byte of an alarm message of records
constexpr int kDatabaseMancante = 1074;        // the installation's database is missing
constexpr int kProgrammazioneNonLetta = 393;  // the installation's programming could not be read
}  // namespace

// With records of 10 bytes, 26 bytes count as 3 (the 6 left over are more than half), 25 as 2 and
// 35 as 4, since an exact half goes to the even count.
int Conta_Record(int lunghezza, int record)
{
    if (lunghezza <= 0 || record <= 0) return 0;
    const int q = lunghezza / record, r = lunghezza % record;
    if (2 * r > record) return q + 1;
    if (2 * r == record) return q + (q % 2);
    return q;
}

int Byte_Allarme(const QByteArray& record, int n)
{
    if (n > record.size())
        throw PlatformError(kErrByteMancante, QStringLiteral("The alarm record has %1 bytes: byte %2 is missing")
                                                  .arg(record.size()).arg(n));
    // Read as unsigned, a byte 0xF0 gives 240; a signed char would give -16.
    return static_cast<unsigned char>(record.at(n - 1));
}

bool Messaggio_Decodificabile(const QByteArray& messaggio)
{
    if (messaggio.isEmpty()) return false;
    // A message longer than the frame layer assembles is none the panel sent.
    if (messaggio.size() <= kMaxMessaggio) return true;
    Scrivi_LogErrore(QStringLiteral("Kest.Memorizza_Allarme"), 0,
                     QStringLiteral("An alarm message of %1 bytes is beyond the %2 a message holds")
                         .arg(messaggio.size())
                         .arg(kMaxMessaggio));
    return false;
}

void Messaggio_NonRiconosciuto()
{
    emit Notizie_Linea().avviso(QString(), Leggi_Dizionario(832).trimmed(), QString());
}

AllarmiMessaggio Decodifica_Record(const QByteArray& messaggio, int lunghezza, bool arrotonda, double pausa,
                                   const std::function<int(const QByteArray& record)>& codiceDi)
{
    AllarmiMessaggio letti;
    if (!Messaggio_Decodificabile(messaggio)) return letti;
    if (static_cast<unsigned char>(messaggio.at(0)) != kCodiceAllarmeRecord) {
        letti.passi.push_back(Messaggio_NonRiconosciuto);
        return letti;
    }
    const QByteArray corpo = messaggio.mid(1);
    // A count rounded up makes the last record short: 26 bytes in tens end in one of 6, which
    // fails only if its mapping asks for a later byte.
    const int n = arrotonda ? Conta_Record(int(corpo.size()), lunghezza) : int(corpo.size()) / lunghezza;
    letti.allarmi.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QByteArray record = corpo.mid(i * lunghezza, lunghezza);
        // Set before the mapping, so a message whose first record fails still counts as received.
        letti.ricevuti = true;
        try {
            letti.allarmi.push_back({codiceDi(record), record});
        } catch (...) {
            // Kept rather than thrown on, so the alarms already decoded are not lost with it.
            letti.errore = std::current_exception();
            break;
        }
    }
    // Three alarms at 0.5 seconds give one wait of 1.5.
    if (pausa > 0 && !letti.allarmi.empty())
        letti.passi.push_back([secondi = pausa * double(letti.allarmi.size())] { Attendi_Secondi(secondi); });
    return letti;
}

std::function<QVariant(const AllarmeRicevuto&)> Info_Record(const QString&, QStringList&)
{
    return [](const AllarmeRicevuto& a) { return QVariant(a.info); };
}

std::function<QVariant(const AllarmeRicevuto&)> Info_RecordDatabase(const QString& codiceImp, QStringList& mancanze)
{
    if (Database_ImpiantoMancante(codiceImp)) Mancanze_Aggiungi(mancanze, {Testo_DatabaseIlleggibile(codiceImp)});
    return Info_Record(codiceImp, mancanze);
}

bool Database_ImpiantoMancante(const QString& codiceImp)
{
    // An invalid code gives false, so its text is the one for unreadable programming.
    return Codice_Impianto_Valido(codiceImp) && !QFileInfo::exists(Percorso_Impianto(codiceImp));
}

QString Testo_DatabaseIlleggibile(const QString& codiceImp)
{
    return Leggi_Dizionario(Database_ImpiantoMancante(codiceImp) ? kDatabaseMancante : kProgrammazioneNonLetta).trimmed();
}
