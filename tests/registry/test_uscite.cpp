// Every road out of every window that edits, as the operator takes it: with text typed and not saved he is
// asked once whether to leave without saving; No keeps the window and what was typed, Yes leaves and stores
// nothing; after a Save nothing is asked. An alarm that takes the screen keeps the typing for the way back.
// Each window is opened as the navigation opens it, its box typed into through the keyboard, or its records
// changed with the mouse where the window edits by clicks.

#include "Ambiente.h"

#include "alarms/BIG_AL.h"
#include "common/Dizionario.h"
#include "link/FrmPass.h"
#include "link/MessaggioAllarme.h"
#include "link/Notizie.h"
#include "operators/Operatori.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Manutenzione.h"
#include "shell/Navigazione.h"
#include "shell/StatoLogin.h"
#include "shell/TestiShell.h"
#include "storage/Percorsi.h"
#include "support/Elenchi.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

// A namespace of its own: the folder's tests are compiled together.
namespace prova_uscite {

constexpr int kClienteUscite = 7;
const QDate kOggi(2026, 3, 10);

// A window that edits: how the navigation reaches it, the box the operator types into and what brings that
// box on show, its exit and its Save, and an entry of its own menus that leads away.
struct Editore {
    const char* finestra;
    const char* modello;
    const char* voce;  // the card's entry that opens it ("" the card itself, "FrmOper" the operators' list)
    const char* casella;
    const char* uscita;   // "": the exit asks the window's own save question first (the wireless pages')
    const char* altrove;  // a menu entry of the window to another window
    std::function<void(QWidget*)> prepara = {};
    // After typing: what the operator may do before leaving (another record shown in the same box).
    std::function<void(QWidget*)> dopo = {};
    // What the installation holds besides its model's template (the nodes a bus window lists).
    std::vector<const char*> sql = {};
    const char* salva = "CmdSalva";
    // A window whose records are changed with the mouse (`casella` names the control clicked): the clicks
    // of one edit, and what the window then shows of it.
    std::function<void(QWidget*)> clic = {};
    std::function<QString(QWidget*)> mostrato = {};
    // The pick list the clicked label opens, which a level that cannot save finds disabled ("" none).
    const char* lista = "";
};

template <class W>
W* Figlio(QWidget* f, const char* nome)
{
    auto* w = f->findChild<W*>(QLatin1String(nome));
    EXPECT_TRUE(w) << nome;
    return w;
}
void Clic(QWidget* f, const char* nome) { QTest::mouseClick(Figlio<QAbstractButton>(f, nome), Qt::LeftButton); }
// A grid's row clicked, on its page.
void Pagina_Di(QWidget* f, QWidget* w);
void Riga(QWidget* f, const char* griglia, int r)
{
    auto* g = Figlio<QTableWidget>(f, griglia);
    ASSERT_TRUE(g && g->rowCount() > r && g->item(r, 0)) << griglia;
    Pagina_Di(f, g);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, 0)).center());
}
// An entry of a pick list chosen by its text.
void Scegli(QWidget* f, const char* lista, const char* voce)
{
    auto* l = Figlio<QListWidget>(f, lista);
    ASSERT_TRUE(l);
    const auto trovate = l->findItems(QLatin1String(voce), Qt::MatchStartsWith);
    ASSERT_FALSE(trovate.isEmpty()) << lista << " " << voce;
    l->setCurrentItem(trovate.first());
    emit l->itemClicked(trovate.first());
}
// The second operator of the operators' list opened, as a click on his row opens him.
void Riga_Elenco(QWidget* elenco)
{
    auto* g = Figlio<QAbstractItemView>(elenco, "GridOper");
    ASSERT_TRUE(g && g->model()->rowCount() > 1);
    testsupport::Clicca(g, 1, 1);
}
// The page that holds `w` brought up on its tab bar.
void Pagina_Di(QWidget* f, QWidget* w)
{
    for (auto* schede : f->findChildren<QTabWidget*>())
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(w) && schede->currentIndex() != i)
                QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
}

// A check box clicked on its square.
void Clic_Casella(QWidget* f, const char* nome)
{
    auto* c = Figlio<QCheckBox>(f, nome);
    ASSERT_TRUE(c);
    Pagina_Di(f, c);
    QStyleOptionButton o;
    o.initFrom(c);
    QTest::mouseClick(c, Qt::LeftButton, {}, c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c).center());
}
// Of two option buttons, the one not chosen clicked; what is shown: whether the first is chosen.
std::function<void(QWidget*)> Cambia_Opzione(const char* a, const char* b)
{
    return [a, b](QWidget* f) {
        auto* primo = Figlio<QAbstractButton>(f, a);
        ASSERT_TRUE(primo);
        Pagina_Di(f, primo);
        Clic(f, primo->isChecked() ? b : a);
    };
}
std::function<QString(QWidget*)> Spuntato(const char* nome)
{
    return [nome](QWidget* f) { return QString::number(Figlio<QAbstractButton>(f, nome)->isChecked()); };
}

// A choice box set to its next entry (the one before, from the last) through the keyboard.
void Altra_Voce(QWidget* f, const char* nome)
{
    auto* c = Figlio<QComboBox>(f, nome);
    ASSERT_TRUE(c && c->count() > 1);
    Pagina_Di(f, c);
    c->setFocus();
    QTest::keyClick(c, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
}

// Of a pick list, the first entry that differs from what `etichetta` shows clicked with the mouse.
void Altro_Valore(QWidget* f, const char* lista, const char* etichetta)
{
    auto* l = Figlio<QListWidget>(f, lista);
    auto* e = Figlio<QLabel>(f, etichetta);
    ASSERT_TRUE(l && e && l->isVisible());
    for (int r = 0; r < l->count(); ++r)
        if (l->item(r)->text().trimmed() != e->text().trimmed()) {
            l->scrollToItem(l->item(r));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(r)).center());
            return;
        }
    ADD_FAILURE() << lista << " holds no other value";
}

