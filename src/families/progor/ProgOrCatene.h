#pragma once
// The time programming of week and job chains, which the wireless panels and the Tuvio model of the Lirnu
// family share: a week of day types (which job chain each weekday follows), chains of up to eight timed jobs
// and, on the wireless panels only, the time-programme switches. Neither family owns it: each names what its
// panels differ in (the descriptor's `progOr`, ParteProgOrCatene.h), and the module names no family. Its
// store, its panel blocks and the counts the blocks work with live here, apart from the window, so that the
// whole-panel sequences can move the wireless block without opening any window: they set the counts to 3, 8
// and 24 (ProgOrPaskSetParam) and then call UpChain or DownChain.
//
// The store writes each day to its `DayIdn` row and each job to its `JobChain` and `JobIdn` row, adding a row
// the model template did not supply; a job image is saved with the chain number and row limit it was loaded with.

#include "codecs/structure/Codec.h"
#include "common/StatoImpianto.h"

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct PaskChainRec {
    qint16 ChainIdn = 0;
    QString ChainName;
};

// The columns of `ChainJob` in column order; a cleared entry (chain and job -1) matches no job.
struct PaskJobRec {
    qint16 JobChain = -1, JobIdn = -1, JobTask = 0, JobHour = 0, JobMinute = 0, JobParam1 = 0, JobParam2 = 0,
           JobParam3 = 0;
};

struct PaskSelfingRec {
    qint16 ProgOrario = 0, Preavviso = 0;
};

inline PaskChainRec PaskChainNew() { return {}; }
inline PaskJobRec PaskJobNew() { return {}; }
inline PaskSelfingRec PaskSelfingNew() { return {}; }

// Job tasks: 1 and 2 act on areas, 3 and 4 on one output; 1 and 3 carry the action of text 118, 2 and 4 that
// of text 720.
enum TaskProgOr : qint16 { taskNessuno = 0, taskAreeA = 1, taskAreeB = 2, taskUscitaA = 3, taskUscitaB = 4 };

constexpr int kCateneMassime = 4, kJobMassimi = 40, kJobPerCatena = 8;

using ImmagineJobPask = std::array<PaskJobRec, 41>;

// The images of one installation through which the window and the store hand over its chains and jobs.
struct ImmaginiProgOrPask {
    std::array<PaskChainRec, 5> aPaskChain{};
    ImmagineJobPask aPaskJob{};
};
// The images and the state below are a part of the installation's own object: a window, a transfer or a
// whole-panel sequence of another installation never touches what a window of this one edits or counts.
inline ImmaginiProgOrPask& ImmaginiProgOr(StatoImpianto& stato) { return stato.Parte<ImmaginiProgOrPask>(); }

// The counts of the model in use: `WwChain` chains of `WwJobSel` jobs, `WwJobAll` in all (Tuvio 4/8/32,
// wireless 3/8/24); the week (index 0 Monday to 6 Sunday, index 7 holds no day) and the switches.
struct StatoProgOrPask {
    qint16 WwChain = 3, WwJobSel = 8, WwJobAll = 24;
    QList<qint16> WwWeek = QList<qint16>(8, 0);
    PaskSelfingRec WwSelfing;
};
inline StatoProgOrPask& StatoProgOr(StatoImpianto& stato) { return stato.Parte<StatoProgOrPask>(); }

// ---- store
void PaskChainClearImage(ImmaginiProgOrPask& img);
// The chains' names as the installation's family gives them (at most four; the rest stay empty).
void PaskDbChainGetImage(ImmaginiProgOrPask& img, const QStringList& nomi);
bool PaskDbChainSaveImage(const QString& codice, qint16 catene);
// The week array's last index is the number of days the call may touch.
[[nodiscard]] bool PaskDbWeekGet(const QString& codice, QList<qint16>& settimana);
bool PaskDbWeekEdit(const QString& codice, const QList<qint16>& settimana);
void PaskJobClearImage(ImmaginiProgOrPask& img);
// `catena` negative: every chain. The number of jobs loaded into the window's image `img` (at most `limite`
// and 40); nothing after a failure (logged).
[[nodiscard]] std::optional<qint16> PaskDbJobGetImage(const QString& codice, ImmaginiProgOrPask& img, qint16 catena, qint16 limite);
// The same into an image of the caller's (cleared first), which the window's never sees.
[[nodiscard]] std::optional<qint16> PaskDbJobGet(const QString& codice, qint16 catena, qint16 limite, ImmagineJobPask& immagine);
bool PaskDbJobSaveImage(const QString& codice, const ImmaginiProgOrPask& img, qint16 catena, qint16 limite);
// Nothing after a failure or without the central unit's row (logged).
std::optional<PaskSelfingRec> PaskDbSelfingGet(const QString& codice);
bool PaskDbSelfingEdit(const QString& codice, const PaskSelfingRec& r);
// The window's Save: the switches (none for a Tuvio), the week and every job of `img`, in one transaction.
bool PaskDbProgOrSave(const QString& codice, const ImmaginiProgOrPask& img, const PaskSelfingRec* selfing,
                      const QList<qint16>& settimana, qint16 limite);

