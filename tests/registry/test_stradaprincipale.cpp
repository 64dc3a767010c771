// The main road of a new user, through the controls as a person uses them: the first start (language, first
// operator code, log-in), the installation list, New, the wizard (a new customer the first time), the card
// saved, the installation listed with its database made; for every panel model. Every window and dialog on the
// way is checked for blank captions and for lists that open empty.
#include "Ambiente.h"

#include "app/Avvio.h"
#include "archive/FrmSistema.h"
#include "archive/SfogliaCartelle.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/StatiCondivisi.h"
#include "families/kest/windows/FrmStatoIm.h"
#include "link/FrmPass.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "programming/FrmAttivatori.h"
#include "programming/FrmDescrizioni.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/FrmArcImp.h"
#include "registry/FrmClienti.h"
#include "registry/FrmCodici.h"
#include "registry/FrmdatiC.h"
#include "registry/NuovoImpianto.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMain.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/Elenchi.h"
#include "support/LineaInterna.h"
#include "support/PanelSimulator.h"
#include "support/PtyPair.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

const QString kCodiceOperatore = QStringLiteral("246810");
const QString kCliente = QStringLiteral("Bianchi Impianti");

void Menu_Vuoti(QMenu* m, const QString& percorso, QStringList& vuote)
{
    for (QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString nome = percorso + "/" + (a->objectName().isEmpty() ? QStringLiteral("?") : a->objectName());
        if (a->text().trimmed().isEmpty()) vuote << nome;
        if (a->menu()) Menu_Vuoti(a->menu(), nome, vuote);
    }
}

// The captions a user reads that are blank: the title, push buttons, caption labels (Label<n>; option and
// check boxes are captioned by them), tab titles, grid headings and the menus. The lines of the message box
// are its text, not captions: an empty line is no blank caption.
QStringList Didascalie_Vuote(QWidget* w)
{
    QStringList vuote;
    if (w->windowTitle().trimmed().isEmpty()) vuote << "window title";
    const auto visibile = [w](QWidget* c) { return c->isVisibleTo(w); };
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (visibile(b) && b->icon().isNull() && b->text().trimmed().isEmpty() && !b->objectName().isEmpty())
            vuote << b->objectName();
    static const QRegularExpression etichetta(QStringLiteral("^Label\\d+$"));
    if (w->objectName() != QLatin1String("FrmMsgBox"))
        for (QLabel* l : w->findChildren<QLabel*>())
            if (visibile(l) && etichetta.match(l->objectName()).hasMatch() && l->pixmap().isNull() &&
                l->text().trimmed().isEmpty())
                vuote << l->objectName();
    for (QTabWidget* t : w->findChildren<QTabWidget*>())
        for (int i = 0; visibile(t) && i < t->count(); ++i)
            if (t->isTabVisible(i) && t->tabText(i).trimmed().isEmpty()) vuote << t->objectName() + QStringLiteral(" tab %1").arg(i);
    for (QTableView* g : w->findChildren<QTableView*>()) {
        if (!visibile(g) || g->horizontalHeader()->isHidden() || !g->model()) continue;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c) && g->model()->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty())
                vuote << g->objectName() + QStringLiteral(" column %1").arg(c);
    }
    if (auto* f = qobject_cast<QMainWindow*>(w))
        for (QAction* a : f->menuBar()->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            if (a->text().trimmed().isEmpty()) vuote << "menu " + (a->menu() ? a->menu()->objectName() : a->objectName());
            if (a->menu()) Menu_Vuoti(a->menu(), a->menu()->objectName(), vuote);
        }
    return vuote;
}

bool Nella_Griglia(const QAbstractItemView* g, const QString& testo)
{
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (testsupport::Riga(g, r).contains(testo)) return true;
    return false;
}

// An entry picked from a list with the mouse: the list shows it and says it was activated.
void Scegli(QComboBox* lista, const QString& voce)
{
    const int i = lista->findText(voce);
    ASSERT_GE(i, 0) << voce.toStdString();
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}

}  // namespace

