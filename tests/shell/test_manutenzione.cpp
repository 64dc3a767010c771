// The maintenance reminder: the countdown of the port window's minute ticks, the agenda check (a visit due
// across a month end included), the reminder dialog's three answers and the switch to the pending visits.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "link/FrmPass.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "shell/StatoLogin.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/FrmDataConf.h"
#include "shell/Manutenzione.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace {
// A fixed today, so that the results do not depend on the day the tests run. The last visit date
// still due is then 27 May.
const QDate kOggi(2024, 5, 20);

// A plain window to be active when the reminder opens; its name is what the dialog must report as
// its caller.
class FrmProvaPromemoria : public Finestra {
public:
    FrmProvaPromemoria() : Finestra(QStringLiteral("FrmProvaPromemoria")) {}
};
// Takes the name of the window of pending visits, so that the switch has a target where the real
// one is not registered.
class FrmImpOperProva : public Finestra {
public:
    FrmImpOperProva() : Finestra(QStringLiteral("FrmImpOper")) {}
};
}  // namespace

// Each test starts logged in, with a fixed date, empty archives and the countdown at 0, so the
// first tick already checks the agenda.
class Promemoria : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        CreaArchivi();
        Imposta_OggiPromemoria(kOggi);
        Avvia_Promemoria(kOggi);
        Imposta_MinutiPromemoria(0);
        Login_Accettato();
        // A registration outlasts the test that made it, so it is made once.
        if (!Finestra_Registrata("FrmProvaPromemoria"))
            Registra_Finestra("FrmProvaPromemoria", [] { return static_cast<QWidget*>(new FrmProvaPromemoria); });
        Mostra_Form("FrmProvaPromemoria");
    }
    // Undoes what would reach the next test, the fixed date and the operators' state, before the
    // base takes its own part down.
    void TearDown() override
    {
        Imposta_OggiPromemoria(QDate());
        Operatori().reset();
        AmbienteShell::TearDown();
    }
    // Operator -1 marks a visit still to be done, and a real number one already done. An invalid
    // date is stored as NULL.
    void Visita(const QDate& data, int operatore = -1)
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("INSERT INTO Interventi (CodiceImp, ID_Operatore, DataIntervento) VALUES (?, ?, ?)",
                   {1, operatore, data.isValid() ? QVariant(data) : QVariant()});
    }
    // The function given as prima works on the open dialog before the button is pressed, so a test
    // can look at it there.
    void Rispondi(const char* pulsante, const std::function<void(QDialog&)>& prima = {})
    {
        RispostaDialogo r;
        r.dialogo = "FrmDataConf";
        r.pulsante = pulsante;
        r.prima = prima;
        Accoda_Risposta(std::move(r));
    }
    // Counts the reminder dialogs since the start of the test, leaving out other dialogs.
    int Dialoghi() const { return int(Dialoghi_Mostrati().count("FrmDataConf")); }
};

// A visit is due when it lies in the past, however far, or at most seven days ahead. No date means
// not due, and 3 June is 14 days after the fixed today.
TEST_F(Promemoria, DueRule)
{
    const struct {
        QDate visita;
        bool dovuta;
    } casi[] = {
        {kOggi, true},
        {kOggi.addDays(7), true},
        {kOggi.addDays(8), false},
        {kOggi.addDays(-400), true},  // last year
        {QDate(), false},
        {QDate(2024, 5, 31).addDays(3), false},
    };
    for (const auto& c : casi) EXPECT_EQ(Visita_DaRicordare(kOggi, c.visita), c.dovuta) << c.visita.toString().toStdString();
    // A visit three days ahead in the next month is due now, not only once the month has changed.
    EXPECT_TRUE(Visita_DaRicordare(QDate(2024, 5, 30), QDate(2024, 6, 2)));
    // Five days ahead across the year end is due; 6 January in the next line is eight days ahead
    // and is not.
    EXPECT_TRUE(Visita_DaRicordare(QDate(2024, 12, 29), QDate(2025, 1, 3)));
    EXPECT_FALSE(Visita_DaRicordare(QDate(2024, 12, 29), QDate(2025, 1, 6)));
}