// A label clicked as the mouse clicks it.
void Clic_Etichetta(QWidget* f, const char* nome)
{
    auto* l = Figlio<QLabel>(f, nome);
    ASSERT_TRUE(l);
    Pagina_Di(f, l);
    QTest::mouseClick(l, Qt::LeftButton);
}
// The label clicked, and of the list it opens the first entry other than what it shows.
std::function<void(QWidget*)> Scelta_Lista(const char* etichetta, const char* lista)
{
    return [etichetta, lista](QWidget* f) {
        Clic_Etichetta(f, etichetta);
        Altro_Valore(f, lista, etichetta);
    };
}
std::function<QString(QWidget*)> Testo_Etichetta(const char* etichetta)
{
    return [etichetta](QWidget* f) { return Figlio<QLabel>(f, etichetta)->text(); };
}

// The communicator's numbers page, number 1 picked as the operator picks the number to change.
void Numero_Uno(QWidget* f)
{
    auto* primo = Figlio<QLabel>(f, "LblTelSG_0");
    ASSERT_TRUE(primo);
    Pagina_Di(f, primo);
    QTest::mouseClick(primo, Qt::LeftButton);
}

// A Dorvo concentrator with two zones on line 1, and the wireless input device 03 with two inputs.
const std::vector<const char*> kConcentratore = {
    "INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (1, 0, 2, 0, '1.0')",
    "INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Stato_Compl, Stato_Aus, Codici, Descrizione) "
    "VALUES (1, 0, 1, 1, 1, 1, 0, 255, 'Z1'), (1, 0, 2, 1, 1, 1, 0, 255, 'Z2')"};
const std::vector<const char*> kDispositivoPask = {
    "INSERT INTO Nodo_IO (Seriale, Nodo, DevSlot, DevClass, DevType, Versione, DevCode, DevDesc, InpNum, OutNum, "
    "ContAcc, StatoIO, StatoIO1, StatoIO2) VALUES (1, 3, 3, 2, 1, '1.0', '', 'Sensore', 2, 0, 0, 0, 0, 0)",
    "INSERT INTO Zone (Seriale, Nodo, DevSlot, DevClass, DevType, InpIndex, InpType, InpCode, InpDesc, Settori, InpProg, "
    "AuxType, AuxParam, Gong, Pulse, NOC, WorkSwitch, Working, InpIsOn, AlarmIsOn, AlarmWasOn, TamperIsOn, TamperWasOn, "
    "Codici, Note) VALUES (1, 3, 3, 2, 1, 1, 1, 'IR03', 'Porta', '010000000', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255, ''), "
    "(1, 3, 3, 2, 1, 2, 1, 'IR03', 'Retro', '010000000', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255, '')"};

// Zones of one class on line 1, which an AND group pairs; inserters 100 and 101 on line 1 of eight sectors.
const std::vector<const char*> kZoneClasse = {
    "INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori) VALUES (1, 3, 7, 7, 1), (1, 4, 8, 8, 1)"};
const std::vector<const char*> kInseritori = {
    "UPDATE Centrale SET Max_Settori = 8",
    "INSERT INTO Inseritori (Seriale, Nodo, Settori, Versione) VALUES (1, 24, 1, '2.1'), (1, 25, 6, '2.1')"};

