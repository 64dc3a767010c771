// The main road of a new user, through the controls as a person uses them: the first start (language, first
// operator code, log-in), the installation list, New, the wizard (a new customer the first time), the card
// saved, the installation listed with its database made; for every panel model. Every window and dialog on the
// way is checked for blank captions and for lists that open empty.
#include "Ambiente.h"

#include "link/FrmPass.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "registry/FrmAnImpianto.h"
#include "registry/FrmArcImp.h"
#include "registry/FrmClienti.h"
#include "registry/FrmCodici.h"
#include "registry/FrmdatiC.h"
#include "registry/NuovoImpianto.h"
#include "registry/Selezione.h"
#include "shell/Avvio.h"
#include "shell/Dialoghi.h"
#include "shell/Dizionario.h"
#include "shell/FrmMain.h"
#include "shell/Navigazione.h"
#include "shell/StatoShell.h"
#include "storage/Percorsi.h"
#include "support/Elenchi.h"
#include "support/PtyPair.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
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
        QTest::keyClicks(f->TxtTel1, "0432123");
        QTest::keyClicks(f->TxtIndirizzo, "Via Roma 1");
        f->CmdSalva->click();
        EXPECT_EQ(Leggi_Messaggio(), Leggi_Dizionario(430));
        EXPECT_EQ(Righe_Registro(codice), 1);
        EXPECT_EQ(Didascalie_Vuote(f), QStringList()) << "the saved card";
        EXPECT_EQ(Finestra_Attiva(), f) << "the card stays open after the save";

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
    EXPECT_TRUE(Shell().booImpSalvato);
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
}