class StradaPrincipale : public testsupport::AmbienteApp {
protected:
    void SetUp() override
    {
        AmbienteApp::SetUp();
        ASSERT_TRUE(pty.isOpen());
        Elenco_Processi() = [] { return QStringList(); };
        Gestore_Termina() = [this] { ++terminazioni; };
        QFile ini(folder.settingsFile());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[setup]\r\nCommDevice=" + pty.slavePath().toLocal8Bit() + "\r\n");
    }
    void TearDown() override
    {
        AmbienteApp::TearDown();
        Rilascia_Istanza();
        Gestore_Termina() = nullptr;
        Elenco_Processi() = nullptr;
    }

    // Queues the answer of a dialog that first checks what the user sees in it.
    void Risposta(const QString& dialogo, const QString& pulsante, std::function<void(QDialog&)> prima = {})
    {
        RispostaDialogo r;
        r.dialogo = dialogo;
        r.pulsante = pulsante;
        r.prima = [dialogo, prima](QDialog& d) {
            EXPECT_EQ(Didascalie_Vuote(&d), QStringList()) << dialogo.toStdString();
            if (prima) prima(d);
        };
        Accoda_Risposta(std::move(r));
    }
    template <typename T>
    T* Attiva(const char* nome)
    {
        Elabora();
        auto* w = qobject_cast<T*>(Finestra_Attiva());
        EXPECT_NE(w, nullptr) << nome << " expected, " << Nome_FinestraAttiva().toStdString() << " on screen";
        if (w) {
            EXPECT_EQ(Didascalie_Vuote(w), QStringList()) << nome;
        }
        return w;
    }

    // The first start on an empty program folder, up to the main window with the first operator logged in.
    FrmMain* PrimoAvvio()
    {
        Risposta("FrmLingua", "Command1", [](QDialog& d) {
            // English: the entry whose caption names it.
            for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
                if (b->objectName().startsWith("OptL_") && b->text().contains("English")) b->click();
        });
        Risposta("FrmPrimoOperatore", "CmdOkNo_0", [](QDialog& d) {
            QTest::keyClicks(d.findChild<QLineEdit*>("txtPassword_0"), kCodiceOperatore);
            QTest::keyClicks(d.findChild<QLineEdit*>("txtPassword_1"), kCodiceOperatore);
        });
        Main();
        EXPECT_FALSE(Programma_Terminato());
        Risposta("FrmAcces", "cmdOK", [](QDialog& d) { QTest::keyClicks(d.findChild<QLineEdit*>(), kCodiceOperatore); });
        FrmMain* m = Attiva<FrmMain>("FrmMain");
        if (m) {
            EXPECT_TRUE(m->MnuArchivi->menuAction()->isEnabled()) << "logged in";
        }
        return m;
    }

    // The wizard as it opens: its lists filled (the customers once one exists), its captions set.
    static void Wizard_Aperto(FrmCodici& w, bool clienti)
    {
        EXPECT_EQ(w.CmbCentrale->count(), Modelli_Wizard().size()) << "the model list opens filled";
        if (clienti) {
            EXPECT_GT(w.CmbClienti->count(), 0) << "the customer list opens filled";
        }
    }
    // New on the installation list, the wizard filled in and continued: the card of the new installation.
    // The wizard's answer: the customer, the code typed, the model, Continue.
    void Risposta_Wizard(const QString& codice, const QString& modello)
    {
        Risposta("FrmCodici", "CmdContinua", [=](QDialog& d) {
            auto& w = static_cast<FrmCodici&>(d);
            Wizard_Aperto(w, true);
            Scegli(w.CmbClienti, kCliente);
            QTest::keyClicks(w.TxtCodiceimp, codice);
            Scegli(w.CmbCentrale, modello);
        });
    }
    FrmAnImpianto* Nuovo(FrmArcImp* elenco, const QString& codice, const QString& modello)
    {
        Risposta_Wizard(codice, modello);
        elenco->CmdNuovo->click();
        FrmAnImpianto* f = Attiva<FrmAnImpianto>("FrmAnImpianto");
        if (!f) return nullptr;
        EXPECT_EQ(f->LblCodice->text(), codice);
        EXPECT_EQ(f->LblNome->text(), kCliente);
        EXPECT_EQ(f->LblCentrale->text(), modello);
        EXPECT_TRUE(QFile::exists(Percorso_Impianto(codice))) << "the wizard made the database";
        return f;
    }
    int Righe_Registro(const QString& codice)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Impianti WHERE CodiceImp = ?", {codice.toLongLong()}).toInt();
    }

    testsupport::PtyPair pty;
    int terminazioni = 0;
};

