// The window on screen follows the line's state: when a session opens (its installation's or another's) and
// when it ends, each window that declares session controls sets its transfer menu, its connection picture and
// its buttons, and leaves the rest as it was. One row a window, opened as the navigation opens it.

#include "Ambiente.h"

#include "common/Dizionario.h"
#include "link/FrmPass.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace statolinea {

// A control by objectName and whether it is enabled.
using Stati = std::vector<std::pair<const char*, bool>>;

struct Riga {
    const char* finestra;
    const char* modello;
    const char* voce;  // the installation-card entry that opens it; "" reached by the navigation alone
    int livello;
    bool menu;       // MnuTrasferimento: enabled in its installation's session, disabled when it ends
    bool telefono;   // the telephone picture in any session
    bool spenta;     // no telephone picture when the session ends
    Stati sua;       // in its installation's session
    Stati chiusa;    // once the session ended
    Stati altra = {};  // in another installation's session (the rest stays as it was)
    // What else the window shows in each state (the card's call button, the main window's status).
    std::function<void(QWidget*, bool inSessione, const std::string& caso)> altro = {};
};

const Stati kComandiKest = {{"CmdAttiva", true}, {"CmdApplica", true}, {"CmdReset", true}, {"CmdTestB", true}};
const Stati kComandiKestSpenti = {{"CmdAttiva", false}, {"CmdApplica", false}, {"CmdReset", false}, {"CmdTestB", false}};

void Chiama(QWidget* f, bool inSessione, const std::string& caso)
{
    auto* b = f->findChild<QAbstractButton*>(QStringLiteral("CmdChiama"));
    ASSERT_TRUE(b) << caso;
    EXPECT_EQ(b->text(), Leggi_Dizionario(inSessione ? 9 : 89)) << caso;
}

void Principale(QWidget* f, bool inSessione, const std::string& caso)
{
    if (inSessione) return;
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("PMessaggi"))->text(), Leggi_Dizionario(217)) << caso;
}

const Riga kRighe[] = {
    {"FrmMain", "Kest", "", 1, false, false, true, {}, {}, {}, Principale},
    {"FrmArcImp", "Kest", "", 1, false, false, false, {{"CmdNuovo", false}}, {{"CmdNuovo", true}}, {{"CmdNuovo", false}}},
    {"FrmArcImp", "Kest", "", 4, false, false, false, {{"CmdNuovo", false}}, {{"CmdNuovo", false}}},
    {"FrmAnImpianto", "Kest", "", 1, true, false, false,
     {{"OptSerialeG", false}, {"OptTel1G", false}, {"OptTel2G", false}, {"CmdChiama", true}},
     {{"OptSerialeG", true}, {"OptTel1G", true}, {"OptTel2G", true}, {"CmdChiama", true}},
     {{"CmdChiama", false}}, Chiama},
    {"FrmCentrale", "Kest", "MnuProgCentrale_1", 1, true, true, false, {}, {}},
    {"FrmUnitaC", "Dorvmaxim", "MnuProgCentrale_1", 1, true, true, false, {}, {}},
    {"FrmUnitaCLirnu", "Lirni", "MnuProgCentrale_1", 1, true, true, false, {}, {}},
    {"FrmTelModem", "Kest", "MnuProgModem_1", 1, true, true, false, {}, {}},
    {"FrmTelModemLirnu", "Lirni", "MnuProgModem_1", 1, true, true, false, {}, {}},
    {"FrmTelModemDorvo", "Dorvmaxim", "MnuProgModem_1", 1, true, true, false, {}, {}},
    {"FrmAttivatori", "Dorvmaxim", "MnuProgAttivatori_1", 1, true, true, true, {}, {}},
    {"FrmStatoIm", "Kest", "MnuStatoI", 1, true, false, false, kComandiKest, kComandiKestSpenti},
    {"FrmEventi", "Dorvmaxim", "MnuMemoriaE", 1, true, false, false, {}, {}},
    {"FrmConfDorvo", "Dorvmaxim", "MnuProg_10", 1, false, true, true, {{"CmdNuovo", false}, {"CmdElimina", false}},
     {{"CmdNuovo", true}, {"CmdElimina", true}}},
    // The end of a session gives the bus-object buttons back only as far as the level allows.
    {"FrmConfDorvo", "Dorvmaxim", "MnuProg_10", 3, false, true, true, {{"CmdNuovo", false}, {"CmdElimina", false}},
     {{"CmdNuovo", true}, {"CmdElimina", false}}},
    {"FrmConfDorvo", "Dorvmaxim", "MnuProg_10", 4, false, true, true, {{"CmdNuovo", false}, {"CmdElimina", false}},
     {{"CmdNuovo", false}, {"CmdElimina", false}}},
    {"FrmZoneAnd", "Dorvmaxim", "MnuProg_8", 1, true, false, false, {}, {}},
    {"FrmSettori", "Dorvmaxim", "MnuProg_7", 1, true, false, false, {}, {}},
    {"FrmTempCicl", "Dorvmaxim", "MnuProg_6", 1, true, false, false, {}, {}},
    {"FrmParzInse", "Dorvmaxim", "MnuProg_5", 1, true, false, false, {}, {}},
    {"FrmProgOr", "Dorvmaxim", "MnuProg_9", 1, true, false, false, {}, {}},
    {"FrmProgOrCatene", "Pask", "MnuProg_9", 1, true, false, false, {}, {}},
    {"FrmSeriale", "Dorvmaxim", "MnuSeriale1_1", 1, true, true, false, {}, {}},
    {"FrmSeriaLirnu", "Lirni", "MnuSeriale1_1", 1, true, true, false, {}, {}},
};