const Editore kEditori[] = {
    {"FrmAnImpianto", "Kest", "", "TxtIndirizzo", "CmdAnnulla", "MnuDatiC"},
    {"FrmdatiC", "Kest", "MnuDatiC", "TxtCittaCliente", "CmdEsci", "MnuElenco"},
    {"FrmDatiO", "Kest", "FrmOper", "txtTelefono", "CmdAnnulla", "MnuImpiantiC"},
    {"FrmAgenda", "Kest", "MnuAgendaI", "TxtAnomalia", "CmdEsci", "MnuDatiC", [](QWidget* f) { Clic(f, "CmdNuovo"); }},
    {"FrmDescrImp", "Kest", "MnuDescrizioneI", "TxtArticolo", "CmdEsci", "MnuDatiC", [](QWidget* f) { Clic(f, "CmdNuovo"); }},
    {"FrmSchedaA", "Kest", "MnuSchedaA", "TxtNome", "CmdEsci", "MnuDatiC", [](QWidget* f) { Clic(f, "CmdNuovo"); }},
    // The descriptions: what was typed for one zone stays asked about once the boxes show another.
    {"FrmDescZone", "Kest", "MnuDescrizioneZ", "TxtNote", "CmdEsci", "MnuDatiC", [](QWidget* f) { Riga(f, "Grid1", 0); },
     [](QWidget* f) { Riga(f, "Grid1", 1); }},
    {"FrmDescOut", "Kest", "MnuDescrizioneU", "TxtNote", "CmdEsci", "MnuDatiC", [](QWidget* f) { Riga(f, "Grid1", 0); },
     [](QWidget* f) { Riga(f, "Grid1", 1); }},
    {"FrmSettori", "Dorvmaxim", "MnuProg_7", "TxtNomina_0", "CmdEsci", "MnuDatiC"},
    {"FrmAttivatori", "Kest", "MnuProgAttivatori_2", "TxtNomeU", "CmdAnnulla", "MnuDatiC",
     [](QWidget* f) { Riga(f, "GridKeyKest", 0); }, {}, {"UPDATE Chiavi SET Settore = 6 WHERE Indice = 3"}},
    {"FrmProgOr", "Dorvmaxim", "MnuProg_9", "TxtTipologia_0", "CmdEsci", "MnuDatiC"},
    {"FrmUnitaC", "Dorvmaxim", "MnuProgCentrale_1", "TxtNomeIng", "CmdEsci", "MnuDatiC",
     [](QWidget* f) { Riga(f, "GridIng", 0); }},
    {"FrmSeriale", "Dorvmaxim", "MnuSeriale1_3", "TxtNomeIng", "CmdEsci", "MnuDatiC",
     [](QWidget* f) {
         Clic(f, "PctConc");
         Scegli(f, "LstIndConc", "100");
         Riga(f, "GridIng", 0);
     },
     {}, kConcentratore},
    {"FrmUnitaCLirnu", "Lirni", "MnuProgCentrale_1", "TxtNomeIng", "CmdEsci", "MnuDatiC",
     [](QWidget* f) { Riga(f, "GridIng", 0); }},
    {"FrmSeriaLirnu", "Lirni", "MnuSeriale1_2", "TxtNomeIng", "CmdEsci", "MnuDatiC",
     [](QWidget* f) { Riga(f, "GridIng", 0); }, {}, {"UPDATE Zone SET Presente = 1 WHERE Indirizzo = '1'"}},
    {"FrmUnitaCPask", "Pask", "MnuProgCentrale_1", "TxtInpDesc", "", "MnuDatiC",
     [](QWidget* f) { Riga(f, "GridIng", 0); }},
    {"FrmClusterPask", "Pask", "MnuSeriale1_1", "TxtInpDesc", "", "MnuDatiC",
     [](QWidget* f) {
         Clic(f, "PctClsInpIdn");
         Scegli(f, "LstClsInpIdn", "03");
         Riga(f, "GridIng", 0);
     },
     {}, kDispositivoPask},
    {"FrmTelModem", "Kest", "MnuProgModem_1", "TxtNum_tel", "CmdAnnulla", "MnuDatiC", Numero_Uno},
    {"FrmTelModemDorvo", "Dorvmaxim", "MnuProgModem_1", "TxtNum_tel", "CmdAnnulla", "MnuDatiC", Numero_Uno},
    {"FrmTelModemLirnu", "Lirni", "MnuProgModem_1", "TxtNum_tel", "CmdAnnulla", "MnuDatiC", Numero_Uno},
    {"FrmTelModemPask", "Pask", "MnuProgModem_1", "TxtNum_tel", "CmdAnnulla", "MnuDatiC", Numero_Uno},
    // The communicators: the dialling chosen with its option buttons, the Pask network ticked.
    {.finestra = "FrmTelModem", .modello = "Kest", .voce = "MnuProgModem_1", .casella = "OptDTMF", .uscita = "CmdAnnulla",
     .altrove = "MnuDatiC", .clic = Cambia_Opzione("OptDTMF", "OptDecadica"), .mostrato = Spuntato("OptDTMF")},
    {.finestra = "FrmTelModemDorvo", .modello = "Dorvmaxim", .voce = "MnuProgModem_1", .casella = "OptDTMF",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC", .clic = Cambia_Opzione("OptDTMF", "OptDecadica"),
     .mostrato = Spuntato("OptDTMF")},
    {.finestra = "FrmTelModemLirnu", .modello = "Lirni", .voce = "MnuProgModem_1", .casella = "OptDTMF",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC", .clic = Cambia_Opzione("OptDTMF", "OptDecadica"),
     .mostrato = Spuntato("OptDTMF")},
    {.finestra = "FrmTelModemPask", .modello = "Pask", .voce = "MnuProgModem_1", .casella = "ChkNetPSTN",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC", .clic = [](QWidget* f) { Clic_Casella(f, "ChkNetPSTN"); },
     .mostrato = Spuntato("ChkNetPSTN")},
    {.finestra = "FrmTelModemPask", .modello = "Pask", .voce = "MnuProgModem_1", .casella = "CmbNetMode",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC", .clic = [](QWidget* f) { Altra_Voce(f, "CmbNetMode"); },
     .mostrato = [](QWidget* f) { return Figlio<QComboBox>(f, "CmbNetMode")->currentText(); }},
    // The communicators: a value picked from the list its label opens.
    {.finestra = "FrmTelModem", .modello = "Kest", .voce = "MnuProgModem_1", .casella = "LblReteT", .uscita = "CmdAnnulla",
     .altrove = "MnuDatiC", .clic = Scelta_Lista("LblReteT", "LstReteT"), .mostrato = Testo_Etichetta("LblReteT"),
     .lista = "LstReteT"},
    {.finestra = "FrmTelModemDorvo", .modello = "Dorvmaxim", .voce = "MnuProgModem_1", .casella = "LblTempoR",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC", .clic = Scelta_Lista("LblTempoR", "LstTempoR"),
     .mostrato = Testo_Etichetta("LblTempoR"), .lista = "LstTempoR"},
    {.finestra = "FrmTelModemLirnu", .modello = "Lirni", .voce = "MnuProgModem_1", .casella = "LblTempoR",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC", .clic = Scelta_Lista("LblTempoR", "LstTempoR"),
     .mostrato = Testo_Etichetta("LblTempoR"), .lista = "LstTempoR"},
    {.finestra = "FrmTelModemPask", .modello = "Pask", .voce = "MnuProgModem_1", .casella = "LblNetCountry",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC", .clic = Scelta_Lista("LblNetCountry", "LstNetCountry"),
     .mostrato = Testo_Etichetta("LblNetCountry"), .lista = "LstNetCountry"},
    // The wireless security: supervision ticked (the exit asks the window's own save question).
    {.finestra = "FrmSicurezzaPask", .modello = "Pask", .voce = "MnuProg_5", .casella = "ChkMonitorEnable", .uscita = "",
     .altrove = "MnuDatiC", .salva = "CmdSave", .clic = [](QWidget* f) { Clic_Casella(f, "ChkMonitorEnable"); },
     .mostrato = Spuntato("ChkMonitorEnable")},
    // The Kest central unit: zone 1 normally closed or open.
    {.finestra = "FrmCentrale", .modello = "Kest", .voce = "MnuProgCentrale_1", .casella = "OptNAZone_0",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC", .clic = Cambia_Opzione("OptNAZone_0", "OptNCZone_0"),
     .mostrato = Spuntato("OptNAZone_0")},
    // The times: sector 1's entry time picked.
    {.finestra = "FrmTempCicl", .modello = "Dorvmaxim", .voce = "MnuProg_6", .casella = "LblTempoSet_0",
     .uscita = "CmdAnnulla", .altrove = "MnuDatiC",
     .clic =
         [](QWidget* f) {
             Clic_Etichetta(f, "LblTempoSet_0");
             Altro_Valore(f, "LstTempi", "LblTempoSet_0");
         },
     .mostrato = [](QWidget* f) { return Figlio<QLabel>(f, "LblTempoSet_0")->text(); }},
    // The card: the ring-first option ticked.
    {.finestra = "FrmAnImpianto", .modello = "Kest", .voce = "", .casella = "ChkSaltoSG", .uscita = "CmdAnnulla",
     .altrove = "MnuDatiC", .clic = [](QWidget* f) { Clic_Casella(f, "ChkSaltoSG"); }, .mostrato = Spuntato("ChkSaltoSG")},
    // The time programmer: the count of technological groups confirmed.
    {.finestra = "FrmProgOr", .modello = "Dorvmaxim", .voce = "MnuProg_9", .casella = "LblNTecno", .uscita = "CmdEsci",
     .altrove = "MnuDatiC",
     .clic =
         [](QWidget* f) {
             Clic_Etichetta(f, "LblNTecno");
             auto* n = Figlio<QLineEdit>(f, "TxtNumG");
             ASSERT_TRUE(n && n->isVisible());
             n->setFocus();
             n->selectAll();
             QTest::keyClicks(n, Figlio<QLabel>(f, "LblNTecno")->text() == "5" ? "6" : "5");
             Clic(f, "CmdConferma");
         },
     .mostrato = [](QWidget* f) { return Figlio<QLabel>(f, "LblNTecno")->text(); }},
    // The time programmer: Easter ticked on its general page.
    {.finestra = "FrmProgOr", .modello = "Dorvmaxim", .voce = "MnuProg_9", .casella = "ChkAbilPasqua", .uscita = "CmdEsci",
     .altrove = "MnuDatiC", .clic = [](QWidget* f) { Clic_Casella(f, "ChkAbilPasqua"); },
     .mostrato = Spuntato("ChkAbilPasqua")},
    // The sectors: another mode chosen for sector 1.
    {.finestra = "FrmSettori", .modello = "Dorvmaxim", .voce = "MnuProg_7", .casella = "OptNoOn_0", .uscita = "CmdEsci",
     .altrove = "MnuDatiC", .clic = [](QWidget* f) { Clic(f, "OptNoOn_0"); },
     .mostrato = [](QWidget* f) { return QString::number(Figlio<QAbstractButton>(f, "OptNoOn_0")->isChecked()); }},
    // The central unit's zones: a sector of zone 1 ticked.
    {.finestra = "FrmUnitaC", .modello = "Dorvmaxim", .voce = "MnuProgCentrale_1", .casella = "ChkSetIng_1",
     .uscita = "CmdEsci", .altrove = "MnuDatiC", .prepara = [](QWidget* f) { Riga(f, "GridIng", 0); },
     .sql = {"UPDATE Centrale SET Max_Settori = 8"}, .clic = [](QWidget* f) { Clic_Casella(f, "ChkSetIng_1"); },
     .mostrato = [](QWidget* f) { return QString::number(Figlio<QAbstractButton>(f, "ChkSetIng_1")->isChecked()); }},
    // The AND groups: group 1 paired from a class.
    {.finestra = "FrmZoneAnd", .modello = "Dorvmaxim", .voce = "MnuProg_8", .casella = "LblAnd_0", .uscita = "CmdEsci",
     .altrove = "MnuDatiC", .sql = kZoneClasse,
     .clic =
         [](QWidget* f) {
             Clic_Etichetta(f, "LblAnd_0");
             Scegli(f, "LstAllarme", Leggi_Dizionario(628).trimmed().toLatin1().constData());
             Scegli(f, "LstAnd", "103-7");
             Clic_Etichetta(f, "LblAnd_1");
             Scegli(f, "LstAnd", "104-8");
         },
     .mostrato = [](QWidget* f) { return Figlio<QLabel>(f, "LblAnd_0")->text() + '/' + Figlio<QLabel>(f, "LblAnd_1")->text(); }},
    // The inserters: a sector of inserter 100 ticked.
    {.finestra = "FrmParzInse", .modello = "Dorvmaxim", .voce = "MnuProg_5", .casella = "ChkSectI_1", .uscita = "CmdAnnulla",
     .altrove = "MnuDatiC",
     .prepara =
         [](QWidget* f) {
             Clic(f, "CmdSeriale_1");
             Scegli(f, "LstIndI", "100");
         },
     .sql = kInseritori,
     .clic = [](QWidget* f) { Clic_Casella(f, "ChkSectI_1"); },
     .mostrato = [](QWidget* f) { return QString::number(Figlio<QAbstractButton>(f, "ChkSectI_1")->isChecked()); }},
};

