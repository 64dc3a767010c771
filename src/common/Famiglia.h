#pragma once
// The panel families: the index every installation carries, derived from its model text. Every layer may
// include this header; what differs between the families is in their descriptors (shell/Descrittore.h).

#include <QString>
#include <QStringList>

// Family index of an installation, derived from its model text.
enum FamigliaImp : int {
    famNessuna = -1,
    famKest = 0,
    famDorvo = 1,
    famLirnu = 2,  // also the model Tuvio
    famPask = 3,
    famPasq = 4,
};

// The one mapping from model text to family index, texts compared whole: "Kest" 0; "Dorvmini" and
// "Dorvmaxim" 1; "Lirna", "Lirne", "Lirni" and "Tuvio" 2; "Pask" 3; "Pasq" 4. Any other text, the empty one
// included, is no model: famNessuna. (Taking an unknown text for the bus family would send bus commands to
// a panel nobody identified.)
int Famiglia_Modello(const QString& modello);
inline bool Modello_Conosciuto(const QString& modello) { return Famiglia_Modello(modello) != famNessuna; }
// Every model text of the mapping, by family and, within one, in the order the new-installation wizard
// offers them: "Kest", "Dorvmini", "Dorvmaxim", "Lirne", "Lirni", "Lirna", "Tuvio", "Pask", "Pasq".
QStringList Modelli_Famiglie();