// A block from the panel, in one transaction: the switches and the week when given, then every job of chains
// `primaCatena` to `ultimaCatena` (jobs 1 to 8), each read from its row (added when missing), passed to `job`
// and written back. False, with nothing written, after any failure.
[[nodiscard]] bool PaskDbProgOrSaveBlocco(const QString& codice, const PaskSelfingRec* selfing, const QList<qint16>* settimana,
                            qint16 primaCatena, qint16 ultimaCatena, const std::function<void(PaskJobRec&)>& job);

// ---- blocks
// The counts and the week and switches below are those of the state `s` of the installation worked on.
void ProgOrPaskSetParam(StatoProgOrPask& s, qint16 catene, qint16 jobSel, double jobAll);
// Index of the job in the job image `img`, or -1.
qint16 WwJobFind(const StatoProgOrPask& s, const ImmaginiProgOrPask& img, qint16 catena, qint16 job);
// The wireless block: 100 bytes (switches, week and 24 jobs). UpChain stores a block of at least 100 bytes
// (the rest ignored) whole or not at all and gives the empty text; a shorter one, or one that could not be
// stored, gives "KO_MATES" and leaves the store as it was.
// The builders (DownChain and the Tuvio ones) read the store into copies of their own: the window's week,
// switches and job image, with its unsaved edits, stay as they are whatever the outcome. Each is empty when
// the store cannot be read.
constexpr int kLunghezzaBloccoProgOrPask = 100, kPezzoProgOrPask = 40;
QString UpChain(const QString& codice, StatoProgOrPask& s, const QByteArray& blocco);
QByteArray DownChain(const QString& codice, const StatoProgOrPask& s);
// The same for the whole-panel sequences' table of blocks (Blocchi_Pask().UpChain and DownChain), on the
// object of installation `codice`: the counts set to 3, 8 and 24 first; a block shorter than 100 bytes is not
// ok and stores nothing.
RisultatoCarico PaskUpChain(const QString& codice, const QByteArray& blocco);
RisultatoScarico PaskDownChain(const QString& codice);
// The download pieces of the wireless block: the piece number (1, 2, ...) then up to 40 bytes.
QList<QByteArray> Pezzi_ProgOrPask(const QByteArray& blocco);
// Tuvio: the week (7 bytes) and one chain's jobs (the reply names its chain first: 49 bytes; the download
// payload is 48). The parsers refuse a shorter reply, and a job reply of another chain than `catena`, the one
// asked for (false), and store nothing.
bool UpWeekTuvio(const QString& codice, StatoProgOrPask& s, const QByteArray& risposta);
[[nodiscard]] bool UpJobTuvio(const QString& codice, const QByteArray& risposta, qint16 catena);
QByteArray DownWeekTuvio(const QString& codice);
QByteArray DownJobTuvio(const QString& codice, const StatoProgOrPask& s, qint16 catena);

// ---- Tuvio model helpers
// Output code 0..20 of a bus address and output number, or -1.
qint16 TuvioOutIndex(qint16 indirizzo, qint16 uscita);
// " 1 3" for a mask with bits 0 and 2; only bits 0 to 7 are read; empty for 0 or less.
QString TuvioAreaText(qint16 maschera);
// The trimmed area names in table order (empty after a failure, logged).
QStringList TuvioDbAreaGetListDesc(const QString& codice);
// The outputs of a type (negative: all) in table order: their output codes as text and their descriptions.
struct UsciteTuvio {
    QStringList codici, descrizioni;
};
UsciteTuvio TuvioDbOutputGetListDesc(const QString& codice, qint16 tipo);