// The boxes of the other windows store nothing: they filter a list, name a file or carry a command.
const struct {
    const char* finestra;
    QStringList caselle;
} kSenzaModifiche[] = {
    {"FrmAllarmi", {"TxtDataInit", "TxtDataEnd", "TxtOraInit", "TxtOraEnd", "txtdadata", "txtdaora", "txtadata", "txtaora"}},
    {"FrmEventi", {"TxtDataInit", "TxtOraInit", "TxtDataEnd", "TxtOraEnd"}},
    {"FrmSistema", {"TxtDataInit", "TxtDataEnd", "TxtOraInit", "TxtOraEnd", "txtBackup"}},
    {"FrmStatoLirnu", {"TxtClock_0", "TxtClock_1", "TxtClock_2", "TxtClock_3", "TxtClock_4", "TxtClock_5"}},
    // The numbers that choose the entity, group or day shown, and the entries a button of their own adds.
    {"FrmProgOr", {"TxtNEnteG", "TxtOraG", "TxtNGruppoG", "TxtNumTemp", "TxtDataTemp", "TxtEnteTemp", "TxtEnteCopia",
                   "TxtOraT", "TxtNGruppoT", "TxtNumEnte", "TxtOraC", "TxtNumGruppo", "TxtData_0", "TxtDataF_0",
                   "TxtData_1", "TxtDataF_1", "TxtNumG"}},
};

