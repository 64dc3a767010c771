#pragma once
// The whole-panel sequences of the installation card: every block of a Kest, Dorvo, Lirnu or Tuvio panel
// uploaded into the installation database, or built from it and downloaded, in the family's fixed order,
// through the transfer engine and the codecs. Each returns True when a step failed (its flag of
// SequenzaStato), False when every step succeeded; `strDescrTrasf` then names the failed step.
//
// A step fails when the panel does not answer or refuses, when a reply parser rejects its reply (the blocks
// stored before it stay stored, the rejected one is not written), and when a payload cannot be built (the
// download is not sent). The sequences stamp nothing and log nothing themselves.

#include "families/Descrittore.h"

#include <QByteArray>
#include <QString>

// Shared state of the whole transfers of the card.
struct SequenzaStato {
    bool booErroreCarico = false;       // the card's last whole upload or configuration capture failed
    bool booFallitoCaricoTot = false;   // a step of the running whole upload failed
    bool booFallitoScaricoTot = false;  // a step of the running whole download failed
    double dblCoeffProgress = 0;        // weight of the progress bar: 0.5 during a download and its read-back
    QByteArray strRispCarico2;          // reply of the second frame of a two-frame block
    QByteArray strParComandoSalv;       // node address kept for the second and third request to a node
    void reset() { *this = SequenzaStato(); }
};
SequenzaStato& StatoSequenza();

// The status panel of the window on screen, no progress bar.
PresentazioneSequenza Presentazione_Predefinita();

bool Proc_CaricaTotDorvo(const PresentazioneSequenza& p);
bool Proc_ScaricaTotDorvo(const PresentazioneSequenza& p);
bool Proc_CaricaTotKest(const PresentazioneSequenza& p);
bool Proc_ScaricaTotKest(const PresentazioneSequenza& p);
bool Proc_CaricaTotLirnu(const PresentazioneSequenza& p);
bool Proc_ScaricaTotLirnu(const PresentazioneSequenza& p);