// The first check comes at the 61st tick; with nothing due the agenda is then read at every tick.
TEST_F(Promemoria, CountdownThenEveryTick)
{
    QFile::remove(Percorso_Dati(kDbAnagraf));  // each reading of the agenda fails and says so
    Imposta_MinutiPromemoria(60);
    // Sixty ticks bring the count from 60 to 0 without a reading. The two ticks after the loop
    // find it at 0 and read each time.
    for (int i = 0; i < 60; ++i) TmrInterv_Timer();
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 0);
    EXPECT_EQ(LogErrori().count("FrmPass.TmrInterv_Timer"), 0);
    TmrInterv_Timer();
    TmrInterv_Timer();
    EXPECT_EQ(LogErrori().count("FrmPass.TmrInterv_Timer"), 2) << "a failed check is tried again at the next tick";
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 0);
}

// One visit is a day too far and the other is done, so neither counts. The count stays at 0 and
// does not go back to 60, which is why the next tick reads again.
TEST_F(Promemoria, NothingDueReadsAgainNextTick)
{
    Visita(kOggi.addDays(8));
    Visita(kOggi, 5);  // done already: operator 5
    TmrInterv_Timer();
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 0);
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 0);
    EXPECT_EQ(LogErrori(), "");
}

// A tick at 0 that finds the line busy sets the count to 1, and the following tick uses it up
// without checking.
TEST_F(Promemoria, BusyPutsTheCheckOffByTwoTicks)
{
    Visita(kOggi);
    Sessione_Scrittura().booOccupato = true;
    TmrInterv_Timer();
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 1);
    TmrInterv_Timer();
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 0) << "back to 0, transfer or not";
    TmrInterv_Timer();
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 1);
    Sessione_Scrittura().booOccupato = false;
    // The line is free, but this tick only brings the count from 1 to 0; the check and the dialog
    // come with the next one.
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 0);
    Rispondi("CmdRipeti");
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 1);
}

TEST_F(Promemoria, DueVisitAsksTheOperator)
{
    // The visit that is not due is stored first, so the check must look beyond it to find the one
    // that is.
    Visita(kOggi.addDays(30));
    Visita(kOggi.addDays(2));
    QString chiamante;
    // A value the countdown does not take, so the later 0 proves that the function inside the
    // dialog ran.
    int minutiDurante = -1;
    Rispondi("CmdRipeti", [&](QDialog& d) {
        chiamante = Chiamante_Dialogo();
        // A tick during the dialog shows no second one and changes nothing.
        TmrInterv_Timer();
        minutiDurante = StatoPromemoria().intMinutiPromemoria;
        auto* f = static_cast<FrmDataConf*>(&d);
        EXPECT_EQ(f->Label1->text(), Leggi_Dizionario(164).trimmed());
        EXPECT_EQ(f->CmdRipeti->text(), Leggi_Dizionario(535));
        EXPECT_EQ(f->CmdVisualizza->text(), Leggi_Dizionario(128));
        EXPECT_EQ(f->CmdAnnulla->text(), Leggi_Dizionario(442));
    });
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 1);
    EXPECT_EQ(chiamante, "FrmProvaPromemoria");
    EXPECT_EQ(minutiDurante, 0);
    EXPECT_EQ(Chiamante_Dialogo(), "");
    // Asking again later restarts the whole countdown and leaves the reminder active.
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 60);
    EXPECT_TRUE(StatoPromemoria().booPromemoria);
    EXPECT_FALSE(StatoPromemoria().booMostraInterventi);
    // The next check after 61 ticks.
    for (int i = 0; i < 60; ++i) TmrInterv_Timer();
    // Sixty ticks have only brought the count back to 0; the dialog needs the 61st.
    EXPECT_EQ(Dialoghi(), 1);
    Rispondi("CmdRipeti");
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 2);
}

