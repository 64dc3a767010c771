#include "link/Allarmi.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/Agganci.h"
#include "link/AvvisoSistema.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/RegoleLinea.h"
#include "link/Protocollo.h"
#include "link/Puntatore.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Aggiorna.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <exception>
#include <map>
#include <optional>
#include <vector>

using platform::PlatformError;
using platform::db::Database;
using platform::db::OpenMode;

namespace {
// Running number of the viewer's alarm files; only Scrivi_FileAlmRiga moves it on.
qint16 gNumFileAlm = 0;
const RegistraStato registraNumFileAlm([] { gNumFileAlm = 0; });


constexpr int kErrByteMancante = 5;      // a record lacks a byte its mapping needs
constexpr int kCodiceAllarmeRecord = 18;  // first byte of an alarm message of records
constexpr int kLimiteStorico = 300;      // rows of a history before the warning
constexpr int kAllarmiTenuti = 100;      // newest rows the archive always keeps

bool Manuale() { return Sessione().booAllarmeManuale; }

// A message longer than the frame layer assembles is none the panel sent: it is not decoded.
bool Troppo_Lungo(const QByteArray& messaggio)
{
    if (messaggio.size() <= kMaxMessaggio) return false;
    Scrivi_LogErrore(QStringLiteral("Kest.Memorizza_Allarme"), 0,
                     QStringLiteral("An alarm message of %1 bytes is beyond the %2 a message holds")
                         .arg(messaggio.size())
                         .arg(kMaxMessaggio));
    return true;
}

}  // namespace

int Byte_Allarme(const QByteArray& record, int n)
{
    if (n > record.size())
        throw PlatformError(kErrByteMancante, QStringLiteral("The alarm record has %1 bytes: byte %2 is missing")
                                                  .arg(record.size()).arg(n));
    return static_cast<unsigned char>(record.at(n - 1));
}

void Messaggio_NonRiconosciuto()
{
    emit Notizie_Linea().avviso(QString(), Leggi_Dizionario(832).trimmed(), QString());
}

bool Messaggio_Decodificabile(const QByteArray& messaggio) { return !messaggio.isEmpty() && !Troppo_Lungo(messaggio); }

void RaccoltaAllarmi::memorizza()
{
    if (allarmi_.empty()) return;
    const std::vector<AllarmeRicevuto> allarmi = std::move(allarmi_);
    allarmi_.clear();
    if (Memorizza_Allarmi(allarmi) != 0) Sessione_Scrittura().booAllarmeManuale = true;
}

std::function<QVariant(const AllarmeRicevuto&)> Info_Record(const QString&)
{
    return [](const AllarmeRicevuto& a) { return QVariant(a.info); };
}

bool Allarme_Manuale() { return Manuale(); }

void Segna_AllarmiRicevuti(bool ricevuti) { Sessione_Scrittura().booAllarmiRicevuti = ricevuti; }

bool Decodifica_Record(const QByteArray& messaggio, int lunghezza, bool arrotonda, double pausa,
                       const std::function<int(const QByteArray& record)>& codiceDi)
{
    if (!Messaggio_Decodificabile(messaggio)) return false;
    if (static_cast<unsigned char>(messaggio.at(0)) != kCodiceAllarmeRecord) {
        Messaggio_NonRiconosciuto();
        return Manuale();
    }
    const QByteArray corpo = messaggio.mid(1);
    const int n = arrotonda ? Conta_Record(int(corpo.size()), lunghezza) : int(corpo.size()) / lunghezza;
    std::vector<AllarmeRicevuto> allarmi;
    allarmi.reserve(size_t(n));
    std::exception_ptr errore;
    for (int i = 0; i < n; ++i) {
        const QByteArray record = corpo.mid(i * lunghezza, lunghezza);
        Sessione_Scrittura().booAllarmiRicevuti = true;
        try {
            allarmi.push_back({codiceDi(record), record});
        } catch (...) {
            errore = std::current_exception();
            break;
        }
    }
    if (Memorizza_Allarmi(allarmi) != 0) Sessione_Scrittura().booAllarmeManuale = true;
    if (pausa > 0 && !allarmi.empty()) Attendi_Secondi(pausa * double(allarmi.size()));
    if (errore) std::rethrow_exception(errore);
    return Manuale();
}

int Conta_Record(int lunghezza, int record)
{
    if (lunghezza <= 0 || record <= 0) return 0;
    const int q = lunghezza / record, r = lunghezza % record;
    if (2 * r > record) return q + 1;
    if (2 * r == record) return q + (q % 2);
    return q;
}

// ---------------------------------------------------------------------------------------------------------
// Store of one alarm