// The roads out of a window.
enum class Strada { Archivio, Allarmi, Uscita, Logo, Indietro, Chiusura, Altrove, Promemoria };
const struct {
    Strada strada;
    const char* nome;
} kStrade[] = {{Strada::Archivio, "Archives > Installations"},
               {Strada::Allarmi, "Archives > Alarms"},
               {Strada::Uscita, "Exit"},
               {Strada::Logo, "the logo"},
               {Strada::Indietro, "Back to the main window"},
               {Strada::Chiusura, "the title bar's close box"},
               {Strada::Altrove, "the window's menu to another window"},
               {Strada::Promemoria, "the maintenance reminder's pending visits"}};

class Uscite : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Senza_Disegno();
        FrmPass::saltaAggiornamentoPerTest(true);
        AggiungiCliente(kClienteUscite, QStringLiteral("Rossi"));
        AggiungiOperatore(12, QStringLiteral("Bruno"));
        Login_CodiceChiesto();
        Login_Accettato();
        Imposta_OggiPromemoria(kOggi);
        Avvia_Promemoria(kOggi);
        platform::db::Database(Percorso_Dati(kDbAnagraf))
            .execute("INSERT INTO Interventi (CodiceImp, ID_Operatore, DataIntervento) VALUES (1, -1, ?)", {kOggi});
    }
    void TearDown() override
    {
        if (BIG_AL::Aperta()) delete BIG_AL::Aperta();
        Chiudi_Finestre();
        Elabora();
        Imposta_OggiPromemoria(QDate());
        FrmPass::saltaAggiornamentoPerTest(false);
        AmbienteRegistro::TearDown();
    }

    // The window of `e` opened as the navigation opens it, its box on show.
    QWidget* Apri_Editore(const Editore& e)
    {
        const QString modello = QLatin1String(e.modello);
        Chiudi_Finestre();
        Elabora();
        if (!codici_.contains(modello)) {
            const int numero = 42 + int(codici_.size());
            AggiungiImpianto(numero, modello, kClienteUscite);
            codici_.insert(modello, QString::number(numero).rightJustified(8, '0'));
        }
        // Each case starts from the model's fresh database.
        QFile::remove(Percorso_Impianto(codici_[modello]));
        CreaDatabase(codici_[modello].toInt(), modello);
        if (!e.sql.empty()) {
            platform::db::Database db(Percorso_Impianto(codici_[modello]));
            for (const char* q : e.sql) db.execute(QLatin1String(q));
        }
        EXPECT_TRUE(Seleziona_Impianto(codici_[modello], modello, QStringLiteral("Rossi"), QString::number(kClienteUscite)));
        QWidget* f = nullptr;
        if (QLatin1String(e.voce) == QLatin1String("FrmOper")) {
            Apri(QStringLiteral("FrmOper"));
            Riga_Elenco(Finestra_Attiva());
        } else {
            QWidget* scheda = Apri(QStringLiteral("FrmAnImpianto"));
            if (*e.voce && scheda) Voce(scheda, QLatin1String(e.voce))->trigger();
        }
        Elabora();
        f = Finestra_Attiva();
        if (!f || f->objectName() != QLatin1String(e.finestra)) return nullptr;
        if (e.prepara) e.prepara(f);
        Elabora();
        if (auto* b = f->findChild<QWidget*>(QLatin1String(e.casella))) Pagina_Di(f, b);
        Elabora();
        Dialoghi_Mostrati().clear();
        return f;
    }
    static QLineEdit* Casella(QWidget* f, const Editore& e) { return f->findChild<QLineEdit*>(QLatin1String(e.casella)); }
    // The operator can edit there: the box on show takes typing, the control clicked is on show and enabled.
    static bool Modificabile(QWidget* f, const Editore& e)
    {
        if (!e.clic) {
            QLineEdit* b = Casella(f, e);
            return b && b->isVisible() && b->isEnabled() && !b->isReadOnly();
        }
        auto* w = f->findChild<QWidget*>(QLatin1String(e.casella));
        if (*e.lista)
            if (auto* l = f->findChild<QWidget*>(QLatin1String(e.lista)); !l || !l->isEnabled()) return false;
        return w && w->isVisible() && w->isEnabled();
    }
    // What the edit left on show: the box's text, or what the window shows of a click edit.
    static QString Mostrato(QWidget* f, const Editore& e) { return e.mostrato ? e.mostrato(f) : Casella(f, e)->text(); }
    // Typed through the keyboard into the box on show, or the window's click edit made.
    static void Digita(QWidget* f, const Editore& e)
    {
        if (e.clic) {
            ASSERT_TRUE(Modificabile(f, e)) << e.finestra << " " << e.casella;
            const QString prima = Mostrato(f, e);
            e.clic(f);
            ASSERT_NE(Mostrato(f, e), prima) << "the click changed the record";
            return;
        }
        QLineEdit* b = Casella(f, e);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled() && !b->isReadOnly()) << e.finestra << " " << e.casella;
        const QString prima = b->text();
        b->setFocus();
        b->selectAll();  // a fixed-width name is full: the typing replaces it
        QTest::keyClicks(b, QStringLiteral("A1"));  // a name box takes the letter, a number box the digit
        ASSERT_NE(b->text(), prima) << "the box took the typing";
    }
    // The road taken from the window on screen; `risposte` queues the answers to the window's own question.
    void Prendi(QWidget* f, const Editore& e, Strada s, const std::function<void()>& risposte = {})
    {
        // The reminder's dialog comes first: it is answered first.
        if (s == Strada::Promemoria) Accoda_Pulsante(QStringLiteral("FrmDataConf"), QStringLiteral("CmdVisualizza"));
        if (risposte) risposte();
        switch (s) {
        case Strada::Archivio: Voce(f, QStringLiteral("MnuImpianti"))->trigger(); break;
        case Strada::Allarmi: Voce(f, QStringLiteral("MnuAllarmi"))->trigger(); break;
        case Strada::Uscita: Clic(f, e.uscita); break;
        case Strada::Logo: QTest::mouseClick(static_cast<Finestra*>(f)->Image1, Qt::LeftButton); break;
        case Strada::Indietro: Voce(f, QStringLiteral("MnuIndietro"))->trigger(); break;
        case Strada::Chiusura: f->close(); break;
        case Strada::Altrove: Voce(f, QLatin1String(e.altrove))->trigger(); break;
        case Strada::Promemoria:
            Avvia_Promemoria(kOggi);
            Imposta_MinutiPromemoria(0);
            TmrInterv_Timer();
            break;
        }
        Elabora();
    }
    // The databases, byte for byte.
    QByteArray Impronta() const
    {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const QString& codice : codici_) {
            QFile file(Percorso_Impianto(codice));
            if (file.open(QIODevice::ReadOnly)) h.addData(file.readAll());
        }
        QFile anagrafe(Percorso_Dati(kDbAnagraf));
        if (anagrafe.open(QIODevice::ReadOnly)) h.addData(anagrafe.readAll());
        return h.result();
    }
    // An alarm call of the window's installation takes the screen to the alarm archive.
    void Allarme(const Editore& e)
    {
        AllarmiChiamata chiamata;
        chiamata.codiceImp = codici_.value(QLatin1String(e.modello));
        chiamata.memorizzati = chiamata.manuali = 1;
        chiamata.ricevuti = true;
        chiamata.testoManuale = QStringLiteral("BURGLARY");
        emit Notizie_Linea().messaggioAllarme(chiamata.codiceImp);
        emit Notizie_Linea().allarmiMemorizzati(chiamata);
        Elabora();
        if (BIG_AL::Aperta()) delete BIG_AL::Aperta();
    }
    // The question's answer queued: its lines go to `domanda`; `schermata` names a picture of it over its
    // window (Foto).
    static void Rispondi(const char* tasto, QString& domanda, const QString& schermata = {})
    {
        RispostaDialogo r;
        r.dialogo = QStringLiteral("FrmMsgBox");
        r.pulsante = QLatin1String(tasto);
        r.prima = [&domanda, schermata](QDialog& d) {
            if (!schermata.isEmpty()) Foto(&d, schermata);
            for (auto* l : d.findChildren<QLabel*>()) domanda += l->text() + QLatin1Char('|');
        };
        Accoda_Risposta(std::move(r));
    }

    QMap<QString, QString> codici_;
};

