#include "link/Allarmi.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/Agganci.h"
#include "link/AvvisoSistema.h"
#include "link/FrmPass.h"
#include "link/PannelloStato.h"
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

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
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
constexpr int kCodiceAllarmeDorvo = 18;  // first byte of the alarm message of D, L and P
constexpr int kLimiteStorico = 300;      // rows of a history before the warning
constexpr int kAllarmiTenuti = 100;      // newest rows the archive always keeps

// Byte n (from 1) of a record; throws when the record is shorter.
int Byte(const QByteArray& record, int n)
{
    if (n > record.size())
        throw PlatformError(kErrByteMancante, QStringLiteral("The alarm record has %1 bytes: byte %2 is missing")
                                                  .arg(record.size()).arg(n));
    return static_cast<unsigned char>(record.at(n - 1));
}

void Messaggio_NonRiconosciuto()
{
    linea::Mostra_MsgBox(1, QString(), Leggi_Dizionario(832).trimmed());
}

bool Manuale() { return Sessione().booAllarmeManuale; }

// The alarms of one message, stored together: each store opens the archive, and a message may hold
// thousands of records.
class Raccolta {
public:
    void aggiungi(int codice, const QByteArray& info) { allarmi_.push_back({codice, info}); }
    // Stores what was gathered (one transaction) and starts a new gathering.
    void memorizza()
    {
        if (allarmi_.empty()) return;
        const std::vector<AllarmeRicevuto> allarmi = std::move(allarmi_);
        allarmi_.clear();
        if (Memorizza_Allarmi(allarmi) != 0) Sessione_Scrittura().booAllarmeManuale = true;
    }
    ~Raccolta() { memorizza(); }

private:
    std::vector<AllarmeRicevuto> allarmi_;
};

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