QByteArray Riga_FileAlm(const QDateTime& quando, const QString& codiceImp, const QString& idCliente,
                        const QString& famiglia, int codiceAllarme, const QByteArray& info)
{
    QByteArray cifre;
    static const char kEsa[] = "0123456789ABCDEF";
    for (char c : info) {
        const auto b = static_cast<unsigned char>(c);
        cifre += QByteArray::number(int(kEsa[b >> 4]));
        cifre += QByteArray::number(int(kEsa[b & 15]));
    }
    return Riga_FileAlmTesto(quando, codiceImp, idCliente, famiglia, codiceAllarme, QString::fromLatin1(cifre));
}

QByteArray Riga_FileAlmTesto(const QDateTime& quando, const QString& codiceImp, const QString& idCliente,
                             const QString& famiglia, int codiceAllarme, const QString& campoInfo)
{
    bool numero = false;
    const qlonglong cliente = idCliente.trimmed().toLongLong(&numero);
    const QString campoCliente = numero ? QStringLiteral("%1").arg(cliente, 4, 10, QLatin1Char('0')) : idCliente;
    const QStringList campi{
        QLocale::system().toString(quando, QStringLiteral("dd-MMM-yyyy hh:mm")),
        Codice_PerTesto(codiceImp),
        campoCliente,
        famiglia.leftJustified(6, QLatin1Char(' '), true),
        QStringLiteral("%1").arg(codiceAllarme, 4, 10, QLatin1Char('0')),
        campoInfo,
    };
    QByteArray riga;
    for (const QString& campo : campi) {
        if (!riga.isEmpty()) riga += ',';
        riga += '"' + campo.toLatin1() + '"';
    }
    return riga + "\r\n";
}

void Scrivi_FileAlm(const QString& codiceImp, const QString& idCliente, const QString& famiglia, int codiceAllarme,
                    const QByteArray& info)
{
    Scrivi_FileAlmRiga([&](const QDateTime& ora) {
        return Riga_FileAlm(ora, codiceImp, idCliente, famiglia, codiceAllarme, info);
    });
}

void Scrivi_FileAlmTesto(const QString& codiceImp, const QString& idCliente, const QString& famiglia,
                         int codiceAllarme, const QString& campoInfo)
{
    Scrivi_FileAlmRiga([&](const QDateTime& ora) {
        return Riga_FileAlmTesto(ora, codiceImp, idCliente, famiglia, codiceAllarme, campoInfo);
    });
}

qint16 Numero_FileAlm() { return gNumFileAlm; }
void Imposta_NumeroFileAlm(qint16 numero) { gNumFileAlm = numero; }

void Scrivi_FileAlmRiga(const std::function<QByteArray(const QDateTime&)>& riga)
{
    qint16& numero = gNumFileAlm;
    if (numero > 9999 || numero < 0) numero = 0;
    const QDateTime ora = QDateTime::currentDateTime();
    const QString nome = ora.toString(QStringLiteral("yyyyMMddHHmm")) +
                         QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0')) + QStringLiteral(".ALM");
    QSaveFile file(Percorso_Dati(nome));
    if (!file.open(QIODevice::WriteOnly) || file.write(riga(ora)) < 0 || !file.commit())
        throw PlatformError(75, QStringLiteral("The viewer alarm file %1 cannot be written: %2")
                                    .arg(nome, file.errorString()));
    ++numero;
}

bool Archivio_AllarmiPronto(QString* motivo)
{
    try {
        Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::ReadOnly);
        for (const char* colonna : {"Tipo", "DataOra", "CodiceImpianto", "Allarme", "Info", "ID_Cliente"})
            if (!archivio.columnExists(QStringLiteral("Allarmi"), QLatin1String(colonna)))
                throw PlatformError(platform::db::errors::kNoSuchField,
                                    QStringLiteral("%1: the table Allarmi or its column %2 is missing")
                                        .arg(archivio.path(), QLatin1String(colonna)));
        return true;
    } catch (const std::exception& e) {
        if (motivo) *motivo = Testo_Errore(e);
        return false;
    }
}

void Segnala_AllarmeNonMemorizzato(int numero, const QString& motivo)
{
    const QString codice = Sessione().strCodiceImpConn;
    Scrivi_LogErrore(QStringLiteral("Kest.Memorizza_Allarme"), numero,
                     QStringLiteral("An alarm of installation %1 was not stored: %2").arg(codice, motivo));
    emit Notizie_Linea().allarmeNonMemorizzato(codice, numero, motivo);
}

int Memorizza_Allarme(int codice, const QByteArray& info) { return Memorizza_Allarmi({{codice, info}}); }