// Each window that edits, left by each road with typed text not saved: asked once, No stays with the typing,
// Yes leaves and nothing is stored.
TEST_F(Uscite, EveryRoadOutOfAWindowThatEditsAsksBeforeTypingIsDropped)
{
    for (const Editore& e : kEditori) {
        for (const auto& s : kStrade) {
            if (s.strada == Strada::Altrove && !*e.altrove) continue;
            if ((s.strada == Strada::Uscita || s.strada == Strada::Chiusura) && !*e.uscita) continue;
            SCOPED_TRACE(std::string(e.finestra) + "/" + e.modello + " by " + s.nome);
            QPointer<QWidget> f = Apri_Editore(e);
            ASSERT_TRUE(f);
            Digita(f, e);
            if (e.dopo) e.dopo(f);
            const QString digitato = Mostrato(f, e);
            const QByteArray prima = Impronta();

            QString domanda;
            const QString foto = s.strada == Strada::Uscita ? QStringLiteral("uscita-") + QLatin1String(e.finestra) : QString();
            Prendi(f, e, s.strada, [&] { Rispondi("Command2", domanda, foto); });  // No
            EXPECT_EQ(Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox")), 1) << Dialoghi_Mostrati().join(' ').toStdString();
            EXPECT_TRUE(domanda.contains(Leggi_Dizionario(1054))) << domanda.toStdString();
            if (Finestra_Attiva() != f.data()) {
                ADD_FAILURE() << "No keeps the window, not " << Nome_FinestraAttiva().toStdString();
                Svuota_Risposte();
                continue;
            }
            EXPECT_EQ(Mostrato(f, e), digitato) << "and what was typed";

            Dialoghi_Mostrati().clear();
            domanda.clear();
            Prendi(f, e, s.strada, [&] { Rispondi("Command1", domanda); });  // Yes, leave without saving
            EXPECT_EQ(Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox")), 1);
            EXPECT_TRUE(!f || Finestra_Scaricata(f)) << "Yes leaves, on " << Nome_FinestraAttiva().toStdString();
            EXPECT_EQ(Impronta(), prima) << "nothing stored";
            Svuota_Risposte();
        }
    }
}

// At every level whose operator can type into the box and press Save, leaving asks: No keeps the typing.
TEST_F(Uscite, EveryLevelThatCanTypeAndSaveIsAskedBeforeTheTypingIsDropped)
{
    int chiesti = 0;
    for (int livello = 1; livello <= 6; ++livello) {
        for (const Editore& e : kEditori) {
            SCOPED_TRACE(std::string(e.finestra) + "/" + e.modello + " at level " + std::to_string(livello));
            Accedi(livello, QStringLiteral("Anna"), QStringList(codici_.values()));
            QPointer<QWidget> f = Apri_Editore(e);
            if (!f) continue;  // not a window of this level
            auto* salva = f->findChild<QWidget*>(QLatin1String(e.salva));
            if (!Modificabile(f, e) || !salva || !salva->isEnabled()) continue;
            Digita(f, e);
            if (e.dopo) e.dopo(f);
            const QString digitato = Mostrato(f, e);
            QString domanda;
            Prendi(f, e, Strada::Logo, [&] { Rispondi("Command2", domanda); });
            EXPECT_TRUE(domanda.contains(Leggi_Dizionario(1054))) << domanda.toStdString();
            ASSERT_EQ(Finestra_Attiva(), f.data());
            EXPECT_EQ(Mostrato(f, e), digitato);
            ++chiesti;
            Svuota_Risposte();
        }
    }
    EXPECT_GE(chiesti, int(std::size(kEditori)));
}

// At a level whose Save is off what was typed cannot be stored: no road offers to save it or asks about it,
// the window's own, and the road that leaves the alarm archive it waits behind (no button is pressed there
// that the operator could not press).
TEST_F(Uscite, AtALevelWhoseSaveIsOffNoRoadOffersToSave)
{
    int provati = 0;
    for (int livello = 1; livello <= 6; ++livello) {
        for (const Editore& e : kEditori) {
            SCOPED_TRACE(std::string(e.finestra) + "/" + e.modello + " at level " + std::to_string(livello));
            Accedi(livello, QStringLiteral("Anna"), QStringList(codici_.values()));
            QPointer<QWidget> f = Apri_Editore(e);
            if (!f) continue;
            auto* salva = f->findChild<QWidget*>(QLatin1String(e.salva));
            if (!Modificabile(f, e) || !salva || salva->isEnabled()) continue;
            Digita(f, e);
            if (e.dopo) e.dopo(f);
            const QByteArray prima = Impronta();
            Prendi(f, e, Strada::Logo);
            EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
            EXPECT_TRUE(!f || Finestra_Scaricata(f)) << "left, on " << Nome_FinestraAttiva().toStdString();
            EXPECT_EQ(Impronta(), prima) << "nothing stored";

            f = Apri_Editore(e);
            ASSERT_TRUE(f);
            Digita(f, e);
            if (e.dopo) e.dopo(f);
            Allarme(e);
            ASSERT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
            const QByteArray dopoAllarme = Impronta();
            Dialoghi_Mostrati().clear();
            Voce(Finestra_Attiva(), QStringLiteral("MnuIndietro"))->trigger();
            Elabora();
            EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
            EXPECT_EQ(Nome_FinestraAttiva(), "FrmMain");
            EXPECT_TRUE(!f || Finestra_Scaricata(f)) << "dropped";
            EXPECT_EQ(Impronta(), dopoAllarme) << "nothing stored";
            ++provati;
            Svuota_Risposte();
        }
    }
    EXPECT_GE(provati, 1);
}

// The question's No has the focus and answers Return: a slip of the key keeps the typing.
TEST_F(Uscite, AReturnOnTheQuestionKeepsTheTyping)
{
    for (const Editore& e : kEditori) {
        SCOPED_TRACE(std::string(e.finestra) + "/" + e.modello);
        QPointer<QWidget> f = Apri_Editore(e);
        ASSERT_TRUE(f);
        Digita(f, e);
        const QString digitato = Mostrato(f, e);
        RispostaDialogo r;
        r.dialogo = QStringLiteral("FrmMsgBox");
        r.prima = [](QDialog& d) {
            d.show();
            auto* no = d.findChild<QPushButton*>(QStringLiteral("Command2"));
            ASSERT_TRUE(no);
            EXPECT_TRUE(no->isDefault());
            EXPECT_EQ(d.focusWidget(), no);
            QTest::keyClick(&d, Qt::Key_Return);
        };
        Accoda_Risposta(std::move(r));
        Prendi(f, e, Strada::Archivio);
        ASSERT_EQ(Finestra_Attiva(), f.data()) << "Return keeps the window";
        EXPECT_EQ(Mostrato(f, e), digitato);
        Svuota_Risposte();
    }
}

// What a Save stored is not asked about; nor is a window left untouched.
TEST_F(Uscite, NothingIsAskedOnceTheTypingIsSavedOrWhenNothingWasTyped)
{
    for (const Editore& e : kEditori) {
        SCOPED_TRACE(std::string(e.finestra) + "/" + e.modello);
        QPointer<QWidget> f = Apri_Editore(e);
        ASSERT_TRUE(f);
        Prendi(f, e, Strada::Archivio);
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << "untouched: " << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");

        f = Apri_Editore(e);
        ASSERT_TRUE(f);
        Digita(f, e);
        if (e.dopo) e.dopo(f);
        const QByteArray prima = Impronta();
        Clic(f, e.salva);
        Elabora();
        EXPECT_NE(Impronta(), prima) << "saved: " << Messaggio().toStdString();
        Dialoghi_Mostrati().clear();
        Prendi(f, e, Strada::Archivio);
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << "saved: " << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");
        Svuota_Risposte();
    }
}

// A click that leaves the window's records as they were (the option already chosen, the entry already shown
// chosen again) is no edit: leaving asks nothing.
TEST_F(Uscite, AClickThatChangesNothingAsksNothing)
{
    for (const Editore& e : kEditori) {
        if (e.finestra != std::string("FrmTelModem") || !e.clic) continue;
        QPointer<QWidget> f = Apri_Editore(e);
        ASSERT_TRUE(f);
        auto* dtmf = Figlio<QAbstractButton>(f, "OptDTMF");
        Clic(f, dtmf->isChecked() ? "OptDTMF" : "OptDecadica");
        Prendi(f, e, Strada::Archivio);
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");
    }
    for (const Editore& e : kEditori) {
        if (e.casella != std::string("CmbNetMode")) continue;
        QPointer<QWidget> f = Apri_Editore(e);
        ASSERT_TRUE(f);
        auto* c = Figlio<QComboBox>(f, "CmbNetMode");
        QTest::mouseClick(c, Qt::LeftButton);  // the list opens on the entry shown
        auto* vista = c->view();
        ASSERT_TRUE(vista->isVisible());
        QTest::keyClick(vista, Qt::Key_Return);  // and that entry is chosen
        Elabora();
        Prendi(f, e, Strada::Archivio);
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");
    }
    // The value a communicator's label shows picked again from its list.
    for (const Editore& e : kEditori) {
        if (e.finestra != std::string("FrmTelModemDorvo") || !*e.lista) continue;
        QPointer<QWidget> f = Apri_Editore(e);
        ASSERT_TRUE(f);
        Clic_Etichetta(f, e.casella);
        auto* l = Figlio<QListWidget>(f, e.lista);
        QListWidgetItem* stessa = nullptr;
        for (int r = 0; r < l->count(); ++r)
            if (l->item(r)->text().trimmed() == Figlio<QLabel>(f, e.casella)->text().trimmed()) stessa = l->item(r);
        ASSERT_TRUE(stessa);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(stessa).center());
        Prendi(f, e, Strada::Archivio);
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");
    }
    // The times window shows another kind of time: its records are as they were read.
    for (const Editore& e : kEditori) {
        if (e.finestra != std::string("FrmTempCicl")) continue;
        QPointer<QWidget> f = Apri_Editore(e);
        ASSERT_TRUE(f);
        const QString prima = Figlio<QComboBox>(f, "CmbTempi")->currentText();
        Altra_Voce(f, "CmbTempi");
        ASSERT_NE(Figlio<QComboBox>(f, "CmbTempi")->currentText(), prima);
        Prendi(f, e, Strada::Archivio);
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty()) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");
    }
}

