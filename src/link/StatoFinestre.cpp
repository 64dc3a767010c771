// The connection state of the window on screen (or of the window that opened the dialog now shown): its
// picture, its transfer menu and the buttons that depend on the session, by the window's name.
#include "common/Dizionario.h"
#include "link/Agganci.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QWidget>

namespace {

// Each step stands alone: a control the window lacks is skipped.
void Abilita(QWidget* w, const QString& nome, bool abilitato)
{
    if (!w) return;
    // Child widgets are searched first; linea::Voce is asked only when none has the name.
    if (auto* c = w->findChild<QWidget*>(nome)) {
        c->setEnabled(abilitato);
        return;
    }
    if (auto* a = linea::Voce(w, nome)) a->setEnabled(abilitato);
}

void Menu_Trasferimento(QWidget* w, bool abilitato)
{
    if (!w) return;
    // The entry may be a QMenu or a plain QAction. For a menu, its title action and its direct
    // entries are switched too, so true also enables an entry that had been disabled on its own.
    if (auto* m = w->findChild<QMenu*>(QStringLiteral("MnuTrasferimento"))) {
        m->setEnabled(abilitato);
        m->menuAction()->setEnabled(abilitato);
        for (QAction* a : m->actions()) a->setEnabled(abilitato);
    } else if (auto* a = w->findChild<QAction*>(QStringLiteral("MnuTrasferimento"))) {
        a->setEnabled(abilitato);
    }
}

void Didascalia(QWidget* w, const QString& nome, const QString& testo)
{
    if (auto* b = w ? w->findChild<QAbstractButton*>(nome) : nullptr) b->setText(testo);
}

bool Codici_Uguali(QWidget* w)
{
    // The texts are compared untrimmed, and a missing window or label counts as a different
    // installation.
    auto* l = w ? w->findChild<QLabel*>(QStringLiteral("LblCodice")) : nullptr;
    return l && l->text() == Sessione().strCodiceImpConn;
}

}  // namespace

// Call it after the on-line flag has changed: the flag is read once, and the window's branch is
// then applied in full. The name chooses the branch, while the widget acted on is the active
// window, so the two can belong to different windows.
void Aggiorna_StatoLinea()
{
    const QString chiamante = linea::Form_Chiamante();
    const QString nome = chiamante.isEmpty() ? linea::Nome_FinestraAttiva() : chiamante;
    static const QSet<QString> kSeStesse{"FrmArcImp", "FrmAnImpianto", "FrmAttivatori", "FrmConfDorvo", "FrmMain"};
    // Example: with FrmArcImp as the caller and a dialog on screen, w becomes null below and
    // Abilita returns without touching the dialog's controls.
    QWidget* w = linea::Finestra_Attiva();
    // The windows named for themselves are acted on only when they are the one on screen.
    if (kSeStesse.contains(nome) && (!w || w->objectName() != nome)) w = nullptr;
    const bool inLinea = Sessione().booInLinea;

    // FrmAttivatori is in this set and in kSeStesse: on line it takes the shared branch, off line
    // its own, which is tested earlier.
    static const QSet<QString> kConTelefono{"FrmCentrale", "FrmUnitaC", "FrmUnitaCLirnu", "FrmTelModem",
                                            "FrmTelModemLirnu", "FrmTelModemDorvo", "FrmAttivatori",
                                            "FrmSeriale", "FrmSeriaLirnu"};
    static const QSet<QString> kSoloMenu{"FrmEventi", "FrmZoneAnd", "FrmSettori", "FrmTempCicl",
                                         "FrmParzInse", "FrmProgOr", "FrmProgOrPask"};
    const QStringList pulsantiStato{"CmdAttiva", "CmdApplica", "CmdReset", "CmdTestB"};

    if (inLinea) {
        if (nome == QLatin1String("FrmArcImp")) {
            Abilita(w, "CmdNuovo", false);
        } else if (nome == QLatin1String("FrmAnImpianto")) {
            // With the session's own installation shown, the connection choices are locked and the
            // button takes text 9. With another one shown only CmdChiama is disabled; menu,
            // choices and caption stay as they were.
            if (Codici_Uguali(w)) {
                Menu_Trasferimento(w, true);
                for (const char* o : {"OptSerialeG", "OptTel1G", "OptTel2G"}) Abilita(w, o, false);
                Abilita(w, "CmdChiama", true);
                Didascalia(w, "CmdChiama", Leggi_Dizionario(9));
            } else {
                Abilita(w, "CmdChiama", false);
            }
        } else if (kConTelefono.contains(nome)) {
            // The picture is set for a session with any installation; the transfer menu opens only
            // when the code shown is the one in session.
            linea::Imposta_PctConn(true, w);
            if (Codici_Uguali(w)) Menu_Trasferimento(w, true);
        } else if (nome == QLatin1String("FrmStatoIm")) {
            if (Codici_Uguali(w)) {
                Menu_Trasferimento(w, true);
                // The command buttons follow the operator's right, as the window's own activation does.
                for (const QString& c : pulsantiStato) Abilita(w, c, linea::Consente_ComandoStato());
            }
        } else if (kSoloMenu.contains(nome)) {
            if (Codici_Uguali(w)) Menu_Trasferimento(w, true);
        } else if (nome == QLatin1String("FrmConfDorvo")) {
            linea::Imposta_PctConn(true, w);
            if (Codici_Uguali(w)) {
                // Only the installation in session locks these two buttons; with another one shown
                // they keep their state.
                Abilita(w, "CmdNuovo", false);
                Abilita(w, "CmdElimina", false);
            }
        }
        // Without this return the off-line branches would undo the settings just made. FrmMain has
        // no on-line branch, so its message and picture are left alone during a session.
        return;
    }

    if (nome == QLatin1String("FrmArcImp")) {
        // New installations stay with the levels that may create them.
        const int livello = linea::Livello_Operatore();
        // Levels 1, 2 and 3 enable the button; 0 or 4 leaves it disabled.
        Abilita(w, "CmdNuovo", livello >= 1 && livello <= 3);
    } else if (nome == QLatin1String("FrmAnImpianto")) {
        // No code is compared off line: whatever installation is shown, its choices are freed and
        // the button returns to text 89.
        for (const char* o : {"OptSerialeG", "OptTel1G", "OptTel2G"}) Abilita(w, o, true);
        Menu_Trasferimento(w, false);
        Abilita(w, "CmdChiama", true);
        Didascalia(w, "CmdChiama", Leggi_Dizionario(89));
    } else if (nome == QLatin1String("FrmStatoIm")) {
        Menu_Trasferimento(w, false);
        for (const QString& c : pulsantiStato) Abilita(w, c, false);
    } else if (nome == QLatin1String("FrmMain")) {
        if (auto* p = w ? w->findChild<QLabel*>(QStringLiteral("PMessaggi")) : nullptr) p->setText(Leggi_Dizionario(217));
        linea::Imposta_PctConn(false, w);
    } else if (nome == QLatin1String("FrmAttivatori")) {
        Menu_Trasferimento(w, false);
        linea::Imposta_PctConn(false, w);
    } else if (nome == QLatin1String("FrmConfDorvo")) {
        linea::Imposta_PctConn(false, w);
        Abilita(w, "CmdNuovo", true);
        Abilita(w, "CmdElimina", true);
    } else if (kConTelefono.contains(nome) || kSoloMenu.contains(nome)) {
        // FrmAttivatori was handled above because it also resets the picture; the other windows of
        // both sets only have their menu disabled here.
        Menu_Trasferimento(w, false);
    }
}