TEST_F(StradaPrincipale, FromTheFirstStartToASavedInstallationOfEveryModel)
{
    FrmMain* m = PrimoAvvio();
    ASSERT_TRUE(m);
    m->MnuImpianti->trigger();
    FrmArcImp* elenco = Attiva<FrmArcImp>("FrmArcImp");
    ASSERT_TRUE(elenco);
    ASSERT_TRUE(elenco->CmdNuovo->isEnabled());

    // The first installation: no customer yet, so the wizard's New customer leads to the customer card, whose
    // exit comes back to the wizard.
    Risposta("FrmCodici", "CmdNuovoCliente", [](QDialog& d) { Wizard_Aperto(static_cast<FrmCodici&>(d), false); });
    elenco->CmdNuovo->click();
    auto* cliente = Attiva<FrmdatiC>("FrmdatiC");
    ASSERT_TRUE(cliente);
    QTest::keyClicks(cliente->TxtNomeCliente, kCliente);
    cliente->CmdSalva->click();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(514));

    const QStringList modelli = Modelli_Wizard();
    for (int i = 0; i < modelli.size(); ++i) {
        SCOPED_TRACE(modelli[i].toStdString());
        const QString codice = QString::number(1001 + i).rightJustified(8, '0');
        FrmAnImpianto* f = nullptr;
        if (i == 0) {
            Risposta_Wizard(codice, modelli[i]);
            cliente->CmdEsci->click();
            f = Attiva<FrmAnImpianto>("FrmAnImpianto");
        } else {
            f = Nuovo(elenco, codice, modelli[i]);
        }
        ASSERT_TRUE(f) << Leggi_Messaggio().toStdString();
        EXPECT_EQ(Righe_Registro(codice), 0) << "the wizard writes no row";
        const QSize aperta = f->size();
        QTest::keyClicks(f->TxtTel1, "0432123");
        QTest::keyClicks(f->TxtIndirizzo, "Via Roma 1");
        f->CmdSalva->click();
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(430));
        EXPECT_EQ(Righe_Registro(codice), 1);
        EXPECT_EQ(Didascalie_Vuote(f), QStringList()) << "the saved card";
        EXPECT_EQ(Finestra_Attiva(), f) << "the card stays open after the save";
        EXPECT_EQ(f->size(), aperta) << "the saved card keeps the size it opened with";

        f->CmdAnnulla->click();
        elenco = Attiva<FrmArcImp>("FrmArcImp");
        ASSERT_TRUE(elenco);
        EXPECT_TRUE(Nella_Griglia(elenco->GridImp, codice)) << "the new installation is listed";
    }
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT group_concat(Centrale) FROM (SELECT Centrale FROM Impianti ORDER BY CodiceImp)").toString(),
              modelli.join(','));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Impianti WHERE TelefonoImp1 = '0432123' AND IndirizzoImp = 'Via Roma 1'").toInt(),
              modelli.size());
    // Nothing failed on the way: the only lines are the pseudo-terminal's refusals of the line settings.
    for (const QString& riga : LogErrori().split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(riga.contains("\tCommPort.")) << riga.toStdString();
}