int Memorizza_Allarmi(const std::vector<AllarmeRicevuto>& allarmi)
{
    if (allarmi.empty()) return 0;
    auto& s = Sessione_Scrittura();
    bool memorizzato = false;
    try {
        const QString famiglia = s.strFamigliaConn;
        const QString codiceImp = Codice_PerTesto(s.strCodiceImpConn);
        const RegoleLinea& regole = Regole_Chiamata(famiglia);
        // A family that says nothing of its alarms stores them with no information.
        const std::function<QVariant(const AllarmeRicevuto&)> info =
            regole.infoAllarmi ? regole.infoAllarmi(codiceImp)
                               : std::function<QVariant(const AllarmeRicevuto&)>([](const AllarmeRicevuto&) { return QVariant(QString()); });
        QVariant cliente;
        if (Codice_Impianto_Valido(codiceImp)) {
            Database anagraf(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
            cliente = anagraf.scalar(QStringLiteral("SELECT ID_Cliente FROM Impianti WHERE CodiceImp = ? ORDER BY rowid"),
                                     {codiceImp.toLongLong()});
        }
        {
            Database archivio(Percorso_Dati(kDbAllarmi), OpenMode::Existing);
            // The columns every row of the message shares are bound once a statement; each row adds its code
            // and its information.
            QString colonne = QStringLiteral("Tipo, DataOra, CodiceImpianto");
            QString comuni = QStringLiteral("?, ?, ?");
            QVariantList valoriComuni{famiglia, QDateTime::currentDateTime(), codiceImp};
            if (archivio.columnExists(QStringLiteral("Allarmi"), QStringLiteral("Flag"))) {
                colonne += QStringLiteral(", Flag");
                comuni += QStringLiteral(", ?");
                valoriComuni << false;
            }
            if (cliente.isValid()) {
                colonne += QStringLiteral(", ID_Cliente");
                comuni += QStringLiteral(", ?");
                valoriComuni << cliente;
            }
            // One unit: a message is stored whole or, after a failure, not at all (the panel sends it again).
            // The rows go two hundred to a statement, in record order.
            constexpr size_t kRighePerInsert = 200;
            platform::db::Transaction t(archivio);
            for (size_t da = 0; da < allarmi.size(); da += kRighePerInsert) {
                const size_t a = std::min(allarmi.size(), da + kRighePerInsert);
                QString righe;
                QVariantList valori = valoriComuni;
                for (size_t i = da; i < a; ++i) {
                    righe += i == da ? QStringLiteral("(?, ?)") : QStringLiteral(", (?, ?)");
                    valori << allarmi[i].codice << info(allarmi[i]);
                }
                archivio.execute(QStringLiteral("INSERT INTO Allarmi (%1, Allarme, Info) SELECT %2, column1, column2 FROM "
                                                "(VALUES %3)")
                                     .arg(colonne, comuni, righe),
                                 valori);
            }
            t.commit();
            memorizzato = true;
            s.booStoriciDaCopiare = true;
            s.intAllarmiMessaggio += int(allarmi.size());
        }
        if (cliente.isValid()) {
            linea::Imposta_ClienteSelezione(cliente.toString());
            s.strIdClienteConn = cliente.toString();
        }
        if (regole.fileVisore && booVisore3D)
            for (const AllarmeRicevuto& a : allarmi) Scrivi_FileAlm(codiceImp, linea::Selezione().idCliente, famiglia, a.codice, a.info);

        Database sistema(Percorso_Dati(kDbSistema), OpenMode::ReadOnly);
        // Code -> the text of its alarm when it needs manual handling ("" when it does not).
        // A wireless record keeps its panel's event code: its choice is that of the type it reads as.
        std::map<int, QString> manuali;
        int daGestire = 0;
        for (const AllarmeRicevuto& a : allarmi) {
            const int tipo = regole.tipoAllarme ? regole.tipoAllarme(a) : a.codice;
            auto it = manuali.find(tipo);
            if (it == manuali.end()) {
                auto desc = sistema.openRecordset(
                    QStringLiteral("SELECT Descr, ModoManuale FROM DESC_ALARM WHERE Allarme = ? ORDER BY rowid LIMIT 1"),
                    {tipo});
                const bool manuale = !desc.eof() && desc.integer(QStringLiteral("Descr")) < 1072 &&
                                     desc.boolean(QStringLiteral("ModoManuale"));
                const QString testo = manuale ? Leggi_Dizionario(int(desc.integer(QStringLiteral("Descr")))).trimmed() : QString();
                it = manuali.emplace(tipo, testo).first;
            }
            if (!it->second.isEmpty()) {
                // The alarm window names the latest such alarm and counts them all.
                ++daGestire;
                s.strAllarmeManuale = it->second;
                s.intAllarmeManuale = a.codice;
                s.vntInfoManuale = info(a);
            }
        }
        s.intManualiMessaggio += daGestire;
        return daGestire > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        Imposta_Clessidra(false);
        emit Notizie_Linea().chiamataInCorso(false);
        const auto* p = dynamic_cast<const PlatformError*>(&e);
        Pannello_Testo(QStringLiteral("ATTENZIONE! NO MEMORIZZAZIONE ALLARME. Cod:") + s.strCodiceImpConn +
                       QLatin1Char('-') + QString::number(p ? p->number() : 0));
        if (!memorizzato) {
            Ritira_ACK();
            Segnala_AllarmeNonMemorizzato(p ? p->number() : 0, Testo_Errore(e));
        }
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Copy into the installation histories

namespace {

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
