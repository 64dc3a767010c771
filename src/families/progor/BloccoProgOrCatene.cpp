// The panel blocks of the time programming. The parsers write straight into the store and the builders read
// straight from it, so a download always carries what was last saved, never a window's unsaved edits; the
// builders read into copies of their own, so the window keeps those edits whatever the download's outcome.

#include "families/progor/ProgOrCatene.h"

#include "codecs/structure/Tracciato.h"
#include "common/LogErrore.h"

namespace {

const QByteArray kRifiuto = QByteArrayLiteral("KO_MATES");
namespace t = codec::tracciato;

// A Tuvio job: task, hour, minute, parameter, two bytes 0xFF. The reply's jobs follow its chain byte.
const t::Campo kCampiJobTuvio[] = {t::Ottetto("JobTask"),   t::Ottetto("JobHour"), t::Ottetto("JobMinute"),
                                   t::Ottetto("JobParam1"), t::Costante(0xFF),     t::Costante(0xFF)};
const char* const kModelloTuvio[] = {"Tuvio"};
const t::Tracciato kJobTuvio{"ChainJob", kCampiJobTuvio, kModelloTuvio};
const t::Membro<PaskJobRec> kMembriJob[] = {{"JobTask", &PaskJobRec::JobTask},
                                            {"JobHour", &PaskJobRec::JobHour},
                                            {"JobMinute", &PaskJobRec::JobMinute},
                                            {"JobParam1", &PaskJobRec::JobParam1}};

const int kSettimanaTuvio = 7, kRispostaJobTuvio = 1 + kJobTuvio.dimensione * kJobPerCatena;

// A stored value that does not fit its byte goes out as 0 (the window offers no such value).
char ottetto(int v) { return static_cast<char>(v >= 0 && v <= 255 ? v : 0); }
quint8 byte(const QByteArray& b, int i) { return static_cast<quint8>(b.at(i)); }

// Pre-warning minutes and their code on the wireless block.
quint8 codice_preavviso(qint16 minuti) { return minuti == 5 ? 1 : minuti == 10 ? 2 : minuti == 20 ? 3 : 0; }
qint16 minuti_preavviso(quint8 c) { return c == 1 ? 5 : c == 2 ? 10 : c == 3 ? 20 : 0; }

// The wireless job group: action (1 = tasks 2 and 4, 2 = tasks 1 and 3), target, hour, minute.
QByteArray gruppo_pask(const PaskJobRec* j)
{
    QByteArray g(4, '\0');
    if (!j) return g;
    const bool aree = j->JobParam1 == 1 || j->JobParam1 == 2 || j->JobParam1 == 4 || j->JobParam1 == 8 ||
                      j->JobParam1 == 15;
    const bool uscita = j->JobParam1 == 2 || j->JobParam1 == 3;
    char azione = 0, bersaglio = 0;
    if ((j->JobTask == taskAreeA || j->JobTask == taskAreeB) && aree) {
        azione = j->JobTask == taskAreeA ? 2 : 1;
        bersaglio = char(j->JobParam1);
    } else if ((j->JobTask == taskUscitaA || j->JobTask == taskUscitaB) && uscita) {
        azione = j->JobTask == taskUscitaA ? 2 : 1;
        bersaglio = j->JobParam1 == 3 ? 0x10 : 0x00;
    } else {
        return g;
    }
    g[0] = azione;
    g[1] = bersaglio;
    g[2] = ottetto(j->JobHour);
    g[3] = ottetto(j->JobMinute);
    return g;
}

void leggi_gruppo_pask(const char* g, PaskJobRec& j)
{
    const quint8 azione = quint8(g[0]), bersaglio = quint8(g[1]);
    const int nibble = bersaglio & 0x0F;
    const bool uscita3 = (bersaglio & 0x10) != 0;
    if (azione == 1 || azione == 2) {
        if (nibble != 0) {
            j.JobTask = azione == 2 ? taskAreeA : taskAreeB;
            j.JobParam1 = qint16(nibble);
        } else {
            j.JobTask = azione == 2 ? taskUscitaA : taskUscitaB;
            j.JobParam1 = uscita3 ? 3 : 2;
        }
    } else {
        j.JobTask = taskNessuno;
        j.JobParam1 = 0;
    }
    j.JobHour = quint8(g[2]);
    j.JobMinute = quint8(g[3]);
}

// Job `job` of chain `catena` among the `n` jobs a builder read.
const PaskJobRec* trova(const ImmagineJobPask& a, qint16 n, qint16 catena, qint16 job)
{
    for (qint16 i = 0; i < n && i < kJobMassimi; ++i)
        if (a[i].JobChain == catena && a[i].JobIdn == job) return &a[i];
    return nullptr;
}

// The stored week, days 1 to 7, into a copy; nothing when it cannot be read.
std::optional<QList<qint16>> settimana_salvata(const QString& codice)
{
    QList<qint16> settimana(8, 0);
    if (!PaskDbWeekGet(codice, settimana)) return std::nullopt;
    return settimana;
}

}  // namespace

