#pragma once
// The panel families: the index every installation carries, derived from its model text. Every layer may
// include this header; each family registers its model texts with its descriptor (shell/Descrittore.h), and
// its own index constants are in families/Famiglia.h.

#include <QString>
#include <QStringList>

// The index of an installation whose model text is no model.
inline constexpr int famNessuna = -1;

// The one mapping from model text to family index, texts compared whole, over the models the families
// registered. Any other text, the empty one included, is no model: famNessuna. (Taking an unknown text for the
// bus family would send bus commands to a panel nobody identified.)
int Famiglia_Modello(const QString& modello);
inline bool Modello_Conosciuto(const QString& modello) { return Famiglia_Modello(modello) != famNessuna; }
// Every registered model text, by family index and, within one, in the order the new-installation wizard
// offers them.
QStringList Modelli_Famiglie();
// The model texts of family `famiglia`, in the wizard's order (a second registration replaces the first).
void Registra_ModelliFamiglia(int famiglia, const QStringList& modelli);