int Numero_Impianto(const QString& modello)
{
    static const QStringList kModelli{"Kest", "Dorvmaxim", "Lirni", "Pask"};
    return 61 + int(kModelli.indexOf(modello));
}

class StatoLineaFinestre : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        FrmPass::saltaAggiornamentoPerTest(true);
        FrmPass::Istanza();
        AggiungiCliente(7, QStringLiteral("Rossi"));
    }
    void TearDown() override
    {
        Chiudi_Finestre();
        Elabora();
        Sessione_Scrittura().reset();
        FrmPass::saltaAggiornamentoPerTest(false);
        AmbienteRegistro::TearDown();
    }

    // The row's installation selected, without a session, the operator of its level, and its window on screen
    // as the navigation brings it: from the installation card by its menu entry, or by name.
    QWidget* Apri_Finestra(const Riga& r)
    {
        const QString m = QLatin1String(r.modello);
        const int n = Numero_Impianto(m);
        codice_ = QString::number(n).rightJustified(8, '0');
        if (!fatti_.contains(m)) {
            AggiungiImpianto(n, m, 7);
            CreaDatabase(n, m);
            fatti_ << m;
        }
        Accedi(r.livello);
        EXPECT_TRUE(Seleziona_Impianto(codice_, m, QStringLiteral("Rossi"), QStringLiteral("7")));
        Sessione_Scrittura().reset();
        if (*r.voce) {
            QWidget* card = Apri(QStringLiteral("FrmAnImpianto"));
            if (!card) return nullptr;
            QAction* a = Voce(card, QLatin1String(r.voce));
            if (!a || !a->isEnabled()) return nullptr;
            a->trigger();
        } else {
            // The main window asks for an operator's code as it comes up: the operator leaves the question.
            if (QLatin1String(r.finestra) == QLatin1String("FrmMain")) Accoda_Pulsante(QStringLiteral("FrmAcces"), QStringLiteral("Cmdexit"));
            Cambia_Form(Finestra_Attiva(), QLatin1String(r.finestra));
        }
        Elabora();
        QWidget* f = Finestra_Attiva();
        return f && f->objectName() == QLatin1String(r.finestra) ? f : nullptr;
    }

    // The line's state as the link tells it at a log-in or a link reset.
    void Linea(bool inLinea, const QString& codice)
    {
        auto& s = Sessione_Scrittura();
        s.booInLinea = inLinea;
        s.strCodiceImpConn = inLinea ? codice : QString();
        Aggiorna_StatoLinea();
        Elabora();
    }
    const QString& Codice() const { return codice_; }

