// The common menus and the installation menus per family, model and grade.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "link/FrmPass.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "registry/Selezione.h"
#include "shell/Livelli.h"
#include "shell/MenuComuni.h"
#include "registry/MenuImpianto.h"
#include "shell/Navigazione.h"

#include <QAction>
#include <QMenu>

namespace {
// A bare installation window: it adds nothing to FinestraImpianto, so what the tests find in it
// comes from the base class and the menu functions. The navigation tests also register it under
// other names, as the window an entry leads to.
class FrmProvaImp : public FinestraImpianto {
public:
    FrmProvaImp() : FinestraImpianto("FrmProvaImp") {}
};

// One entry as a test sees it: "caption" or "-" when hidden, with "!" when disabled, "none" when missing.
QString Stato(QWidget* f, const QString& nome)
{
    // The order of the checks sets the answer: missing, hidden, then disabled. A visible entry
    // with an empty caption reads as "", which differs from both "none" and "-"; the famNessuna
    // row expects that of MnuProgCentrale_1.
    QAction* a = Voce(f, nome);
    if (!a) return "none";
    if (!a->isVisible()) return "-";  // a hidden action also reads as disabled
    return a->isEnabled() ? a->text() : a->text() + "!";
}
QString T(int id) { return Leggi_Dizionario(id); }
// Trimmed form for captions put together from several texts, so that blanks around a dictionary
// text do not end up inside the result, as in P(566) + " 1". T keeps the text as it is read.
QString P(int id) { return Leggi_Dizionario(id).trimmed(); }
// Whether the window of an archive entry is in this build.
bool CostruitaMenu(const char* voce) { return Finestra_Registrata(Finestra_Archivio(QLatin1String(voce))); }
}  // namespace

using Menus = AmbienteShell;

// Each level gets a fresh window and is checked twice: by the state of the entries, and by the
// answer the handlers get from Voce_Archivio_Consentita. Level 3, for example, loses MnuConfig but
// keeps the customers, the installations and the operators; level 5 keeps only the last two of
// these.
TEST_F(Menus, ArchiveEntriesByLevel)
{
    struct Caso {
        int livello;
        bool config, clienti, sistema, impianti, operatori;
    };
    const Caso casi[] = {
        {0, false, false, false, false, false},  // nobody logged in yet
        {1, true, true, true, true, true},   {2, true, true, true, true, true},
        {3, false, true, true, true, true},  {4, false, true, true, true, true},
        {5, false, false, false, true, true}, {6, false, false, false, false, false},
    };
    for (const Caso& c : casi) {
        FinestraArchivi f("FrmProva");
        // Level and name must be in place before Etichette_MenuArchivi runs, because that call
        // turns them into entry states and the operator label.
        objParamOper().intLivello = qint16(c.livello);
        objParamOper().strNome = "Anna";
        Etichette_MenuArchivi(&f);
        EXPECT_EQ(f.MnuConfig->isEnabled(), c.config) << c.livello;
        EXPECT_EQ(f.MnuClienti->isEnabled(), c.clienti) << c.livello;
        // Two conditions meet here: the level must grant the entry and its window must be
        // registered. At level 1 the entry is still expected disabled when the window is not in
        // the build.
        EXPECT_EQ(f.MnuSistema->isEnabled(), c.sistema && CostruitaMenu("MnuSistema")) << c.livello;
        EXPECT_EQ(f.MnuImpianti->isEnabled(), c.impianti) << c.livello;
        EXPECT_EQ(f.MnuOperatori->isEnabled(), c.operatori) << c.livello;
        // An entry whose window is not built yet would do nothing: it is disabled.
        EXPECT_EQ(f.MnuAllarmi->isEnabled(), CostruitaMenu("MnuAllarmi")) << c.livello;
        // These two do not depend on the level, so they are expected enabled even at level 0. A
        // submenu is enabled through its menuAction, the entry its parent shows.
        EXPECT_TRUE(f.MnuIndietro->isEnabled() && f.MnuStampa->menuAction()->isEnabled());
        EXPECT_EQ(f.MnuArchivi->title(), T(10));
        EXPECT_EQ(f.MnuIndietro->text(), T(204));
        EXPECT_EQ(f.MnuStampa->title(), T(235));
        EXPECT_EQ(f.LblNope->text(), "Anna");
        // The handlers refuse what the level refuses even when the entry is triggered.
        EXPECT_EQ(Voce_Archivio_Consentita("MnuImpianti"), c.impianti);
        // The question carries only the entry's name, no window, so the answer follows the current
        // operator and not the state of an action.
        EXPECT_EQ(Voce_Archivio_Consentita("MnuConfig"), c.config);
    }
}