// An overdue visit with nobody to ask: the count goes to 60, not to the short delay used when the
// line is busy.
TEST_F(Promemoria, NobodyLoggedInRestartsTheCountdownWithoutDialog)
{
    Visita(kOggi.addDays(-3));
    Login_Uscito();
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 0);
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 60);
}

TEST_F(Promemoria, StopUntilAnotherDay)
{
    Visita(kOggi);
    Rispondi("CmdAnnulla");
    TmrInterv_Timer();
    EXPECT_FALSE(StatoPromemoria().booPromemoria);
    // With the count forced to 0, only the cleared flag can keep the dialog away in the next five
    // ticks.
    Imposta_MinutiPromemoria(0);
    for (int i = 0; i < 5; ++i) TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 1) << "no more reminders on the start day";
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 0);
    // Past midnight every tick makes the reminder active again.
    Imposta_OggiPromemoria(kOggi.addDays(1));
    // On a later day the same button holds only until the next tick, since the silence is tied to
    // the day the reminder was started.
    Rispondi("CmdAnnulla");
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 2);
    // Skips the wait, so that the next tick would check if the reminder is active again.
    Imposta_MinutiPromemoria(0);
    Rispondi("CmdRipeti");
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 3);
}

TEST_F(Promemoria, ShowSwitchesToThePendingVisits)
{
    if (!Finestra_Registrata("FrmImpOper"))
        Registra_Finestra("FrmImpOper", [] { return static_cast<QWidget*>(new FrmImpOperProva); });
    // A known value, so that a change made by the switch would show.
    frmPrecedente() = "FrmMain";
    Visita(kOggi);
    Rispondi("CmdVisualizza");
    TmrInterv_Timer();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmImpOper");
    EXPECT_EQ(Operatori().strTipoElenco, "4");
    EXPECT_EQ(frmPrecedente(), "FrmMain") << "the switch leaves going back as it was";
    EXPECT_FALSE(StatoPromemoria().booPromemoria);
    // The request to show the visits is used up by the switch; left set, it would still be
    // pending.
    EXPECT_FALSE(StatoPromemoria().booMostraInterventi);
}

// The port window's minute timer runs the tick.
TEST_F(Promemoria, PortWindowTimerTicks)
{
    const double scala = platform::clock::timeScale();
    platform::clock::setTimeScale(0.0001);  // a nominal minute of 6 ms
    FrmPass::saltaAggiornamentoPerTest(true);
    // Three ticks of the window's own timer take the count from 30 to the 27 the wait looks for.
    Imposta_MinutiPromemoria(30);
    FrmPass::Istanza();
    // Ends the wait after five seconds if the timer does not tick, so that the test fails instead
    // of hanging.
    QTimer attesa;
    attesa.setSingleShot(true);
    attesa.start(5000);
    while (StatoPromemoria().intMinutiPromemoria > 27 && attesa.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_LE(StatoPromemoria().intMinutiPromemoria, 27);
    // The window goes before the time scale is put back, so its fast timer does not tick into
    // later tests.
    FrmPass::Scarica();
    FrmPass::saltaAggiornamentoPerTest(false);
    platform::clock::setTimeScale(scala);
}

// Another dialog waiting for the operator puts the check off, as a transfer does.
TEST_F(Promemoria, OtherDialogPutsTheCheckOff)
{
    Visita(kOggi);
    QDialog altro;
    altro.setModal(true);
    // Shown and not executed, so the test keeps control while the dialog counts as the active
    // modal one.
    altro.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &altro);
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 0);
    EXPECT_EQ(StatoPromemoria().intMinutiPromemoria, 1);
    altro.hide();
    // Brings the count from 1 to 0 without a check, so no answer is queued until after it.
    TmrInterv_Timer();
    Rispondi("CmdRipeti");
    TmrInterv_Timer();
    EXPECT_EQ(Dialoghi(), 1);
}
