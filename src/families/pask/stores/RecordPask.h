#pragma once
// The records of the wireless family's store (`Pask`, `Pasq`), each the in-memory form of one table row, their
// defaults, and the three images of an installation through which its windows and steps hand over the inputs
// or outputs of one device and the installation's areas.
//
// A record built with `{}` holds every number 0 and every text empty: that is the state the images start in,
// not the default of a new row. The defaults come from the `...New` functions.

#include "common/StatoImpianto.h"

#include <QString>
#include <array>

// Device classes (column `DevClass`).
enum ClasseDispositivo : qint16 {
    cdCentrale = 1,
    cdIngresso = 2,
    cdUscita = 3,
    cdTastiera = 4,
    cdTelecomando = 5,
};

// Nine "0": the all-areas mark and eight areas.
inline const QString kAreeVuote = QStringLiteral("000000000");

// One row of `Nodo_IO`: the central unit (line 0, node 0) or one radio device (line 1).
struct PaskNodoRec {
    qint16 Seriale = 0, Nodo = 0, DevSlot = 0, DevClass = 0, DevType = 0;
    QString Versione, DevCode, DevDesc;
    qint16 InpNum = 0, OutNum = 0, ContAcc = 0, StatoIO = 0, StatoIO1 = 0, StatoIO2 = 0;
};
PaskNodoRec PaskNodoNew();

// One row of `Zone`: one input of a device.
struct PaskInputRec {
    qint16 Seriale = 0, Nodo = 0, DevSlot = 0, DevClass = 0, DevType = 0, InpType = 0, AuxType = 0, InpIndex = 0;
    QString InpCode, InpDesc, Settori;
    qint16 InpProg = 0, AuxParam = 0, Gong = 0, Pulse = 0, NOC = 0, WorkSwitch = 0, Working = 0, InpIsOn = 0,
           AlarmIsOn = 0, AlarmWasOn = 0, TamperIsOn = 0, TamperWasOn = 0, Codici = 0;
    QString Note;
};
PaskInputRec PaskInputNew();

// The program slots an output of the family uses (by family index, families/Famiglia.h; 0 outside this family).
inline constexpr std::array<qint16, 5> aNumOutProg{0, 0, 0, 17, 19};

// One row of `Uscite`: one output of a device; `OutProgMany` element k is column `OutProgMany<k+1>`.
struct PaskOutputRec {
    qint16 Seriale = 0, Nodo = 0, DevSlot = 0, DevClass = 0, DevType = 0, OutType = 0, AuxType = 0, OutIndex = 0;
    QString OutCode, OutDesc, Settori;
    qint16 OutProgOne = 0;
    std::array<qint16, 20> OutProgMany{};
    qint16 AuxParam = 0, TeleSwitch = 0, HoldMode = 0, HoldTime = 0, PrealEnable = 0, PrealLevel = 0, PrealAlert = 0,
           StatoEnable = 0, StatoLevel = 0, StatoAlert = 0, TecnoMode = 0, ServiceMode = 0, Flash = 0,
           ZonaAssociata = 0, OutIsOn = 0, AlarmIsOn = 0;
    QString Note;
};
PaskOutputRec PaskOutputNew();

// One row of `Settori`: one area of the installation.
struct PaskAreaRec {
    qint16 Num_Settore = 0;
    QString AreaCode, Nomina;
    qint16 Prog = 0, Tempo_E = 0, Tempo_O = 0, Stato = 0, AllGenerale = 0, AllIncendio = 0, AllTecno = 0,
           AllSoccorso = 0, AllRete = 0;
    QString Note;
};
PaskAreaRec PaskAreaNew();

// The transfer stamps of one block, as texts ("" = no stamp).
struct PaskDateRec {
    QString DateUp, DateDown;
};
PaskDateRec PaskDateNew();

// One row of `Configurazione`: the device counts of a line and the panel's configuration check word.
struct PaskConfRec {
    qint16 Seriale = 0, NumSeriali = 0, ClsIngressi = 0, ClsUscite = 0, Tastiere = 0, Telecomandi = 0;
    qint32 CRC = 0;
};
PaskConfRec PaskConfNew();

// The first row of `TabSafe`: supervision, jamming detection, identification and the TC option.
struct PaskSafeRec {
    qint16 MonitorEnable = 0, MonitorTime = 0, JammingEnable = 0, JammingType = 0, IdentifyEnable = 0, TCEnable = 0;
    QString TCArea;
};
PaskSafeRec PaskSafeNew();

// The alarm durations (every `Settori` row holds the same) and the burglary cycles (`Centrale`).
struct PaskAlrTimeRec {
    qint16 AllGenerale = 0, AllIncendio = 0, AllTecno = 0, AllSoccorso = 0, AllRete = 0, CicliFurto = 0;
};
PaskAlrTimeRec PaskAlrTimeNew();

// One row of `Tastiere`. Key Fk is element k-1; element 5 has no column and keeps its default.
struct PaskTastieraRec {
    qint16 Seriale = 0, Nodo = 0, DevSlot = 0, DevClass = 0, DevType = 0, KeyNum = 0;
    QString Versione, DevCode, DevDesc, Settori;
    qint16 Masking = 0, Buzzer = 0, TimInpOut = 0, Retroluce = 0, RitUnit = 0, RitDev = 0, RitIng = 0;
    std::array<qint16, 6> KeyFunzione{};
    std::array<QString, 6> KeySettori, KeyRele;
};
PaskTastieraRec PaskTastieraNew();

// One row of `Telecomandi`. Slot 2(b-1) is the first function of button b (columns `F<b>0...`), slot
// 2(b-1)+1 the second (`F<b>1...`); slot 10 has no column and keeps its default.
struct PaskTelecomandoRec {
    qint16 Seriale = 0, Nodo = 0, DevSlot = 0, DevClass = 0, DevType = 0, KeyNum = 0;
    QString Versione, DevCode, DevDesc, Settori;
    std::array<qint16, 11> KeyFunzione{};
    std::array<QString, 11> KeySettori, KeyRele;
};
PaskTelecomandoRec PaskTelecomandoNew();

// The images of one installation: each user clears, loads or fills one right before using it.
struct PaskImmagini {
    std::array<PaskInputRec, 4> aPaskInput{};    // the inputs of one device
    std::array<PaskOutputRec, 4> aPaskOutput{};  // the outputs of one device
    std::array<PaskAreaRec, 9> aPaskArea{};      // entry i = area i+1; the store fills 0 to 7
};
// The images of an installation: a part of its own object, so that a window of another installation, or a
// pick while a window or a step of this one waits, never touches them.
inline PaskImmagini& ImmaginiPask(StatoImpianto& stato) { return stato.Parte<PaskImmagini>(); }

void PaskInputClearImage(PaskImmagini& img);
void PaskOutputClearImage(PaskImmagini& img);
void PaskAreaClearImage(PaskImmagini& img);
// Copies the programming fields of `sorgente` into `bersaglio`; `tutti` copies every field.
void PaskInputCopy(const PaskInputRec& sorgente, PaskInputRec& bersaglio, bool tutti);
// Copies the settings and the first aNumOutProg(famiglia) program slots; `tutti` adds identity, code, name and
// note.
void PaskOutputCopy(const PaskOutputRec& sorgente, PaskOutputRec& bersaglio, bool tutti, int famiglia);