// Before the first log-in (level 0) no operator's right is granted, those the communicators give to every
// other level included; the exit alone stays, as the main window gives it then.
TEST_F(Menus, BeforeALogInNoRightIsGrantedButTheExit)
{
    for (const Diritto d : {Diritto::Configurazione, Diritto::Installatore, Diritto::GestioneOperatori, Diritto::Salva,
                            Diritto::SalvaCodici, Diritto::Scarica, Diritto::ComandoStato, Diritto::SalvaComunicatore,
                            Diritto::ScaricaComunicatore})
        EXPECT_FALSE(Livello_Consente(d, 0)) << int(d);
    EXPECT_TRUE(Livello_Consente(Diritto::Chiudi, 0));
    // This right is the one to try with an unknown level because it is given so widely, level 6
    // included: a rule that refused only level 0 would let 7 through.
    EXPECT_FALSE(Livello_Consente(Diritto::ScaricaComunicatore, 7)) << "a level no operator has";
}

// The level rule and the menus read the operator through the operators' hook; without it nothing is granted.
TEST_F(Menus, WithoutTheOperatorsHookNoRightIsGrantedAndTheLogSaysSo)
{
    // Level 1 has every right in the table of the first test, so a refusal further down can only
    // come from the hook.
    objParamOper().intLivello = 1;
    // A copy of the hook, needed to put it back: it is shared by the whole program, and later
    // tests would find no operator without it.
    const std::function<OperatoreAttivo()> installato = Operatore_Attivo();
    ASSERT_TRUE(installato) << "the operators install it when the program loads";
    Operatore_Attivo() = nullptr;
    FinestraArchivi f("FrmProva");
    Etichette_MenuArchivi(&f);
    // The results are kept in variables and checked only after the hook is back in place, so the
    // checks themselves run in the normal state.
    const bool impianti = f.MnuImpianti->isEnabled();
    const bool configurazione = Livello_Consente(Diritto::Configurazione);
    // A hook that answers without filling the level in grants nothing either.
    Operatore_Attivo() = [] { return OperatoreAttivo{}; };
    const bool salvaVuoto = Livello_Consente(Diritto::Salva);
    const bool scaricaVuoto = Livello_Consente(Diritto::ScaricaComunicatore);
    Operatore_Attivo() = installato;
    EXPECT_FALSE(impianti);
    EXPECT_FALSE(configurazione);
    EXPECT_FALSE(salvaVuoto);
    EXPECT_FALSE(scaricaVuoto) << "not even what the communicators give level 6";
    EXPECT_TRUE(LogErrori().contains("Livelli.Leggi_OperatoreAttivo"));
    // The level is still 1, so the right returns as soon as the hook does: nothing of the refusal
    // is remembered.
    EXPECT_TRUE(Livello_Consente(Diritto::Configurazione));
}

TEST_F(Menus, OperatorLabelHasItsColonRightAfterTheWord)
{
    // 249 empty texts give the indexes 0 to 248, just enough to reach the operator's word. Its
    // blanks on both sides must go before the colon is added: "  Operatore   " becomes
    // "Operatore:".
    QStringList testi(249);
    testi[248] = "  Operatore   ";
    Scrivi_Dic(folder.programFolder() + "/Blank.dic", testi);
    ASSERT_TRUE(Carica_Dizionario_File("Blank.dic"));
    FinestraArchivi f("FrmProva");
    Etichette_MenuArchivi(&f);
    EXPECT_EQ(f.LblOpe->text(), "Operatore:");
}