// An alarm that takes the operator to the archive keeps the typing: the archive's logo brings the window back
// as it was left, and leaving it then still asks.
TEST_F(Uscite, AnAlarmKeepsTheTypingForTheWayBack)
{
    for (const Editore& e : kEditori) {
        SCOPED_TRACE(std::string(e.finestra) + "/" + e.modello);
        QPointer<QWidget> f = Apri_Editore(e);
        ASSERT_TRUE(f);
        Digita(f, e);
        if (e.dopo) e.dopo(f);
        const QString digitato = Mostrato(f, e);
        Allarme(e);
        ASSERT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
        QTest::mouseClick(static_cast<Finestra*>(Finestra_Attiva())->Image1, Qt::LeftButton);
        Elabora();
        ASSERT_EQ(Finestra_Attiva(), f.data()) << "the window comes back";
        EXPECT_EQ(Mostrato(f, e), digitato);
        QString domanda;
        Prendi(f, e, Strada::Archivio, [&] { Rispondi("Command2", domanda); });
        EXPECT_TRUE(domanda.contains(Leggi_Dizionario(1054))) << domanda.toStdString();
        EXPECT_EQ(Finestra_Attiva(), f.data());
        Svuota_Risposte();
    }
}

// An edit kept behind the alarm archive, the archive left by another road: the question offers to save it,
// and its first answer brings the window back, stores the edit with the window's Save and goes on.
TEST_F(Uscite, LeavingTheArchiveSavesTheEditBehindIt)
{
    for (const Editore& e : kEditori) {
        SCOPED_TRACE(std::string(e.finestra) + "/" + e.modello + " " + e.casella);
        QPointer<QWidget> f = Apri_Editore(e);
        ASSERT_TRUE(f);
        Digita(f, e);
        if (e.dopo) e.dopo(f);
        Allarme(e);
        ASSERT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
        const QByteArray prima = Impronta();
        Dialoghi_Mostrati().clear();
        QString domanda;
        Rispondi("Command1", domanda);
        Voce(Finestra_Attiva(), QStringLiteral("MnuIndietro"))->trigger();
        Elabora();
        EXPECT_TRUE(domanda.contains(Leggi_Dizionario(testiShell::kDigitatoInAttesa)) ||
                    domanda.contains(Leggi_Dizionario(84)))
            << domanda.toStdString();
        EXPECT_EQ(Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox")), 1) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmMain") << Messaggio().toStdString();
        EXPECT_NE(Impronta(), prima) << "stored";
        Svuota_Risposte();
    }
}

