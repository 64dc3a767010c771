#pragma once
// The times and cycles of an installation (entry, exit and alarm times of its sectors, the central unit's
// alarm-cycle counters, reset mode and time-outs) as the times and cycles window holds them, their load from
// the registry and the installation database, their save, the value lists the window offers per family and
// time kind, and the printed report.
//
// Times and counters are kept as the numbers the value lists stand for; the panel's byte coding belongs to
// the transfer codecs.

#include "codecs/structure/Codec.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform::printer { class PrintDocument; }

// The time fields of one sector.
struct TempiSettore {
    qint16 Tempo_E = 0;
    qint16 Tempo_O = 0;      // exit time; Lirnu/Tuvio: the three-bit time-out code of the central unit
    qint16 AllGenerale = 0;  // Lirnu/Tuvio: the central unit's alarm time
    qint16 AllIncendio = 0;
    qint16 AllTecno = 0;
    qint16 AllSoccorso = 0;
    qint16 AllRete = 0;
};

struct TempiCicliDati {
    QString strUp;    // last upload of the page, "dd/mm/yyyy     hh:mm" or ""
    QString strDown;  // last download
    std::array<TempiSettore, 25> aSettori{};
    int settori = 0;  // the sectors in use (rows read and written)
    // Dorvo, Pask, Pasq
    std::array<qint16, 6> cicli{};       // burglary, tamper, panic, fire, technical, telecare
    std::optional<bool> resetAutomatico; // bit 0 of Reset; none for a Null Reset
    qint64 resetAltriBit = 0;            // the bits of Reset above bit 0, written back unchanged
    qint16 intOffRonda = 0;
    qint16 intRonda1 = 0;
    qint16 timeOut = 0;                  // Pasq: the time-out code 0..3
    // Lirnu, Tuvio
    bool chkBlocco = false;
    bool chkEsclusione = false;
    qint16 contAllarmi = 0;              // 0: disabled (text 739)
};

// Fills `d` for the selected installation of family `famiglia` with `settori` sectors in use (the firmware
// flag `versioneNota` for Lirnu/Tuvio). Stops at the first failure, logged as `FrmTempCicl.DB_TempiCicli` or
// `FrmTempCicl.DB_TempiConteg`, keeping what it filled; false then.
bool DB_TempiCicli(const QString& codice, int famiglia, int settori, TempiCicliDati& d);
bool DB_TempiConteg(const QString& codice, int settori, int versioneNota, TempiCicliDati& d);
// Writes the holders back: the central unit's row and the sector rows, in one transaction, by key. False
// (logged as `FrmTempCicl.CmdSalva_Click`, nothing written) on a failure.
[[nodiscard]] bool Salva_TempiCicli(const QString& codice, int famiglia, int versioneNota, const TempiCicliDati& d);

// The Pasq time-out of a second central-unit block: its ninth byte, stored when it is a code 0..3; any other
// value (or a reply too short) is refused and logged, and the upload goes on. A code the store does not take
// fails the step.
RisultatoCarico UpTimeOutPasq(const QString& codice, const QByteArray& risposta);

// Time kinds of the window (the value of `intTipoTempo`).
enum TipoTempo : int {
    ttEntrata = 0,
    ttUscita = 1,
    ttGenerale = 2,
    ttTerzo = 3,     // fire (Dorvo), technical (Pask, Pasq)
    ttQuarto = 4,    // technical (Dorvo), rescue (Pask, Pasq)
    ttTimeOutPasq = 5,
    ttTimeOutLirnu = 7,
};
// The kinds the window lists for a family and model, in order.
QList<int> Tipi_Tempo(int famiglia, bool versioneNota);
// The caption of a kind's entry in the kinds list.
QString Testo_TipoTempo(int famiglia, int tipo);
// The value list of a kind (items as shown, blanks included), and its unit caption.
QStringList Lista_Tempi(int famiglia, const QString& modello, int tipo);
QString Unita_Tempi(int famiglia, int tipo);
// The counter value list of a family.
QStringList Lista_Cicli(int famiglia);
// The number an item stands for ("0.5" stands for 0).
qint16 Valore_Voce(const QString& voce);
// The field of a kind in a sector (nullptr for a kind with no sector field).
qint16* Campo_Tempo(TempiSettore& s, int famiglia, int tipo);
// A stored time as a sector label shows it ("30"; a Lirnu/Tuvio alarm time of 0 as "0.5").
QString Testo_Tempo(int famiglia, int tipo, qint16 valore);

// The printed body of the report for Dorvo or Lirnu/Tuvio, read from the installation database (header not
// included). A failure is logged as `FrmTempCicl.Stampa_TempCicl` / `...Lirnu` and ends the body there.
void Stampa_TempCicl(platform::printer::PrintDocument& doc, const QString& codice, int settori);
void Stampa_TempCiclLirnu(platform::printer::PrintDocument& doc, const QString& codice, bool tuvio, int versioneNota);