// The same entry name can mean different things per family: the caption in tc belongs to MnuProg_6
// on Dorvmini but to MnuProg_5 on Lirne. A change to one family's numbering must therefore be
// checked against its own row.
TEST_F(Menus, ProgrammingMenuPerFamily)
{
    // A global switch that outlives the test, which is why it is set back to false at the end.
    booVisore3D = true;
    struct Caso {
        int famiglia;
        QString modello;
        std::map<QString, QString> attesi;
    };
    const QString tc = T(612) + "/" + T(616);
    // A row lists only the entries worth checking; the others are not compared. The strings are
    // those of Stato: on Dorvmini the third remote entry ends in "3!", visible but disabled, while
    // on Dorvmaxim it is "3", enabled.
    const Caso casi[] = {
        {famKest, "Kest",
         {{"MnuProg_1", T(100)}, {"MnuProgCentrale_1", T(186)}, {"MnuProgCentrale_3", T(188)},
          {"MnuProgCentrale_4", T(189)}, {"MnuProgCentrale_5", T(190)}, {"MnuProgAttivatori_2", T(191)},
          {"MnuProgAttivatori_3", "-"}, {"MnuProg_4", "-"}, {"MnuProg_5", "none"}, {"MnuProgModem_6", "none"},
          {"MnuProgModem_1", T(192)}, {"MnuProgModem_5", T(197)}, {"MnuPiantine", "-"},
          {"MnuDescrizioneZ", T(184)}}},
        {famDorvo, "Dorvmini",
         {{"MnuProgCentrale_3", "-"}, {"MnuProgCentrale_4", "-"}, {"MnuProgAttivatori_2", T(548)},
          {"MnuProg_4", T(574)}, {"MnuProgModem_6", P(379) + "/" + P(764)}, {"MnuProgRemoto_1", P(566) + " 1"},
          {"MnuProgRemoto_3", P(566) + " 3!"}, {"MnuSeriale3_1", T(572)}, {"MnuSeriale1_4", "-"},
          {"MnuProg_5", T(351)}, {"MnuProg_6", tc}, {"MnuProg_7", T(326)}, {"MnuProg_8", T(617)},
          {"MnuProg_9", T(629)}, {"MnuProg_10", T(565)}, {"MnuPiantine", T(202)}}},
        {famDorvo, "Dorvmaxim", {{"MnuProgRemoto_3", P(566) + " 3"}}},
        {famLirnu, "Lirne",
         {{"MnuProgCentrale_3", T(189)}, {"MnuProgModem_1", P(765)}, {"MnuProgModem_3", T(195) + "!"},
          {"MnuProgRemoto_1", P(566)}, {"MnuProgRemoto_2", "-"}, {"MnuSeriale1_1", P(190)},
          {"MnuSeriale1_2", P(767)}, {"MnuSeriale1_3", P(188)}, {"MnuProg_5", tc}, {"MnuProg_6", T(565)},
          {"MnuProg_7", "none"}, {"MnuProg_9", "none"}, {"MnuProgAttivatori_3", "-"}}},
        {famLirnu, "Tuvio",
         {{"MnuProgCentrale_3", T(189)}, {"MnuProgAttivatori_3", "Keys DK"}, {"MnuProg_9", T(629)},
          {"MnuProgModem_3", T(195)}}},
        {famPask, "Pask",
         {{"MnuProg_4", T(978)}, {"MnuProgModem_6", "SMS"}, {"MnuProgModem_5", "C200B"}, {"MnuProgRemoto_1", T(269)},
          {"MnuSeriale1_1", T(82)}, {"MnuSeriale1_4", T(989)}, {"MnuProg_5", T(1024)}, {"MnuProg_8", "none"},
          {"MnuProg_10", T(565)}, {"MnuDescrizioneZ", T(81)}}},
        {famNessuna, "",
         {{"MnuProgCentrale_1", ""}, {"MnuProg_5", "none"}, {"MnuProgModem_6", "none"}, {"MnuProgModem_1", T(192)},
          {"MnuPiantine", T(202)}}},
    };
    for (const Caso& c : casi) {
        // Family and model are read from the shared selection, so both are set before the window
        // is built and labelled.
        Selezione().intFamiglia = c.famiglia;
        Selezione().strTipoCentrale = c.modello;
        FrmProvaImp f;
        Etichette_MenuImpianto(&f);
        Etichette_MenuImpianto(&f);  // a second run adds nothing twice
        // Counting the actions by object name shows a double entry, which a lookup of a single one
        // would hide. The comparison relies on famNessuna and famKest being numbered below
        // famDorvo: these two have no MnuProg_5.
        EXPECT_EQ(f.findChildren<QAction*>("MnuProg_5").size(), c.famiglia >= famDorvo ? 1 : 0);
        for (const auto& [nome, atteso] : c.attesi)
            EXPECT_EQ(Stato(&f, nome), atteso) << c.modello.toStdString() << " " << nome.toStdString();
    }
    booVisore3D = false;
}