// The records after the code byte of a D, L or P message, each decoded by `decodifica`; the records are
// stored in one unit, then the family's pause follows for each of them (a record too short for its mapping
// ends the decoding after the records before it are stored).
template <typename F>
bool Decodifica_Record(const QByteArray& messaggio, int lunghezza, bool arrotonda, double pausa, F&& codiceDi)
{
    if (messaggio.isEmpty() || Troppo_Lungo(messaggio)) return false;
    if (static_cast<unsigned char>(messaggio.at(0)) != kCodiceAllarmeDorvo) {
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

}  // namespace

int Conta_Record(int lunghezza, int record)
{
    if (lunghezza <= 0 || record <= 0) return 0;
    const int q = lunghezza / record, r = lunghezza % record;
    if (2 * r > record) return q + 1;
    if (2 * r == record) return q + (q % 2);
    return q;
}

int Codice_AllarmeDorvo(const QByteArray& record)
{
    const int t = Byte(record, 9);
    const auto q = [&] { return Byte(record, 10) != 0; };
    switch (t) {
    case 0: case 1: case 8: case 29: case 50: return q() ? 19 : 21;
    case 2: return q() ? 26 : 27;
    case 3: return q() ? 29 : 33;
    case 21: case 22: case 23: case 24: case 27: case 28: return 18;
    case 30: case 31: return 20;
    case 32: return q() ? 22 : 23;
    case 34: return q() ? 31 : 30;
    case 36: return 24;
    case 37: case 61: return q() ? 16 : 17;
    case 39: case 55: return 25;
    case 60:
        switch (Byte(record, 15)) {
        case 1: case 2: case 3: case 4: case 7: case 8: return 18;
        case 12: return 22;
        case 14: return 31;
        default: return 0;
        }
    case 62: return 17;
    case 63: return 34;
    case 77: return 41;
    case 79: return 79;
    default: return 0;
    }
}

int Tipo_AllarmePask(const QByteArray& record)
{
    if (record.isEmpty()) return 0;
    const int evento = static_cast<unsigned char>(record.at(0));
    const int fase = record.size() > 1 ? static_cast<unsigned char>(record.at(1)) : -2;
    for (const TipoEventoPask& t : kTipiEventoPask)
        if (t.evento == evento && (t.fase < 0 || t.fase == fase)) return t.tipo;
    return 0;
}

int Codice_AllarmeLirnu(const QByteArray& record, bool tuvio)
{
    const int primo = Byte(record, 1);
    const int k = primo & 15;
    const bool b = (primo & 128) != 0;
    const auto secondo = [&] {
        const int s = Byte(record, 2) & 15;
        if (s == 10) return b ? 33 : 29;
        if (s == 11) return b ? 27 : 26;
        return 25;
    };
    if (!tuvio) {
        switch (k) {
        case 1: return b ? 28 : 18;
        case 2: return b ? 21 : 19;
        case 3: return b ? 32 : 20;
        case 4: return b ? 30 : 31;
        case 5: return b ? 23 : 22;
        case 6: return secondo();
        case 7: return 16;
        case 8: return 17;
        case 9: return 41;
        default: return 0;
        }
    }
    switch (k) {
    case 1: return b ? 28 : 18;
    case 2: return b ? 21 : 19;
    case 3: return b ? 21 : 19;
    case 4: return b ? 32 : 20;
    case 5: return b ? 36 : 35;
    case 6: return b ? 30 : 31;
    case 7: return b ? 23 : 22;
    case 8: return secondo();
    case 9: return b ? 16 : 17;
    case 10: return b ? 32 : 20;
    case 11: return 41;
    case 14: return b ? 62 : 63;
    default: return 0;
    }
}

bool Decodifica_AllarmiKest(const QByteArray& messaggio)
{
    if (messaggio.isEmpty() || Troppo_Lungo(messaggio)) return false;
    auto& s = Sessione_Scrittura();
    const int n = Conta_Record(int(messaggio.size()), 3);
    // The alarms between two actions of the message are stored together, before the action.
    Raccolta raccolta;
    bool nonRiconosciuto = false;
    for (int i = 0; i < n; ++i) {
        const QByteArray record = messaggio.mid(3 * i, 3);
        const int codice = Byte(record, 1);
        if ((codice >= 16 && codice <= 24) || codice == 30 || codice == 31) {
            s.booAllarmiRicevuti = true;
            raccolta.aggiungi(codice, {});
        } else if (codice == 25) {
            s.booAllarmiRicevuti = true;
            const int basso = Byte(record, 3) - '0';
            const int alto = Byte(record, 2) - '0';
            const std::pair<int, int> bit[] = {{1, 26}, {2, 27}, {4, 29}, {8, 33}};
            for (const auto& [maschera, allarme] : bit)
                if (basso & maschera) raccolta.aggiungi(allarme, {});
            if (alto & 1) raccolta.aggiungi(41, {});
            if (alto & 2) {
                s.booAllarmiRicevuti = false;
                raccolta.aggiungi(57, {});
                raccolta.memorizza();  // the log entry takes the customer the store sets
                Pannello_Testo(Leggi_Dizionario(475));
                Attendi_Secondi(3);
                MemOperazione(475, 32, 1, linea::Selezione().idCliente);
            }
        } else if (codice == 26) {
            raccolta.memorizza();
            s.vntTipoMessaggio = record.mid(1, 2);
            s.booAllarmiRicevuti = false;
            linea::Abilita_FinestraAttiva(true);
            Pannello_Testo(Leggi_Dizionario(217));
            Imposta_Clessidra(false);
            linea::Mostra_MessaggioPannello();
        } else if (!nonRiconosciuto) {
            // One notice for the message, however many of its records are unknown: each is a modal box.
            nonRiconosciuto = true;
            raccolta.memorizza();
            Messaggio_NonRiconosciuto();
        }
    }
    raccolta.memorizza();
    return Manuale();
}

bool Decodifica_AllarmiDorvo(const QByteArray& messaggio)
{
    return Decodifica_Record(messaggio, 22, true, 1, [](const QByteArray& r) { return Codice_AllarmeDorvo(r); });
}

bool Decodifica_AllarmiLirnu(const QByteArray& messaggio, bool tuvio)
{
    return Decodifica_Record(messaggio, tuvio ? 3 : 2, true, 1,
                             [tuvio](const QByteArray& r) { return Codice_AllarmeLirnu(r, tuvio); });
}

bool Decodifica_AllarmiPask(const QByteArray& messaggio)
{
    return Decodifica_Record(messaggio, 14, false, 0, [](const QByteArray& r) { return Byte(r, 1); });
}

// ---------------------------------------------------------------------------------------------------------
// Store of one alarm

QString Testo_StatoKest(const QString& codiceImp, int codiceAllarme)
{
    Database db(Percorso_Impianto(codiceImp), OpenMode::ReadOnly);
    if (codiceAllarme == 16 || codiceAllarme == 17) {
        auto centrale = db.openTable(QStringLiteral("Centrale"));
        if (centrale.eof()) return {};
        const qint64 stato = centrale.integer(QStringLiteral("Stato"));
        if (stato <= 2) return {};
        if (stato == 3 || stato == 6) return Leggi_Dizionario(504);
        if (stato == 4 || stato == 7) return Leggi_Dizionario(505);
        if (stato == 5 || stato == 8) return Leggi_Dizionario(506);
        return Leggi_Dizionario(507);
    }
    QString testo;
    for (auto zone = db.openTable(QStringLiteral("Zone")); !zone.eof(); zone.moveNext())
        if (zone.boolean(QStringLiteral("InAllarme")) || zone.boolean(QStringLiteral("InManomiss")))
            testo += QStringLiteral("Z%1-").arg(zone.integer(QStringLiteral("Zona")));
    return testo;
}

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

QMessageBox* Avviso_AllarmeAperto()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->objectName() == QLatin1String("AvvisoAllarme") && box->isVisible()) return box;
    }
    return nullptr;
}