private:
    QStringList fatti_;
    QString codice_;
};

QMenu* Menu(QWidget* f) { return f->findChild<QMenu*>(QStringLiteral("MnuTrasferimento")); }
QLabel* Immagine(QWidget* f) { return f->findChild<QLabel*>(QStringLiteral("PctConn")); }

void Abilita(QWidget* f, const char* nome, bool si)
{
    if (auto* w = f->findChild<QWidget*>(QLatin1String(nome))) w->setEnabled(si);
}
bool Abilitato(QWidget* f, const char* nome)
{
    auto* w = f->findChild<QWidget*>(QLatin1String(nome));
    return w && w->isEnabled();
}
// Every control of `stati` turned the other way, so that only the window's following sets it as expected.
void Rovescia(QWidget* f, const Stati& stati)
{
    for (const auto& [nome, si] : stati) Abilita(f, nome, !si);
}
void Verifica(QWidget* f, const Stati& stati, const std::string& caso)
{
    for (const auto& [nome, si] : stati) {
        ASSERT_TRUE(f->findChild<QWidget*>(QLatin1String(nome))) << caso << ": no " << nome;
        EXPECT_EQ(Abilitato(f, nome), si) << caso << ": " << nome;
    }
}
void Menu_Abilitato(QWidget* f, bool si)
{
    if (QMenu* m = Menu(f)) {
        m->setEnabled(si);
        m->menuAction()->setEnabled(si);
    }
}

TEST_F(StatoLineaFinestre, EachWindowFollowsTheSessionWithTheControlsItDeclares)
{
    for (const Riga& r : kRighe) {
        const std::string nome = std::string(r.finestra) + "/" + r.modello + " at level " + std::to_string(r.livello);
        QWidget* f = Apri_Finestra(r);
        ASSERT_TRUE(f) << nome;

        // Another installation's session: the picture of the windows that show one, the transfer menu as it was.
        std::string caso = nome + ", another installation's session";
        Menu_Abilitato(f, false);
        Immagine(f)->setProperty("connesso", false);
        for (const auto& [c, si] : r.altra) Abilita(f, c, !si);
        Linea(true, QStringLiteral("00000099"));
        if (QMenu* m = Menu(f)) EXPECT_FALSE(m->menuAction()->isEnabled()) << caso;
        EXPECT_EQ(Immagine(f)->property("connesso").toBool(), r.telefono) << caso;
        Verifica(f, r.altra, caso);

        // Its own installation's session.
        caso = nome + ", its session";
        Menu_Abilitato(f, false);
        Immagine(f)->setProperty("connesso", false);
        Rovescia(f, r.sua);
        Linea(true, Codice());
        if (r.menu) {
            ASSERT_TRUE(Menu(f)) << caso;
            EXPECT_TRUE(Menu(f)->menuAction()->isEnabled()) << caso;
            for (QAction* a : Menu(f)->actions())
                if (a->isVisible()) EXPECT_TRUE(a->isEnabled()) << caso << ": " << a->objectName().toStdString();
        } else if (QMenu* m = Menu(f)) {
            EXPECT_FALSE(m->menuAction()->isEnabled()) << caso << ": a menu that does not follow the session";
        }
        EXPECT_EQ(Immagine(f)->property("connesso").toBool(), r.telefono) << caso;
        Verifica(f, r.sua, caso);
        if (r.altro) r.altro(f, true, caso);

        // The session ends.
        caso = nome + ", the session ended";
        Menu_Abilitato(f, true);
        Immagine(f)->setProperty("connesso", true);
        Rovescia(f, r.chiusa);
        Linea(false, {});
        if (r.menu) EXPECT_FALSE(Menu(f)->menuAction()->isEnabled()) << caso;
        EXPECT_EQ(Immagine(f)->property("connesso").toBool(), !r.spenta) << caso;
        Verifica(f, r.chiusa, caso);
        if (r.altro) r.altro(f, false, caso);
        EXPECT_EQ(Finestra_Attiva(), f) << caso;
    }
}

}  // namespace statolinea