TEST_F(Menus, GradeGatingOfTheInstallationMenus)
{
    struct Caso {
        int famiglia;
        QString modello;
        bool installatore;
        std::map<QString, bool> abilitati;
    };
    // An entry can be off for its model or for the grade, and the installer's grade lifts only the
    // second: MnuProgModem_3 stays off on Lirne even for an installer, but is on for Tuvio. The
    // other way round, MnuProg_9 on Tuvio stays on without the grade.
    const Caso casi[] = {
        {famPask, "Pask", false,
         {{"MnuDatiC", false}, {"MnuElencoIC", false}, {"MnuDescrizioneI", false}, {"MnuAgendaI", false},
          {"MnuProg_1", false}, {"MnuProg_2", true}, {"MnuProg_3", true}, {"MnuProg_4", false}, {"MnuProg_7", false},
          {"MnuProg_9", false}, {"MnuProg_10", false}, {"MnuProgAttivatori_1", true}, {"MnuProgAttivatori_2", false},
          {"MnuProgModem_1", false}, {"MnuProgModem_2", true}, {"MnuProgModem_3", false},
          {"MnuProgModem_6", true}}},
        {famPask, "Pasq", true,
         {{"MnuProg_1", true}, {"MnuProg_7", true}, {"MnuProg_10", true}, {"MnuProg_9", true}, {"MnuProg_2", true},
          {"MnuProgAttivatori_1", true}, {"MnuProgAttivatori_2", true}}},
        {famLirnu, "Lirne", true, {{"MnuProgModem_3", false}, {"MnuProg_4", true}, {"MnuProgAttivatori_3", false}}},
        {famLirnu, "Tuvio", true, {{"MnuProgModem_3", true}, {"MnuProgAttivatori_3", true}, {"MnuProg_9", true}}},
        {famLirnu, "Tuvio", false, {{"MnuProg_3", false}, {"MnuProg_6", false}, {"MnuProg_9", true}}},
        {famDorvo, "Dorvmini", false, {{"MnuProg_3", true}, {"MnuProg_4", false}, {"MnuProg_10", false}}},
        {famDorvo, "Dorvmini", true, {{"MnuProg_8", true}, {"MnuProgRemoto_3", false}}},
        {famKest, "Kest", false, {{"MnuProg_1", false}, {"MnuProg_3", true}, {"MnuProgModem_1", false}}},
    };
    for (const Caso& c : casi) {
        Selezione().intFamiglia = c.famiglia;
        Selezione().strTipoCentrale = c.modello;
        Operatori().booInstallatore = c.installatore;
        FrmProvaImp f;
        Etichette_MenuImpianto(&f);
        // Run before for the other grade, and again while a transfer disables the window: what those runs or
        // the window's state left does not stay.
        Operatori().booInstallatore = !c.installatore;
        // This run leaves the states of the opposite grade behind, so the later runs must set
        // entries both on and off, not just disable some.
        Abilita_MenuImpianto(&f);
        Operatori().booInstallatore = c.installatore;
        f.setEnabled(false);
        Abilita_MenuImpianto(&f);
        f.setEnabled(true);
        Abilita_MenuImpianto(&f);  // the same inputs always give the same states
        for (const auto& [nome, atteso] : c.abilitati)
            EXPECT_EQ(Voce(&f, nome)->isEnabled(), atteso) << c.modello.toStdString() << " " << c.installatore << " "
                                                           << nome.toStdString();
    }
}

