#include "families/pask/stores/RecordPask.h"

PaskNodoRec PaskNodoNew()
{
    PaskNodoRec r;
    r.Seriale = r.Nodo = r.DevSlot = -1;
    return r;
}

PaskInputRec PaskInputNew()
{
    PaskInputRec r;
    r.Seriale = r.Nodo = r.DevSlot = -1;
    r.Codici = 255;
    r.Settori = kAreeVuote;
    return r;
}

PaskOutputRec PaskOutputNew()
{
    PaskOutputRec r;
    r.Seriale = r.Nodo = r.DevSlot = r.HoldTime = -1;
    r.Settori = kAreeVuote;
    return r;
}

PaskAreaRec PaskAreaNew() { return {}; }
PaskDateRec PaskDateNew() { return {}; }
PaskConfRec PaskConfNew() { return {}; }
PaskAlrTimeRec PaskAlrTimeNew() { return {}; }

PaskSafeRec PaskSafeNew()
{
    PaskSafeRec r;
    r.TCArea = kAreeVuote;
    return r;
}

namespace {

// A keypad or remote control not yet read: no line, node or slot, no area, no relay.
template <class Rec>
Rec nuovo_dispositivo(qint16 classe)
{
    Rec r;
    r.Seriale = r.Nodo = r.DevSlot = -1;
    r.DevClass = classe;
    r.Settori = kAreeVuote;
    r.KeySettori.fill(kAreeVuote);
    r.KeyRele.fill(QStringLiteral("00"));
    return r;
}

}  // namespace

PaskTastieraRec PaskTastieraNew() { return nuovo_dispositivo<PaskTastieraRec>(cdTastiera); }
PaskTelecomandoRec PaskTelecomandoNew() { return nuovo_dispositivo<PaskTelecomandoRec>(cdTelecomando); }

void PaskInputClearImage(PaskImmagini& img) { img.aPaskInput.fill(PaskInputNew()); }
void PaskOutputClearImage(PaskImmagini& img) { img.aPaskOutput.fill(PaskOutputNew()); }

void PaskAreaClearImage(PaskImmagini& img)
{
    auto& a = img.aPaskArea;
    for (int i = 0; i < 8; ++i) a[i] = PaskAreaNew();
}

void PaskInputCopy(const PaskInputRec& s, PaskInputRec& b, bool tutti)
{
    if (tutti) {
        b = s;
        return;
    }
    b.Settori = s.Settori;
    b.InpProg = s.InpProg;
    b.AuxParam = s.AuxParam;
    b.WorkSwitch = s.WorkSwitch;
    b.Gong = s.Gong;
    b.Pulse = s.Pulse;
    b.NOC = s.NOC;
}

void PaskOutputCopy(const PaskOutputRec& s, PaskOutputRec& b, bool tutti, int famiglia)
{
    // The slots beyond the model's programs keep the target's values, also with `tutti`.
    const auto programmi = b.OutProgMany;
    if (tutti) {
        b = s;
    } else {
        b.Settori = s.Settori;
        b.OutProgOne = s.OutProgOne;
        b.AuxParam = s.AuxParam;
        b.TeleSwitch = s.TeleSwitch;
        b.HoldMode = s.HoldMode;
        b.HoldTime = s.HoldTime;
        b.PrealEnable = s.PrealEnable;
        b.PrealLevel = s.PrealLevel;
        b.PrealAlert = s.PrealAlert;
        b.StatoEnable = s.StatoEnable;
        b.StatoLevel = s.StatoLevel;
        b.StatoAlert = s.StatoAlert;
        b.TecnoMode = s.TecnoMode;
        b.ServiceMode = s.ServiceMode;
        b.Flash = s.Flash;
        b.ZonaAssociata = s.ZonaAssociata;
        b.OutIsOn = s.OutIsOn;
        b.AlarmIsOn = s.AlarmIsOn;
    }
    const int n = famiglia >= 0 && famiglia < int(aNumOutProg.size()) ? aNumOutProg[famiglia] : 0;
    b.OutProgMany = programmi;
    for (int k = 0; k < n && k < 20; ++k) b.OutProgMany[k] = s.OutProgMany[k];
}