void ProgOrPaskSetParam(StatoProgOrPask& s, qint16 catene, qint16 jobSel, double jobAll)
{
    s.WwChain = catene;
    s.WwJobSel = jobSel;
    s.WwJobAll = static_cast<qint16>(jobAll);
}

qint16 WwJobFind(const StatoProgOrPask& s, const ImmaginiProgOrPask& img, qint16 catena, qint16 job)
{
    const qint16 tutti = std::min<qint16>(s.WwJobAll, kJobMassimi);
    if (job <= 0 || catena < 0 || tutti <= 0) return -1;
    const auto& a = img.aPaskJob;
    for (qint16 i = 0; i < tutti; ++i)
        if (a[i].JobChain == catena && a[i].JobIdn == job) return i;
    return -1;
}

QString UpChain(const QString& codice, StatoProgOrPask& s, const QByteArray& blocco)
{
    if (blocco.size() < kLunghezzaBloccoProgOrPask) return QString::fromLatin1(kRifiuto);
    const quint8 catena1 = byte(blocco, 0), catena2 = byte(blocco, 1);
    PaskSelfingRec selfing = s.WwSelfing;
    selfing.ProgOrario = byte(blocco, 3) > 0 ? 1 : 0;
    selfing.Preavviso = minuti_preavviso(byte(blocco, 2));
    QList<qint16> settimana = s.WwWeek;
    if (settimana.size() < 8) settimana.resize(8);
    for (int d = 0; d < 7; ++d) settimana[d] = (catena1 & (1 << d)) ? 1 : (catena2 & (1 << d)) ? 2 : 0;
    // Switches, week and the three chains land together: never half a programme. The window's copy takes
    // them once they are stored.
    const bool ok = PaskDbProgOrSaveBlocco(codice, &selfing, &settimana, 0, 2, [&](PaskJobRec& r) {
        leggi_gruppo_pask(blocco.constData() + 4 + 32 * r.JobChain + 4 * (r.JobIdn - 1), r);
    });
    if (!ok) return QString::fromLatin1(kRifiuto);
    s.WwSelfing = selfing;
    s.WwWeek = settimana;
    return {};
}

QByteArray DownChain(const QString& codice, const StatoProgOrPask& s)
{
    // A block built from a failed read is not sent (empty: the caller refuses it).
    const std::optional<PaskSelfingRec> selfing = PaskDbSelfingGet(codice);
    if (!selfing) return {};
    const std::optional<QList<qint16>> settimana = settimana_salvata(codice);
    if (!settimana) return {};
    quint8 catena1 = 0, catena2 = 0;
    for (int d = 0; d < 7; ++d) {
        if ((*settimana)[d] == 1) catena1 |= quint8(1 << d);
        if ((*settimana)[d] == 2) catena2 |= quint8(1 << d);
    }
    QByteArray b;
    b.append(char(catena1)).append(char(catena2)).append(char(codice_preavviso(selfing->Preavviso)));
    b.append(ottetto(selfing->ProgOrario));
    ImmagineJobPask job;
    for (qint16 c = 0; c < 3; ++c) {
        const std::optional<qint16> n = PaskDbJobGet(codice, c, s.WwJobSel, job);
        if (!n) return {};
        for (qint16 j = 1; j <= kJobPerCatena; ++j) b += gruppo_pask(trova(job, *n, c, j));
    }
    return b;
}