// Only Etichette_MenuImpianto runs here, without Abilita_MenuImpianto, so the missing installer's
// grade has no effect on the entries.
TEST_F(Menus, WithoutGradeGatingTheMenusStayEnabledAndAddedEntriesReachTheirWindows)
{
    CreaArchivi();
    Selezione().intFamiglia = famDorvo;
    Selezione().strTipoCentrale = "Dorvmaxim";
    Operatori().booInstallatore = false;
    Registra_Finestra("FrmProvaImp", [] { return new FrmProvaImp; });
    // The target of MnuProg_8 has to be registered, or the change of window would be refused and
    // the current one would stay.
    Registra_Finestra("FrmZoneAnd", [] { return new FrmProvaImp; });
    auto* f = static_cast<FrmProvaImp*>(Mostra_Form("FrmProvaImp"));
    Etichette_MenuImpianto(f);
    EXPECT_TRUE(Voce(f, "MnuProg_1")->isEnabled()) << "a status window does not gate by grade";
    Voce(f, "MnuProg_8")->trigger();
    // The event loop must run before the check, so that the change of window is complete. The
    // window left then shows up as the previous one.
    Elabora();
    EXPECT_EQ(frmPrecedente(), "FrmProvaImp");

    // The target depends on family, model and index together: index 9 gives FrmProgOr on Dorvmini,
    // FrmProgOrCatene on Tuvio and an empty name on Lirni, which has no window there.
    EXPECT_EQ(Finestra_MnuProg(famDorvo, "Dorvmini", 9), "FrmProgOr");
    EXPECT_EQ(Finestra_MnuProg(famLirnu, "Lirni", 9), "");
    EXPECT_EQ(Finestra_MnuProg(famLirnu, "Tuvio", 9), "FrmProgOrCatene");
    EXPECT_EQ(Finestra_MnuProg(famPasq, "Pasq", 5), "FrmSicurezzaPask");
    EXPECT_EQ(Finestra_MnuProg(famKest, "Kest", 5), "");
}

TEST_F(Menus, AGatedWindowRefusesWhatItDisabled)
{
    CreaArchivi();
    Selezione().intFamiglia = famDorvo;
    Selezione().strTipoCentrale = "Dorvmaxim";
    Operatori().booInstallatore = false;
    Registra_Finestra("FrmProvaImp", [] { return new FrmProvaImp; });
    // With the target registered, a road the handler let through would really open it. Otherwise
    // the window could stay in place merely because its target is unknown, and the test would
    // prove nothing.
    Registra_Finestra("FrmProgOr", [] { return new FrmProvaImp; });
    auto* f = static_cast<FrmProvaImp*>(Mostra_Form("FrmProvaImp"));
    Etichette_MenuImpianto(f);
    // This call makes the window a gated one; the labels alone would leave the entry enabled, as
    // in the test before.
    Abilita_MenuImpianto(f);
    QAction* a = Voce(f, "MnuProg_9");
    ASSERT_FALSE(a->isEnabled());
    a->setEnabled(true);  // whatever enabled it, the handler asks again
    // Qt ignores trigger() on a disabled action, so without enabling it first the handler would
    // not be reached at all.
    a->trigger();
    Elabora();
    // Checked after the event loop has run, when a pending change of window would have taken
    // effect. The pointer is compared, since a new window of the same class would look alike.
    EXPECT_EQ(Finestra_Attiva(), f);
}