// A new installation's card offers the entries of its family's windows as its card opened again does: what
// the card's first activation disabled before the wizard had chosen an installation is given back.
TEST_F(StradaPrincipale, ANewInstallationsCardOffersItsEntriesAsItsCardOpenedAgain)
{
    FrmMain* m = PrimoAvvio();
    ASSERT_TRUE(m);
    AggiungiCliente(5, kCliente);
    // Every shown entry of the installation menus, with whether it can be chosen.
    const auto voci = [](QWidget* f) {
        QStringList out;
        std::function<void(QMenu*)> scorri = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                out << a->objectName() + (a->isEnabled() ? "" : " off");
                if (a->menu()) scorri(a->menu());
            }
        };
        for (const char* radice : {"MnuDatiI", "MnuProgrammazione"}) scorri(f->findChild<QMenu*>(QLatin1String(radice)));
        return out;
    };
    m->MnuImpianti->trigger();
    FrmArcImp* elenco = Attiva<FrmArcImp>("FrmArcImp");
    ASSERT_TRUE(elenco);
    const struct {
        const char* modello;
        const char* codice;
    } casi[] = {{"Kest", "00002001"}, {"Dorvmaxim", "00002002"}, {"Pask", "00002003"}};
    for (const auto& c : casi) {
        FrmAnImpianto* f = Nuovo(elenco, QLatin1String(c.codice), QLatin1String(c.modello));
        ASSERT_TRUE(f) << c.modello;
        const QStringList nuova = voci(f);
        f->CmdSalva->click();
        ASSERT_EQ(Righe_Registro(QLatin1String(c.codice)), 1) << c.modello;
        f->CmdAnnulla->click();
        elenco = Attiva<FrmArcImp>("FrmArcImp");
        ASSERT_TRUE(elenco);
        ASSERT_TRUE(Seleziona_Impianto(QLatin1String(c.codice), QLatin1String(c.modello), kCliente, QStringLiteral("5")));
        Cambia_Form(elenco, QStringLiteral("FrmAnImpianto"));
        f = Attiva<FrmAnImpianto>("FrmAnImpianto");
        ASSERT_TRUE(f) << c.modello;
        EXPECT_EQ(nuova, voci(f)) << c.modello;
        EXPECT_TRUE(voci(f).contains(QStringLiteral("MnuProgCentrale_1"))) << c.modello << ": the central unit's zones";
        f->CmdAnnulla->click();
        elenco = Attiva<FrmArcImp>("FrmArcImp");
        ASSERT_TRUE(elenco);
    }
}

// The question for an installation not saved yet, answered Save: the row is written with its database.
TEST_F(StradaPrincipale, SavingFromTheUnsavedQuestionKeepsTheInstallation)
{
    FrmMain* m = PrimoAvvio();
    ASSERT_TRUE(m);
    // The customer first, from the customer list.
    m->MnuClienti->trigger();
    auto* clienti = Attiva<FrmClienti>("FrmClienti");
    ASSERT_TRUE(clienti);
    clienti->CmdModifica->click();
    auto* cliente = Attiva<FrmdatiC>("FrmdatiC");
    ASSERT_TRUE(cliente);
    QTest::keyClicks(cliente->TxtNomeCliente, kCliente);
    cliente->CmdSalva->click();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(430));
    cliente->MnuImpianti->trigger();
    FrmArcImp* elenco = Attiva<FrmArcImp>("FrmArcImp");
    ASSERT_TRUE(elenco);

    FrmAnImpianto* f = Nuovo(elenco, QStringLiteral("00002001"), QStringLiteral("Lirni"));
    ASSERT_TRUE(f);
    Risposta("FrmMsgBox", "Command1");  // Save
    emit f->findChild<QMenu*>("MnuDatiI")->aboutToShow();
    Elabora();
    EXPECT_EQ(Righe_Registro("00002001"), 1) << LogErrori().toStdString();
    EXPECT_TRUE(QFile::exists(Percorso_Impianto("00002001")));
    EXPECT_TRUE(NuovoImpianto().booImpSalvato);
    EXPECT_EQ(Finestra_Attiva(), f) << "the card stays";

    // Answered with the other button, the new installation's database goes and the list comes back.
    f->CmdAnnulla->click();
    elenco = Attiva<FrmArcImp>("FrmArcImp");
    ASSERT_TRUE(elenco);
    f = Nuovo(elenco, QStringLiteral("00002002"), QStringLiteral("Kest"));
    ASSERT_TRUE(f);
    Risposta("FrmMsgBox", "Command2");
    emit f->findChild<QMenu*>("MnuDatiI")->aboutToShow();
    Elabora();
    EXPECT_EQ(Righe_Registro("00002002"), 0);
    EXPECT_FALSE(QFile::exists(Percorso_Impianto("00002002")));
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");

    // The close boxes of the title bars: the wizard's is its Cancel (no card opens), the new card's asks the
    // same question as its own exit.
    elenco = Attiva<FrmArcImp>("FrmArcImp");
    ASSERT_TRUE(elenco);
    Risposta("FrmCodici", "", [](QDialog& d) { d.close(); });
    elenco->CmdNuovo->click();
    EXPECT_EQ(Dialoghi_SenzaRisposta(), QStringList()) << "the close box closed the wizard";
    elenco = Attiva<FrmArcImp>("FrmArcImp");
    ASSERT_TRUE(elenco);
    f = Nuovo(elenco, QStringLiteral("00002003"), QStringLiteral("Kest"));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->windowHandle());
    Risposta("FrmMsgBox", "Command2");
    f->windowHandle()->close();
    Elabora();
    EXPECT_EQ(Risposte_InAttesa(), 0) << "the question was asked";
    EXPECT_FALSE(QFile::exists(Percorso_Impianto("00002003")));
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");
}

