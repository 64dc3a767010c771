#pragma once
// The installation menus of every window that shows one installation: `MnuDatiI` (installation) and
// `MnuProgrammazione` (programming), captioned and shaped by family and model, gated by the operator's grade.
//
// Entries are named after their controls; a menu array entry `MnuProg(5)` is "MnuProg_5". An entry with a
// submenu is that submenu's own action (Voce(finestra, "MnuProg_1")).

#include "shell/Finestra.h"

#include <QString>
#include <span>

class FinestraImpianto;
class QMainWindow;

// The designed menu tree (every entry visible and enabled, captions empty), on the window's menu bar.
void Crea_MenuImpianto(QMainWindow* finestra);

// Captions, shown and hidden entries by the family and model of the window's installation, and the entries
// a family adds (MnuProg_5 to MnuProg_10, MnuProgModem_6), on the designed menus (every entry enabled) but for
// what the captions disable. Reads booVisore3D and the dictionary too. Running it again on the same window adds
// nothing twice and keeps no state of the installation it showed before. FinestraImpianto::Abilita_VociFinestre
// follows it.
void Etichette_MenuImpianto(FinestraImpianto* finestra);
// Marks the window as gated by the operator's grade (booInstallatore) and the family of its installation, and
// sets the entries' states: its handlers then refuse what the grade disables. Runs after
// Etichette_MenuImpianto, any number of times.
void Abilita_MenuImpianto(FinestraImpianto* finestra);
// Whether an entry passes the grade rules of Abilita_MenuImpianto for the current operator and `impianto`
// (true for the entries those rules do not touch).
bool Voce_Impianto_Consentita(const ImpiantoScelto& impianto, const QString& voce);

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
    // The entry `MnuStatoI` (the status window of the family) at the end of `MnuDatiI`, after a separator.
    QAction* Crea_VoceStato();
    // The window an installation-menu entry opens for `impianto` ("" for none); sets intPagina and strSeriale
    // as the entry says when `applica`.
    static QString Destinazione_Voce(const ImpiantoScelto& impianto, const QString& matrice, int indice,
                                     bool applica = false);
    // The same for the window's installation.
    QString Destinazione_Voce(const QString& matrice, int indice, bool applica = false) const
    {
        return Destinazione_Voce(Impianto(), matrice, indice, applica);
    }
    // Abilita_MenuImpianto's grade rules for the window's installation: the entry's own, and those of every
    // group that holds it (an entry of a group the grade disables is refused with it).
    bool Voce_Impianto_Consentita(const QString& voce) const;
    // Sets every entry and group of the installation menus from what alone decides it, whatever ran before
    // (an earlier grade, a transfer that disabled the window): the state the captions gave it (enabled but
    // for what they disabled), then on a gated window the grade rules, then disabled when its window is not
    // in this build; a group none of whose shown entries can be chosen is disabled too.
    void Abilita_VociFinestre();
    // The status windows' level rule: an operator without Diritto::MenuStato watches the panel only. The
    // installation-data, programming, print and transfer menus and `esci` are disabled as widgets (the
    // window's session rule may give the transfer menu back); the handlers of the installation menus refuse
    // their entries again (but the site maps), and the window's print and exit handlers ask Consenti_Stato.
    void Applica_RegolaStato(QWidget* esci);
    // In a handler the status windows' rule covers: false, with a beep and text 850, when it takes the action
    // from the operator; true on a window without the rule.
    bool Consenti_Stato();

protected:
    // Called for every chosen installation-menu entry: the menu array ("MnuProg", "MnuProgCentrale",
    // "MnuProgAttivatori", "MnuProgModem", "MnuSeriale1", ...) or, for a plain entry, its name, and the
    // index (0 for a plain entry). The default refuses what the grade rules refuse on a gated window, starts
    // the 3D viewer, and opens the entry's window (Destinazione_Voce) unless it is this one; windows
    // override it where an entry does more.
    virtual void MenuImpianto_Click(const QString& matrice, int indice);
    // Goes to the window of an installation-menu entry (an entry without a window in this build: nowhere),
    // asking first about typed text not saved, so that staying changes neither the page nor the bus line the
    // next window opens on. The entry's rights are asked first (Consenti_Voce), whatever enabled it.
    void Apri_Voce(const QString& matrice, int indice);
    // An installation-menu entry passes the grade rules of a gated window and the status windows' rule: else
    // a beep and text 850, and false.
    bool Consenti_Voce(const QString& matrice, int indice);
};

// The page on which the next programming window opens (counted from 1); the installation menus set it.
qint16& intPagina();

// A caption from the dictionary: the control (action, menu, button, label) by objectName, the text id, and
// whether the text is trimmed of its blanks.
struct Didascalia {
    const char* nome;
    int testo;
    bool pulito = false;
};
void Imposta_Didascalie(QWidget* finestra, std::span<const Didascalia> didascalie);