namespace {
// The notice: modeless, on top, deleted when closed; its lines are the failures it reports.
void Mostra_AvvisoAllarme(const QString& riga)
{
    if (QMessageBox* aperto = Avviso_AllarmeAperto()) {
        aperto->setText(aperto->text() + QLatin1Char('\n') + riga);
        aperto->raise();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Critical, Leggi_Dizionario(527).trimmed(), riga, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("AvvisoAllarme"));
    box->button(QMessageBox::Ok)->setObjectName(QStringLiteral("CmdOK"));
    box->button(QMessageBox::Ok)->setText(Leggi_Dizionario(441).trimmed());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setModal(false);
    linea::Registra_Dialogo(box->objectName());
    box->show();
}
}  // namespace

void Segnala_AllarmeNonMemorizzato(int numero, const QString& motivo)
{
    const QString codice = Sessione().strCodiceImpConn;
    Scrivi_LogErrore(QStringLiteral("Kest.Memorizza_Allarme"), numero,
                     QStringLiteral("An alarm of installation %1 was not stored: %2").arg(codice, motivo));
    // The panel sends a refused message again: while its notice is up, the repeats add nothing to it.
    static QString ultimo;
    if (Avviso_AllarmeAperto() && ultimo == codice) return;
    ultimo = codice;
    linea::Imposta_ImpiantoLog(codice);
    MemOperazione(1021, 32, 1, Sessione().strIdClienteConn);
    // Why, as the operator can act on it: a full disk in words, else what failed without its statement.
    QString perche = motivo;
    const qsizetype istruzione = perche.lastIndexOf(QStringLiteral(" ["));
    if (istruzione > 0 && perche.endsWith(QLatin1Char(']'))) perche.truncate(istruzione);
    if (numero == platform::db::errors::kDiskFull) perche = Leggi_Dizionario(513).trimmed();
    Mostra_AvvisoAllarme(Leggi_Dizionario(1021).trimmed() + QStringLiteral(" - ") + Leggi_Dizionario(32).trimmed() +
                         QLatin1Char(' ') + codice + QStringLiteral(" - ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                         QStringLiteral(": ") + perche);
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
        const bool kest = famiglia == QLatin1String("Kest");
        const bool record = famiglia == QLatin1String("Dorvo") || famiglia == QLatin1String("Lirnu") ||
                            famiglia == QLatin1String("Pask") || famiglia == QLatin1String("Pasq");
        // The Kest status text depends only on whether the alarm is one of arming (16, 17).
        std::optional<QString> statoArmamento, statoZone;
        const auto info = [&](const AllarmeRicevuto& a) -> QVariant {
            if (record) return a.info;  // the record's bytes unchanged, zeros included
            if (!kest) return QString();
            std::optional<QString>& t = (a.codice == 16 || a.codice == 17) ? statoArmamento : statoZone;
            if (!t) t = Testo_StatoKest(codiceImp, a.codice);
            return *t;
        };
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
        if (famiglia == QLatin1String("Dorvo") && booVisore3D)
            for (const AllarmeRicevuto& a : allarmi) Scrivi_FileAlm(codiceImp, linea::Selezione().idCliente, famiglia, a.codice, a.info);

        Database sistema(Percorso_Dati(kDbSistema), OpenMode::ReadOnly);
        // Code -> the text of its alarm when it needs manual handling ("" when it does not).
        // A wireless record keeps its panel's event code: its choice is that of the type it reads as.
        const bool pask = famiglia == QLatin1String("Pask") || famiglia == QLatin1String("Pasq");
        std::map<int, QString> manuali;
        for (const AllarmeRicevuto& a : allarmi) {
            const int tipo = pask ? Tipo_AllarmePask(a.info) : a.codice;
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
                s.strAllarmeManuale = it->second;  // what the alarm window names
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        Imposta_Clessidra(false);
        linea::Abilita_FinestraAttiva(true);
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
                linea::Mostra_MsgBox(1, Leggi_Dizionario(804), Avviso_Storico(pieno, false), Leggi_Dizionario(885));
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
                // A missing or damaged history holds back only its own installation's rows.
                Scrivi_LogErrore(procedura, e);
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
    }
}