// A working day of the new user on a Kest panel over the direct line, through the controls: the first start,
// a customer and an installation, its access code typed in the codes window, a call the panel refuses (the
// card says why), a call that succeeds, a zone description typed and saved without Return, the end of the
// session, a backup; then the program started afresh in a new program folder with new settings, the backup
// restored there, and a call that logs in with the restored access code.
TEST_F(StradaPrincipale, AWorkingDayFromTheFirstStartToARestoreOnAFreshProgramFolder)
{
    using testsupport::PanelSimulator;
    const QString codice = QStringLiteral("00000042");
    const QString accesso = QStringLiteral("135790");
    // Pictures of the windows on the way, for a look by eye: only when TRAVINEL_SCHERMATE names a folder.
    const QString cartellaFoto = qEnvironmentVariable("TRAVINEL_SCHERMATE");
    const auto foto = [&](QWidget* w, const char* nome) {
        if (cartellaFoto.isEmpty() || !w) return;
        Elabora();
        w->grab().save(cartellaFoto + "/" + QLatin1String(nome) + ".png");
        // Under a window manager, the whole screen as well: the window with its frame and title bar.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(cartellaFoto + "/" + QLatin1String(nome) + "-schermo.png");
    };
    FrmMain* m = PrimoAvvio();
    ASSERT_TRUE(m);
    m->MnuImpianti->trigger();
    FrmArcImp* elenco = Attiva<FrmArcImp>("FrmArcImp");
    ASSERT_TRUE(elenco);
    Risposta("FrmCodici", "CmdNuovoCliente");
    elenco->CmdNuovo->click();
    auto* cliente = Attiva<FrmdatiC>("FrmdatiC");
    ASSERT_TRUE(cliente);
    QTest::keyClicks(cliente->TxtNomeCliente, kCliente);
    cliente->CmdSalva->click();
    // A code one digit short: the wizard says so in its own status panel, and clears it once the code is whole.
    Risposta("FrmCodici", "CmdContinua", [&](QDialog& d) {
        auto& w = static_cast<FrmCodici&>(d);
        Scegli(w.CmbClienti, kCliente);
        QTest::keyClicks(w.TxtCodiceimp, codice.left(7));
        Scegli(w.CmbCentrale, QStringLiteral("Kest"));
    });
    Risposta("FrmCodici", "CmdContinua", [&](QDialog& d) {
        auto& w = static_cast<FrmCodici&>(d);
        EXPECT_EQ(w.PMessaggi->text(), Leggi_Dizionario(390));
        EXPECT_NE(Leggi_Messaggio(), Leggi_Dizionario(390)) << "not in the window behind";
        QTest::keyClicks(w.TxtCodiceimp, codice.right(1));
        EXPECT_EQ(w.PMessaggi->text(), QString());
    });
    cliente->CmdEsci->click();
    FrmAnImpianto* f = Attiva<FrmAnImpianto>("FrmAnImpianto");
    ASSERT_TRUE(f);
    f->CmdSalva->click();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(430));

    // The access code: the card names where it is entered, the codes window takes it.
    EXPECT_TRUE(f->LblCodGest->text().endsWith(Leggi_Dizionario(524).trimmed())) << f->LblCodGest->text().toStdString();
    foto(f, "scheda-senza-codice");
    f->findChild<QAction*>("MnuProgAttivatori_1")->trigger();
    auto* codici = Attiva<FrmAttivatori>("FrmAttivatori");
    ASSERT_TRUE(codici);
    Accoda_Testo(QStringLiteral("FrmCoUtenti"), accesso, QStringLiteral("cmdOK"));
    codici->LblTeleGest->clic();
    codici->CmdSalva->click();
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(430)) << LogErrori().toStdString();
    codici->CmdAnnulla->click();
    f = Attiva<FrmAnImpianto>("FrmAnImpianto");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->LblCodGest->text(), Maschera_CodiceAccesso(QStringLiteral("x")));
    f->OptSerialeG->click();  // the direct line
    ASSERT_EQ(Impostazioni().intTipoLinea, 0);

    // Calls that fail: the card says what the panel did, and the error log names the family's routine.
    const auto risponde = [](const QByteArray& r) -> std::optional<QByteArray> {
        if (r == QByteArray(1, char(38))) return QByteArray(1, char(38)) + QByteArray(98, '0');
        return std::nullopt;
    };
    // The panel on the in-process line from here on (virtual time): no limit of a call meets a busy machine.
    testsupport::LineaInterna linea;
    PanelSimulator pannello(linea, PanelSimulator::Framing::Blocks);
    pannello.pollIntervalMs = 500;
    pannello.reply = risponde;
    // Esc while the log-in waits, pressed when the password has left the PC.
    bool escDopoPassword = false;
    QObject::connect(&pannello, &PanelSimulator::frameFromPc, f, [&](const PanelSimulator::PcFrame& t) {
        if (escDopoPassword && t.data.startsWith(char(73))) QTest::keyClick(f, Qt::Key_Escape);
    });
    // The card's bar while the call waits: its text and the seconds left at each step.
    QStringList attese;
    QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged, f, [&] {
        if (!f->ProgressBar1->isVisible()) return;
        attese << f->ProgressBar1->text();
        if (attese.size() == 3) foto(f, "scheda-attesa");
    });
    const struct {
        const char* caso;
        bool muto;
        int ignorate, rifiuti;
        bool esc;
        int testo;
        const char* log;
    } falliti[] = {
        {"polls but never takes the password", false, 1000, 0, false, 162, "did not answer the log-in"},
        {"rejects the password's frames", false, 0, 1000, false, testiSessione::kAccessoRifiutato, "refused the log-in password"},
        {"Esc while the log-in waits", false, 1000, 0, true, 238, "the operator ended the log-in"},
        {"nothing on the line", true, 0, 0, false, 526, "nothing came from the line"},
    };
    pannello.start();
    for (const auto& c : falliti) {
        SCOPED_TRACE(c.caso);
        pannello.silent = c.muto;
        if (c.muto) {
            // The panel falls silent: what it wrote before reaches the PC before the call starts.
            pannello.stop();
            EXPECT_TRUE(testsupport::LineaInterna::attendi([&linea] { return linea.inAttesa() == 0; }, 5000));
        }
        pannello.ignoreRequests = c.ignorate;
        pannello.naksPerFrame = c.rifiuti;
        escDopoPassword = c.esc;
        attese.clear();
        const qint64 inizio = platform::clock::nowMs();
        QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
        EXPECT_FALSE(Sessione().booInLinea);
        EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(217).trimmed() + ": " + Leggi_Dizionario(c.testo).trimmed());
        const QStringList righe = LogErrori().split('\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(!righe.isEmpty() && righe.last().contains("\tKest.Connetti\t") && righe.last().contains(c.log))
            << LogErrori().toStdString();
        EXPECT_FALSE(f->ProgressBar1->isVisible());
        EXPECT_TRUE(f->CmdChiama->isEnabled());
        if (c.esc) {
            EXPECT_LT(platform::clock::nowMs() - inizio, 20000) << "Esc ended the 35 s wait";
        } else {
            // The bar ran down the log-in's 35 seconds (a silent direct line is ended by its safety timer first);
            // a password the panel refused through its resends was posted again meanwhile.
            ASSERT_GE(attese.size(), 5) << attese.join('|').toStdString();
            // It says that Escape ends it.
            const QString esc = " - " + Leggi_Dizionario(830).trimmed();
            EXPECT_EQ(attese.first(), Leggi_Dizionario(737).trimmed().replace("%v", "35") + esc);
            EXPECT_EQ(attese[4], Leggi_Dizionario(737).trimmed().replace("%v", "31") + esc);
        }
    }
    foto(f, "scheda-rifiutata");

    // The panel that answers: the log-in carries the code typed, then the Kest status.
    const QByteArray password = QByteArray(1, char(73)) + *Codifica_Cifre(accesso, 6) + *Codifica_Cifre(codice, 8);
    pannello.silent = false;
    pannello.ignoreRequests = 0;
    pannello.naksPerFrame = 0;
    escDopoPassword = false;
    pannello.received.clear();
    pannello.start();  // polling again after the silence
    QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
    ASSERT_TRUE(Sessione().booInLinea) << f->PMessaggi->text().toStdString() << LogErrori().toStdString();
    // What the PC wrote, its frames' data joined: the panel's own split of messages follows its timers.
    QByteArray scritto;
    for (const auto& t : pannello.received) scritto += t.data;
    EXPECT_TRUE(scritto.contains(password)) << scritto.toHex().toStdString();
    EXPECT_EQ(f->CmdChiama->text(), Leggi_Dizionario(9));

    // An arming the panel refuses: the status window says the panel refused it, with the command.
    f->findChild<QAction*>("MnuStatoI")->trigger();
    auto* stato = Attiva<FrmStatoIm>("FrmStatoIm");
    ASSERT_TRUE(stato);
    stato->CmdAttiva->click();
    ASSERT_TRUE(stato->LstAttiva->isVisible());
    QTest::mouseClick(stato->LstAttiva->viewport(), Qt::LeftButton, {},
                      stato->LstAttiva->visualItemRect(stato->LstAttiva->item(1)).center());
    pannello.naksPerFrame = 1000;
    QTest::mouseClick(stato->PAttivato, Qt::LeftButton);
    pannello.naksPerFrame = 0;
    EXPECT_EQ(stato->PMessaggi->text(),
              Leggi_Dizionario(219).trimmed() + " " + Leggi_Dizionario(505) + " - " + Leggi_Dizionario(528).trimmed());
    EXPECT_TRUE(Sessione().booInLinea);
    foto(stato, "stato-comando-rifiutato");
    stato->CmdEsci->click();
    f = Attiva<FrmAnImpianto>("FrmAnImpianto");
    ASSERT_TRUE(f);

    // A zone description typed and saved with the mouse, no Return. The row double-clicked closes its editor
    // again, and what is typed on the grid then goes into the row's description all the same.
    f->findChild<QAction*>("MnuDescrizioneZ")->trigger();
    auto* zone = Attiva<FinestraDescrizioni>("FrmDescZone");
    ASSERT_TRUE(zone);
    const QPoint riga0 = zone->Grid1->visualRect(zone->Grid1->model()->index(0, 0)).center();
    QTest::mouseClick(zone->Grid1->viewport(), Qt::LeftButton, {}, riga0);
    QTest::mouseDClick(zone->Grid1->viewport(), Qt::LeftButton, {}, riga0);
    QTest::keyClicks(zone->Grid1, "Ingresso");
    EXPECT_EQ(zone->TxtDescr->text(), "Ingresso");
    QTest::mouseClick(zone->CmdSalva, Qt::LeftButton);
    QTest::keyClicks(zone->TxtDescr, " retro");
    QTest::mouseClick(zone->CmdSalva, Qt::LeftButton);
    const auto descrizione = [&] {
        platform::db::Database db(Percorso_Impianto(codice), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT Descrizione FROM Zone WHERE Zona = 1").toString();
    };
    EXPECT_EQ(descrizione(), "Ingresso retro");
    foto(zone, "descrizioni-zone");
    zone->CmdEsci->click();
    f = Attiva<FrmAnImpianto>("FrmAnImpianto");
    ASSERT_TRUE(f);
    QTest::mouseClick(f->CmdChiama, Qt::LeftButton);  // the end of the session
    EXPECT_FALSE(Sessione().booInLinea);

    // A panel that falls silent in the middle of the whole upload: the card says the session dropped.
    QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
    ASSERT_TRUE(Sessione().booInLinea) << f->PMessaggi->text().toStdString();
    QObject::connect(&pannello, &PanelSimulator::frameFromPc, f, [&](const PanelSimulator::PcFrame& t) {
        if (!t.data.startsWith(char(32))) return;  // UP_KEST: taken without a word, then not a poll more
        pannello.ignoreRequests = 1;
        pannello.silent = true;
    });
    Risposta("FrmMsgBox", "Command1");
    emit f->findChild<QMenu*>("MnuTrasferimento")->aboutToShow();  // the menu opened
    QAction* carica = f->findChild<QAction*>("MnuCarica");
    ASSERT_TRUE(carica->isEnabled()) << "the upload is offered in the session of a second call";
    carica->trigger();
    Elabora();
    EXPECT_FALSE(Sessione().booInLinea);
    EXPECT_TRUE(f->PMessaggi->text().startsWith(Leggi_Dizionario(218).trimmed() + " "));
    EXPECT_TRUE(f->PMessaggi->text().endsWith(" - " + Leggi_Dizionario(534).trimmed())) << f->PMessaggi->text().toStdString();
    EXPECT_EQ(f->CmdChiama->text(), Leggi_Dizionario(89));
    foto(f, "scheda-sessione-caduta");
    pannello.stop();

    // The backup, into a folder of its own.
    const QString chiavetta = folder.root() + "/chiavetta";
    QDir().mkpath(chiavetta);
    f->findChild<QAction*>("MnuSistema")->trigger();
    auto* sistema = Attiva<FrmSistema>("FrmSistema");
    ASSERT_TRUE(sistema);
    sistema->MnuDisco->trigger();
    sistema->Dir1->Imposta_Percorso(chiavetta);
    Risposta("FrmFraseChiave", "CmdOkNo_0", [](QDialog& d) {  // the access-code key goes wrapped under it
        QTest::keyClicks(d.findChild<QLineEdit*>("txtFrase_0"), "correct horse");
        QTest::keyClicks(d.findChild<QLineEdit*>("txtFrase_1"), "correct horse");
    });
    QTest::mouseClick(sistema->cmdOK, Qt::LeftButton);
    const QStringList insiemi = QDir(chiavetta).entryList({"Backup *"}, QDir::Dirs);
    ASSERT_EQ(insiemi.size(), 1) << Leggi_Messaggio().toStdString() << LogErrori().toStdString();
    const QString insieme = chiavetta + "/" + insiemi.first();

    // Another machine: a new program folder and new settings, the program started there from nothing.
    Chiudi_Finestre();
    Elabora();
    FrmPass::Scarica();
    Rilascia_Istanza();
    testsupport::TestFolder altrove;
    {
        QFile ini(altrove.settingsFile());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(altrove.settingsFile()).absolutePath()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[setup]\r\nCommDevice=" + pty.slavePath().toLocal8Bit() + "\r\n");
    }
    altrove.installDictionaries();
    Azzera_Stati();
    ASSERT_FALSE(QFileInfo::exists(Percorso_ChiaveCodici()));
    m = PrimoAvvio();
    ASSERT_TRUE(m);
    m->MnuSistema->trigger();
    sistema = Attiva<FrmSistema>("FrmSistema");
    ASSERT_TRUE(sistema);
    sistema->MnuRestoreS->trigger();
    sistema->Dir1->Imposta_Percorso(insieme);
    Risposta("FrmMsgBox", "Command1");  // the set's operators keep their rights
    Risposta("FrmFraseChiave", "CmdOkNo_0",
             [](QDialog& d) { QTest::keyClicks(d.findChild<QLineEdit*>("txtFrase_0"), "correct horse"); });
    QTest::mouseClick(sistema->cmdOK, Qt::LeftButton);
    EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(420)) << LogErrori().toStdString();
    EXPECT_EQ(Verifica_ChiaveCodici(), QString());

    // The restored installation calls with its code.
    sistema->findChild<QAction*>("MnuImpianti")->trigger();
    elenco = Attiva<FrmArcImp>("FrmArcImp");
    ASSERT_TRUE(elenco);
    QTest::mouseClick(elenco->GridImp->viewport(), Qt::LeftButton, {},
                      elenco->GridImp->visualRect(elenco->GridImp->model()->index(0, 0)).center());
    f = Attiva<FrmAnImpianto>("FrmAnImpianto");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->LblCodice->text(), codice);
    f->OptSerialeG->click();
    PanelSimulator dopo(linea, PanelSimulator::Framing::Blocks);
    dopo.pollIntervalMs = 500;
    dopo.reply = risponde;
    dopo.start();
    QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
    EXPECT_TRUE(Sessione().booInLinea) << f->PMessaggi->text().toStdString() << LogErrori().toStdString();
    scritto.clear();
    for (const auto& t : dopo.received) scritto += t.data;
    EXPECT_TRUE(scritto.contains(password)) << scritto.toHex().toStdString();
    QTest::mouseClick(f->CmdChiama, Qt::LeftButton);
    dopo.stop();
    EXPECT_FALSE(LogErrori().contains(accesso));
}
