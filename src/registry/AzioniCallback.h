#pragma once
// The installation card's controls that its family's callback request (the descriptor's `registro.callback`)
// works on: the card fills them when it loads and empties them when it unloads; an empty action is skipped.

#include <QString>
#include <functional>

struct AzioniCallback {
    std::function<void(bool)> abilitaScheda;        // enable (true) or disable the card
    std::function<void(const QString&)> stato;      // a text in the card's status panel
    std::function<void()> disabChiama;              // Disab_Chiama: the call controls off
    std::function<void()> abilChiama;               // Abil_Chiama: the call controls on
    std::function<void()> abilitaCallback;          // Abilita_callback: the callback option's display rule
    std::function<void(const QString&)> didascaliaChiama;  // the caption of the call button
    std::function<void(bool)> abilitaChkCallback;   // chkCallback enabled or not

    void reset() { *this = AzioniCallback(); }
};
AzioniCallback& Azioni_Callback();