// The table holds every registered window that declares a box it stores; every other box of a window is one
// that stores nothing, named as such.
TEST_F(Uscite, EveryWindowWithABoxThatStoresIsInTheTable)
{
    QStringList editori;
    for (const Editore& e : kEditori)
        if (!e.clic) editori << QLatin1String(e.finestra);
    EXPECT_TRUE(Finestra_Registrata(QStringLiteral("FrmAnImpianto")));
    const QStringList modelli{"Kest", "Dorvmaxim", "Lirni", "Pask", "Tuvio"};
    QStringList nomi;
    for (const QString& n : Finestre_Programmazione()) nomi << n;
    for (const char* n : {"FrmdatiC", "FrmDatiO", "FrmAgenda", "FrmDescrImp", "FrmSchedaA", "FrmAllarmi", "FrmEventi",
                          "FrmSistema", "FrmClienti", "FrmArcImp", "FrmOper", "FrmImpOper", "FrmImpianto", "FrmConfig"})
        if (!nomi.contains(QLatin1String(n))) nomi << QLatin1String(n);
    for (const QString& modello : modelli) {
        const int n = 60 + int(modelli.indexOf(modello));
        AggiungiImpianto(n, modello, kClienteUscite);
        CreaDatabase(n, modello);
        for (const QString& nome : nomi) {
            SCOPED_TRACE((nome + QLatin1Char('/') + modello).toStdString());
            Chiudi_Finestre();
            Elabora();
            EXPECT_TRUE(Seleziona_Impianto(QString::number(n).rightJustified(8, '0'), modello, QStringLiteral("Rossi"),
                                           QString::number(kClienteUscite)));
            QWidget* f = Apri(nome);
            Elabora();
            ASSERT_TRUE(f);
            QStringList libere;
            bool dichiarate = false;
            for (QLineEdit* b : f->findChildren<QLineEdit*>()) {
                if (b->isReadOnly() || qobject_cast<QComboBox*>(b->parentWidget())) continue;
                if (Modifica_Dichiarata(b)) dichiarate = true;
                else libere << b->objectName();
            }
            for (QPlainTextEdit* b : f->findChildren<QPlainTextEdit*>())
                if (!b->isReadOnly() && Modifica_Dichiarata(b)) dichiarate = true;
            EXPECT_EQ(dichiarate, editori.contains(nome)) << "a window that stores typing has its rows";
            QStringList note;
            for (const auto& s : kSenzaModifiche)
                if (nome == QLatin1String(s.finestra)) note = s.caselle;
            for (const QString& b : libere) EXPECT_TRUE(note.contains(b)) << b.toStdString() << " stores nothing?";
            Dialoghi_SenzaRisposta().clear();
        }
    }
}

}  // namespace prova_uscite
