#pragma once
// The installation menus of every window that shows one installation: `MnuDatiI` (installation) and
// `MnuProgrammazione` (programming), captioned and shaped by family and model, gated by the operator's grade.
//
// Entries are named after their controls; a menu array entry `MnuProg(5)` is "MnuProg_5". An entry with a
// submenu is that submenu's own action (Voce(finestra, "MnuProg_1")).

#include "shell/Finestra.h"

#include <QString>

class QMainWindow;

// The designed menu tree (every entry visible and enabled, captions empty), on the window's menu bar.
void Crea_MenuImpianto(QMainWindow* finestra);

// Captions, shown and hidden entries by family and model, and the entries a family adds (MnuProg_5 to
// MnuProg_10, MnuProgModem_6). Reads the selection, booVisore3D and the dictionary. Running it again on the
// same window adds nothing twice.
void Etichette_MenuImpianto(QWidget* finestra);
// Enables and disables entries by the operator's grade (booInstallatore) and the family. Runs after
// Etichette_MenuImpianto; marks the window as gated, so its handlers refuse what it disabled.
void Abilita_MenuImpianto(QWidget* finestra);
// Whether an entry passes the grade rules of Abilita_MenuImpianto for the current operator and selection
// (true for the entries those rules do not touch).
bool Voce_Impianto_Consentita(const QString& voce);

// The window an added programming entry opens for a family and model ("" where the family has none).
QString Finestra_MnuProg(int famiglia, const QString& modello, int indice);

// The frame of an installation window: the common menus, the installation menus and `LblCodice`.
class FinestraImpianto : public FinestraArchivi {
    Q_OBJECT
public:
    explicit FinestraImpianto(const QString& nome, QWidget* parent = nullptr);
    QLabel* LblCodice;
    // Connects an installation-menu entry to MenuImpianto_Click (entries made here and added ones).
    void Collega_Voce(QAction* voce);

protected:
    // Called for every chosen installation-menu entry: the menu array ("MnuProg", "MnuProgCentrale",
    // "MnuProgAttivatori", "MnuProgModem", "MnuSeriale1", ...) or, for a plain entry, its name, and the
    // index (0 for a plain entry). The default refuses what the grade rules refuse on a gated window and
    // opens the window of an added programming entry; windows override it for the rest.
    virtual void MenuImpianto_Click(const QString& matrice, int indice);
};

// A programming window: also the transfer menu `MnuTrasferimento` and the date labels `LblUSD` (last
// download of the page on show) and `LblUCD` (last upload), written "dd/mm/yyyy     hh:mm".
class FinestraProgrammazione : public FinestraImpianto {
    Q_OBJECT
public:
    explicit FinestraProgrammazione(const QString& nome, QWidget* parent = nullptr);
    QMenu* MnuTrasferimento;
    QLabel* LblUSD;
    QLabel* LblUCD;
};