RisultatoCarico PaskUpChain(const QString& codice, const QByteArray& blocco)
{
    // The state of the installation worked on, held for the call.
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    StatoProgOrPask& s = StatoProgOr(*stato);
    ProgOrPaskSetParam(s, 3, 8, 24);
    RisultatoCarico r;
    r.ok = UpChain(codice, s, blocco).isEmpty();
    if (!r.ok) r.errore = QStringLiteral("The week block holds %1 bytes of %2").arg(blocco.size()).arg(kLunghezzaBloccoProgOrPask);
    return r;
}

RisultatoScarico PaskDownChain(const QString& codice)
{
    const std::shared_ptr<StatoImpianto> stato = Stato_Impianto(codice);
    StatoProgOrPask& s = StatoProgOr(*stato);
    ProgOrPaskSetParam(s, 3, 8, 24);
    RisultatoScarico r;
    r.dati = DownChain(codice, s);
    r.ok = !r.dati.isEmpty();
    if (!r.ok) r.errore = QStringLiteral("The week block could not be read from the database");
    return r;
}

QList<QByteArray> Pezzi_ProgOrPask(const QByteArray& blocco)
{
    QList<QByteArray> pezzi;
    for (int i = 0, n = 1; i < blocco.size() && n <= 5; i += kPezzoProgOrPask, ++n)
        pezzi << QByteArray(1, char(n)) + blocco.mid(i, kPezzoProgOrPask);
    return pezzi;
}

bool UpWeekTuvio(const QString& codice, StatoProgOrPask& s, const QByteArray& risposta)
{
    if (risposta.size() < kSettimanaTuvio) return false;
    QList<qint16> settimana = s.WwWeek;
    if (settimana.size() < 8) settimana.resize(8);
    for (int i = 0; i < kSettimanaTuvio; ++i) {
        const int giorno = byte(risposta, i) & 0x07, catena = (byte(risposta, i) >> 4) & 0x03;
        if (giorno != 7) settimana[giorno] = qint16(catena);
    }
    // The window's copy takes the week once it is stored.
    if (!PaskDbWeekEdit(codice, settimana)) return false;
    s.WwWeek = settimana;
    return true;
}

bool UpJobTuvio(const QString& codice, const QByteArray& risposta, qint16 catena)
{
    if (risposta.size() < kRispostaJobTuvio) return false;
    // A reply naming another chain would overwrite that chain's jobs.
    if (byte(risposta, 0) != catena) {
        Scrivi_LogErrore(QStringLiteral("UpJobTuvio"), 9,
                         QStringLiteral("Chain %1 was asked for, the panel sent chain %2").arg(catena).arg(byte(risposta, 0)));
        return false;
    }
    return PaskDbProgOrSaveBlocco(codice, nullptr, nullptr, catena, catena, [&](PaskJobRec& r) {
        t::Membri<PaskJobRec> job(r, kMembriJob);
        t::Leggi_Record(kJobTuvio, risposta, 2 + kJobTuvio.dimensione * (r.JobIdn - 1), job);
    });
}

QByteArray DownWeekTuvio(const QString& codice)
{
    const std::optional<QList<qint16>> settimana = settimana_salvata(codice);
    if (!settimana) return {};
    QByteArray b;
    // A weekday left without a chain (-1, or beyond the four) goes out on chain 0.
    for (int d = 0; d < kSettimanaTuvio; ++d) {
        const qint16 w = (*settimana)[d];
        b.append(char(d + 16 * (w >= 0 && w <= 3 ? w : 0)));
    }
    return b;
}

QByteArray DownJobTuvio(const QString& codice, const StatoProgOrPask& s, qint16 catena)
{
    ImmagineJobPask job;
    const std::optional<qint16> n = PaskDbJobGet(codice, catena, s.WwJobSel, job);
    if (!n) return {};
    QByteArray b;
    for (qint16 j = 1; j <= kJobPerCatena; ++j) {
        // A job the store lacks goes out as an empty job.
        const PaskJobRec* r = trova(job, *n, catena, j);
        PaskJobRec copia = r ? *r : PaskJobRec{};
        t::Scrivi_Record(kJobTuvio, t::Membri<PaskJobRec>(copia, kMembriJob), b);
    }
    return b;
}
