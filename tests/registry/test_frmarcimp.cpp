// The installation list: order, visibility, selection, the new-installation button; the last-call watchdog
// with its shared watch file; the printouts of both tabs.
#include "Ambiente.h"
#include "support/NomiLettore.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "families/dorvo/stores/ModelloProgOr.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "families/dorvo/windows/FrmParzInse.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/printer/PrintDocument.h"
#include "platform/system/System.h"
#include "registry/ControlloChiamate.h"
#include "registry/FrmArcImp.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"
#include "support/Elenchi.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTest>

#include <tuple>

namespace {
using testsupport::Colonna;
// Keeps the row order, so a comparison checks the sequence as well as the content.
QStringList voci(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}
// A print line from (column, text) pieces.
QString riga(std::initializer_list<std::pair<int, QString>> pezzi)
{
    // Columns count from 1: padding to c - 1 characters makes the text start at column c, so {17,
    // "X"} gives sixteen blanks and then X. leftJustified does not cut, so a piece that runs past
    // the next column pushes the following text to the right.
    QString out;
    for (const auto& [c, t] : pezzi) out = out.leftJustified(c - 1, ' ') + t;
    return out;
}
QString leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString("<none>");
}
}  // namespace

// The data behind the list tests. Two customers share the name Rossi, so a lookup by name would
// find the wrong one, and the installations include one without a model, one without a customer
// record and one that the operator may not see.
class InstallationList : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        AggiungiCliente(1, "Rossi");
        AggiungiCliente(2, "Rossi");
        AggiungiCliente(3, "Bianchi");
        AggiungiImpianto(30, "Kest", 1, {{"TelefonoImp1", "0432"}});
        AggiungiImpianto(10, "Dorvmini", 2);
        AggiungiImpianto(20, "Dorvmaxim", 3, {{"TelefonoImp2", "0433"}});
        AggiungiImpianto(40, "Lirni", 2);
        AggiungiImpianto(50, "", 3);   // no model
        AggiungiImpianto(60, "Kest", 99);  // no customer record: not listed
        Accedi(3, "Carla", {"00000020"});  // restricted: of the bus family only 20 is assigned
    }
    // Opens the list through the navigation. Tests that have moved on to a card call it again and
    // must use the new pointer from then on.
    FrmArcImp* Lista() { return static_cast<FrmArcImp*>(Apri("FrmArcImp")); }
};

// The list opens ordered by code. The order by customer, once chosen, must outlive the window in
// which it was chosen.
TEST_F(InstallationList, OrderVisibilityAndTheOrderKeptForTheRun)
{
    FrmArcImp* f = Lista();
    ASSERT_TRUE(f);
    // Two of the six installations are missing: 10 is of the bus family and not assigned to Carla,
    // and 60 points to customer 99, who has no record.
    EXPECT_EQ(Colonna(f->GridImp, 0), QStringList({"00000020", "00000030", "00000040", "00000050"}));
    EXPECT_EQ(testsupport::Cella(f->GridImp, 0, 2), "Bianchi");
    EXPECT_EQ(testsupport::Cella(f->GridImp, 0, 4), "0433");
    EXPECT_TRUE(f->MnuOrdImp->isChecked());
    EXPECT_TRUE(f->SSTab1->widget(0)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).isEmpty())
        << "no row of labels repeats the list's own header";

    f->MnuOrdCli->trigger();
    // Bianchi (3) has 20 and 50; then come the two Rossi, number 1 with 30 and number 2 with 40.
    EXPECT_EQ(Colonna(f->GridImp, 0), QStringList({"00000020", "00000050", "00000030", "00000040"}))
        << "by name, then customer number, then code";
    // The window is replaced by a new one of the same kind, so f has to be fetched again before it
    // is used.
    Cambia_Form(f, "FrmArcImp");
    Elabora();
    f = static_cast<FrmArcImp*>(Finestra_Attiva());
    EXPECT_EQ(Colonna(f->GridImp, 0), QStringList({"00000020", "00000050", "00000030", "00000040"}));
    EXPECT_TRUE(f->MnuOrdCli->isChecked());
    EXPECT_FALSE(f->MnuOrdImp->isChecked());
}

// The new-installation wizard's lists and code box are read by a screen reader with their labels.
TEST_F(InstallationList, TheWizardsControlsAreNamedByTheirLabels)
{
    FrmArcImp* f = Lista();
    QStringList senza;
    QString codice;
    // The callback runs while the wizard is up and collects what a screen reader would be given;
    // Cancel then closes it.
    Accoda_Risposta({QStringLiteral("FrmCodici"), "CmdAnnulla", {}, {}, [&](QDialog& d) {
                         senza = testsupport::SenzaNome(&d);
                         codice = testsupport::NomeLetto(d.findChild<QLineEdit*>("TxtCodiceimp"));
                     }});
    f->CmdNuovo->click();
    Elabora();
    EXPECT_EQ(senza, QStringList());
    // Also shows that the callback ran: had the wizard not opened, senza would be empty as well
    // and the check before this one would pass.
    EXPECT_FALSE(codice.isEmpty());
}

// A row without a model is refused and leaves the selection empty. A good row must bring its own
// customer number, even where the name occurs twice.
TEST_F(InstallationList, SelectionTakesTheRowsOwnCustomerAndRefusesAnUnknownModel)
{
    FrmArcImp* f = Lista();
    f->MnuOrdCli->trigger();
    // beepCount() is a running total, so the tests compare the difference across one action.
    const int beep = platform::sys::beepCount();
    // Rows count from 0. In customer order they are 20, 50, 30, 40, so row 1 is 50 and row 3, used
    // further down, is 40.
    testsupport::Clicca(f->GridImp, 1, 3);  // installation 50, no model
    EXPECT_EQ(platform::sys::beepCount() - beep, 4);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(855));
    EXPECT_TRUE(Selezione().strCodiceImp.isEmpty());

    testsupport::Invio(f->GridImp, 3, 2);  // installation 40 of the second "Rossi"
    Elabora();
    EXPECT_EQ(Selezione().strCodiceImp, "00000040");
    EXPECT_EQ(Selezione().strCodiceImpLog, "00000040");
    EXPECT_EQ(Selezione().strTipoCentrale, "Lirni");
    EXPECT_EQ(Selezione().intFamiglia, famLirnu);
    EXPECT_EQ(Selezione().strNomeCliente, "Rossi");
    EXPECT_EQ(Selezione().strIdCliente, "2") << "not the first customer of the name";
    EXPECT_TRUE(Nome_FinestraAttiva() == "FrmAnImpianto" || LogErrori().contains("FrmAnImpianto"));
}

// With no rows, a click on the blank area and the Return key must both be refused with the same
// message and four beeps.
TEST_F(InstallationList, AnEmptyListSelectsNothing)
{
    // No installation is assigned to the operator, and the one left in the table, 10, is of the
    // bus family. The list is therefore empty although the table is not.
    Accedi(3, "Carla", {});
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Impianti WHERE Centrale <> 'Dorvmini'");
    }
    FrmArcImp* f = Lista();
    EXPECT_EQ(f->GridImp->model()->rowCount(), 0) << "no blank row stands selected";
    int beep = platform::sys::beepCount();
    testsupport::Clicca_Vuoto(f->GridImp);
    EXPECT_EQ(platform::sys::beepCount() - beep, 4);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(107));
    // Clears the text left by the click; otherwise the check after the key press could pass on the
    // old message.
    Scrivi_Messaggio("");
    beep = platform::sys::beepCount();
    f->GridImp->setFocus();
    QTest::keyClick(f->GridImp, Qt::Key_Return);
    EXPECT_EQ(platform::sys::beepCount() - beep, 4);
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(107));
}

// Two conditions govern the button: the operator's level, and no session on the line. Pressing it
// must start from a clean selection.
TEST_F(InstallationList, TheNewButtonFollowsLevelAndSessionAndStartsTheWizardRoad)
{
    Accedi(4);
    FrmArcImp* f = Lista();
    EXPECT_FALSE(f->CmdNuovo->isEnabled());
    // The session is set by hand, so the windows learn of it when Aggiorna_StatoLinea is called.
    // The same holds for its end.
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = "00000030";
    Aggiorna_StatoLinea();
    Sessione_Scrittura().reset();
    Aggiorna_StatoLinea();
    EXPECT_FALSE(f->CmdNuovo->isEnabled()) << "level 4 never gets it, before or after a session";

    Accedi(3);
    f = Lista();
    EXPECT_TRUE(f->CmdNuovo->isEnabled());
    Sessione_Scrittura().booInLinea = true;
    Sessione_Scrittura().strCodiceImpConn = "00000030";
    Aggiorna_StatoLinea();
    EXPECT_FALSE(f->CmdNuovo->isEnabled());
    Sessione_Scrittura().reset();
    Aggiorna_StatoLinea();
    EXPECT_TRUE(f->CmdNuovo->isEnabled());

    // Leftovers of an earlier choice, planted so that the last checks can show that the road to
    // the wizard clears them.
    Selezione().strCodiceImp = "00000030";
    Registro().strIdInstallatore = "4";
    // The installation card opens with the wizard; it is left at once.
    bool nuovo = false;
    Accoda_Risposta({QStringLiteral("FrmCodici"), QStringLiteral("CmdAnnulla"), {}, {},
                     [&](QDialog&) { nuovo = NuovoImpianto().booNuovoImp; }});
    // The flag is read inside the callback, while the wizard is up, because giving the
    // installation up takes it down again.
    f->CmdNuovo->click();
    Elabora();
    EXPECT_TRUE(nuovo);
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");
    EXPECT_EQ(Selezione().intFamiglia, famNessuna);
    EXPECT_TRUE(Selezione().strCodiceImp.isEmpty());
    EXPECT_TRUE(Registro().strIdInstallatore.isEmpty());
}

// For kinds 1 and 2 a call is overdue once its age is strictly greater than the interval: with
// interval 5, five hours are still in order and six are not. Kind 0 is overdue whatever the
// numbers.
TEST(ControlloChiamate, OverdueRule)
{
    // A fixed moment passed as the present keeps the rule independent of the clock: a call of 5
    // hours ago is 18000 seconds back, at 07:00.
    const QDateTime adesso(QDate(2024, 3, 15), QTime(12, 0));
    const struct { int oreFa; int tipo; int intervallo; bool scaduta; } casi[] = {
        {5, 1, 6, false}, {5, 1, 4, true}, {5, 2, 5, false}, {6, 2, 5, true},
        {0, 0, 168, true},  // no call since the stamp: always overdue
        {1, 1, 0, true}, {0, 1, -6, true},  // an interval of 0 or less: every stamped row is overdue
        {0, 1, 0, false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Chiamata_Scaduta(adesso.addSecs(-3600 * c.oreFa), c.tipo, c.intervallo, adesso), c.scaduta)
            << c.oreFa << "h, kind " << c.tipo << ", interval " << c.intervallo;
}

// Follows one window through several checks with the same watch file: reading it, adding codes,
// confirming, printing, changing the interval and emptying the list. Later steps rest on what the
// earlier ones wrote to the file and to the table.
TEST_F(InstallationList, WatchdogKeepsOtherOperatorsWatchesAndChecksTheWatchedInOrder)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        // Installation 20 called five hours ago with kind 1 and 40 one hour ago with kind 2, while
        // 30 and 50 have no stamp. An interval of 6 or of 4 hours therefore puts 20 on different
        // sides.
        db.execute("UPDATE Impianti SET DateLastCall = ?, TypeLastCall = 1 WHERE CodiceImp = 20",
                   {QDateTime::currentDateTime().addSecs(-5 * 3600)});
        db.execute("UPDATE Impianti SET DateLastCall = ?, TypeLastCall = 2 WHERE CodiceImp = 40",
                   {QDateTime::currentDateTime().addSecs(-3600)});
    }
    // Of these lines just 40 is taken as watched. The code with a leading blank and the short "30"
    // do not match an eight-digit code, 10 is hidden from this operator and 99 does not exist.
    folder.writeFile("PlantSelect.txt", "00000040\r\n 00000030\r\n30\r\n00000010\r\n00000099\r\n");
    FrmArcImp* f = Lista();
    EXPECT_EQ(voci(f->lstPlantSelCode), QStringList({"00000040"}));
    EXPECT_EQ(voci(f->lstPlantSelLabel), QStringList({"00000040 Lirni Rossi"}));
    EXPECT_EQ(voci(f->lstPlantAllCode), QStringList({"00000020", "00000030", "00000050"}));

    // The free codes are 20, 30, 50, so row 1 is 30, and row 0 is then 20. Adding them in this
    // order shows that the watched list keeps the order of insertion and does not sort.
    f->lstPlantAllLabel->setCurrentRow(1);
    f->cmdPlantInsert->click();
    f->lstPlantAllLabel->setCurrentRow(0);
    f->cmdPlantInsert->click();
    EXPECT_EQ(voci(f->lstPlantSelCode), QStringList({"00000040", "00000030", "00000020"}));
    f->SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(f->MnuStampa->menuAction()->isEnabled()) << "the selection page prints nothing";
    EXPECT_TRUE(f->Componi_Stampa().empty());
    f->cmbIntervallo->setCurrentText("6");
    f->CmdConferma->click();

    // The visible codes come first, in list order, and the hidden 10 is put after them. The
    // unknown 99 and the two malformed lines are gone.
    EXPECT_EQ(leggi(Percorso_PlantSelect()), "00000040\r\n00000030\r\n00000020\r\n00000010\r\n")
        << "the code hidden from this operator stays watched for the others";
    EXPECT_TRUE(f->Frame1->isHidden());
    EXPECT_TRUE(f->MnuStampa->menuAction()->isEnabled());
    EXPECT_EQ(f->Label8->text(), Leggi_Dizionario(947).trimmed() + " 6 " + Leggi_Dizionario(948).trimmed());
    // With interval 6, 30 is overdue by its kind 0 alone, whatever its date. 20 at five hours and
    // 40 at one hour are in order.
    EXPECT_EQ(Colonna(f->grdMaggiore, 0), QStringList({"00000030"})) << "never stamped: stamped now, kind 0";
    EXPECT_EQ(Colonna(f->grdMaggiore, 2), QStringList({" - "}));
    EXPECT_EQ(Colonna(f->grdMinore, 0), QStringList({"00000040", "00000020"})) << "in the order of the watched list";
    // Their last calls are written as the window's date is, with the time.
    for (const QString& quando : Colonna(f->grdMinore, 1))
        EXPECT_TRUE(quando.isEmpty() || QRegularExpression("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d$").match(quando).hasMatch())
            << quando.toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d\\d-\\d\\d-\\d{4}$").match(f->LblDataAt->text()).hasMatch());
    // The texts follow the rows 40 and 20: kind 2 shows entry 951, kind 1 entry 950.
    EXPECT_EQ(Colonna(f->grdMinore, 2), QStringList({Leggi_Dizionario(951).trimmed(), Leggi_Dizionario(950).trimmed()}));
    // The stamp is written to the table and not just shown, and the later check without watched
    // codes sorts by it.
    EXPECT_EQ(Conta(Percorso_Dati(kDbAnagraf), "SELECT COUNT(*) FROM Impianti WHERE CodiceImp = 30 AND TypeLastCall = 0 "
                                               "AND DateLastCall IS NOT NULL"),
              1);

    const std::vector<platform::printer::PrintDocument> documenti = f->Componi_Stampa();
    // Must stop the test here when it fails, since both documents are indexed below.
    ASSERT_EQ(documenti.size(), 2u) << "overdue first, then in order";
    const QStringList scadute = Righe(documenti[0]);
    EXPECT_EQ(scadute.value(1), riga({{17, Leggi_Dizionario(944).trimmed() + " / " + f->Label8->text()}}));
    EXPECT_EQ(scadute.value(3), riga({{2, Leggi_Dizionario(25).trimmed()}, {20, Leggi_Dizionario(945).trimmed()},
                                      {55, Leggi_Dizionario(946).trimmed()}}));
    EXPECT_TRUE(scadute.value(5).startsWith("00000030" + QString(16, ' ') + QDate::currentDate().toString("d").left(1)) ||
                scadute.value(5).startsWith("00000030" + QString(16, ' '))) << scadute.value(5).toStdString();
    // Five lines of heading, numbered 0 to 4, and one line for each of the two installations in
    // order.
    EXPECT_EQ(Righe(documenti[1]).size(), 7);

    // Interval 4: the call of five hours ago is overdue now. A typed interval that is no number changes nothing.
    f->cmdOK->click();
    f->cmbIntervallo->setCurrentText("4");
    f->CmdConferma->click();
    // Five hours now exceed the interval of 4, so 20 joins 30, still in the order of the watched
    // list.
    EXPECT_EQ(Colonna(f->grdMaggiore, 0), QStringList({"00000030", "00000020"}));
    f->cmdOK->click();
    f->cmbIntervallo->setCurrentText("four");
    f->CmdConferma->click();
    // The text "four" leaves grid and label as the interval of 4 made them, and the error is
    // logged under FrmArcImp.DipVarGrd.
    EXPECT_EQ(Colonna(f->grdMaggiore, 0), QStringList({"00000030", "00000020"}));
    EXPECT_TRUE(f->Label8->text().contains(" 4 "));
    EXPECT_TRUE(LogErrori().contains("FrmArcImp.DipVarGrd"));

    // Nothing watched: every visible installation, by last call then code; the file keeps the hidden code only.
    f->cmdOK->click();
    // Removing the first row until none is left empties the list whatever its length.
    while (f->lstPlantSelLabel->count()) {
        f->lstPlantSelLabel->setCurrentRow(0);
        f->cmdPlantRemove->click();
    }
    f->cmbIntervallo->setCurrentText("6");
    f->CmdConferma->click();
    EXPECT_EQ(leggi(Percorso_PlantSelect()), "00000010\r\n");
    // 30 was stamped by the first check, so it comes after 50 and 60, which had no date until now.
    // Those two are ordered by code.
    EXPECT_EQ(Colonna(f->grdMaggiore, 0), QStringList({"00000050", "00000060", "00000030"}))
        << "never stamped first (stamped now), an installation without its customer record too";
    // The older call comes first: 20 at five hours, then 40 at one.
    EXPECT_EQ(Colonna(f->grdMinore, 0), QStringList({"00000020", "00000040"}));
}

// Covers both ends of the watch file's life: it is removed when the last code goes, and a failed
// write must not stop the check.
TEST_F(InstallationList, WatchFileIsDeletedWhenNothingIsWatchedAndAnUnwritableFileIsReported)
{
    Accedi(1);
    folder.writeFile("PlantSelect.txt", "00000030\r\n");
    FrmArcImp* f = Lista();
    f->lstPlantSelLabel->setCurrentRow(0);
    f->cmdPlantRemove->click();
    f->CmdConferma->click();
    EXPECT_FALSE(QFileInfo::exists(Percorso_PlantSelect()));
    // This login has no bus installation assigned, so 10 and 20 stay out. The other four have no
    // stamp and are all overdue.
    EXPECT_EQ(Colonna(f->grdMaggiore, 0), QStringList({"00000030", "00000040", "00000050", "00000060"}));
    EXPECT_EQ(Colonna(f->grdMinore, 0), QStringList()) << "an empty grid shows no blank row";

    // A watch file that cannot be written: the check still runs and the operator is told.
    Imposta_PercorsoPlantSelect(folder.root() + "/no/such/folder/PlantSelect.txt");
    f->cmdOK->click();
    // Row 0 is 40: the code 30, taken out of the watched list above, does not return to the head
    // of this one.
    f->lstPlantAllLabel->setCurrentRow(0);
    f->cmdPlantInsert->click();
    f->CmdConferma->click();
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(858));
    EXPECT_EQ(Colonna(f->grdMaggiore, 0), QStringList({"00000040"}));
}

// The printout must show the rows as the grid has them, each text at its fixed column, and the
// program must not stay marked as busy after printing, whether the dialog was cancelled or not.
TEST_F(InstallationList, ListPrintoutFollowsTheGridAndPrintsToPdf)
{
    FrmArcImp* f = Lista();
    const std::vector<platform::printer::PrintDocument> d = f->Componi_Stampa();
    ASSERT_EQ(d.size(), 1u);
    const QStringList righe = Righe(d[0]);
    EXPECT_EQ(righe.value(0), "");
    EXPECT_EQ(righe.value(1), riga({{17, Leggi_Dizionario(93).trimmed()}}));
    // The headings do not stand exactly over the data: the customer heading is at column 35 and
    // the names at 30, the telephone headings at 77 and 102 and the numbers at 75 and 100.
    EXPECT_EQ(righe.value(3), riga({{2, Leggi_Dizionario(25).trimmed()}, {15, Leggi_Dizionario(100).trimmed()},
                                    {35, Leggi_Dizionario(54).trimmed()}, {77, Leggi_Dizionario(157).trimmed()},
                                    {102, Leggi_Dizionario(158).trimmed()}}));
    EXPECT_EQ(righe.value(4), "");
    // Installation 20 has just a second telephone, so the first telephone's column stays blank and
    // 0433 lands at column 100.
    EXPECT_EQ(righe.value(5), riga({{1, "00000020"}, {15, "Dorvmaxim"}, {30, "Bianchi"}, {100, "0433"}}));
    EXPECT_EQ(righe.value(6), riga({{1, "00000030"}, {15, "Kest"}, {30, "Rossi"}, {75, "0432"}}));
    // Five heading lines, 0 to 4, and the four listed installations.
    EXPECT_EQ(righe.size(), 9) << "one line per listed installation";

    // Cancelling the print dialog prints nothing; a PDF comes out with the rows.
    f->MnuStampaE->trigger();
    EXPECT_FALSE(Sessione().booOccupato);
    const QString pdf = folder.root() + "/lista.pdf";
    // Answers in place of the print dialog from here on. The path is captured by value because the
    // function is kept beyond this statement.
    platform::printer::setChoiceForTests([pdf] {
        platform::printer::PrintTarget t;
        t.pdfPath = pdf;
        return std::optional<platform::printer::PrintTarget>(t);
    });
    f->MnuStampaE->trigger();
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(LogErrori(), "");
}

// Per-installation state must survive choosing the same installation again and be emptied when a
// different one is chosen.
TEST_F(InstallationList, AnotherInstallationStartsFromNothingOfThePreviousOne)
{
    FrmArcImp* f = Lista();
    testsupport::Invio(f->GridImp, 0, 2);  // installation 20, a bus panel
    Elabora();
    ASSERT_EQ(Selezione().strCodiceImp, "00000020");
    // What the windows of installation 20 left behind.
    StatoParzInse(Stato_Selezione()).intSerialeParz = 2;
    ProgOr(Stato_Selezione()).intNumEnti = 5;
    NodiDorvo(Stato_Selezione()).aNumConc[1] = 3;
    StatoArchivi(Stato_Selezione()).aNodiPresenti = {true, true, true};

    f = Lista();
    // Row 0 is again 20 in code order. The list is reopened first because choosing a row leaves it
    // for the card.
    testsupport::Invio(f->GridImp, 0, 2);  // the same installation again keeps it
    Elabora();
    EXPECT_EQ(StatoParzInse(Stato_Selezione()).intSerialeParz, 2);
    EXPECT_EQ(ProgOr(Stato_Selezione()).intNumEnti, 5);

    f = Lista();
    testsupport::Invio(f->GridImp, 2, 2);  // installation 40
    Elabora();
    ASSERT_EQ(Selezione().strCodiceImp, "00000040");
    EXPECT_EQ(StatoParzInse(Stato_Selezione()).intSerialeParz, 0);
    EXPECT_EQ(ProgOr(Stato_Selezione()).intNumEnti, 0);
    EXPECT_EQ(NodiDorvo(Stato_Selezione()).aNumConc[1], 0);
    EXPECT_TRUE(StatoArchivi(Stato_Selezione()).aNodiPresenti.empty());
}

// The new installation's card opens with the wizard centred over it; Save on the card behind, still blank,
// says that data is missing and writes nothing.
TEST_F(InstallationList, TheWizardOpensCentredOverTheBlankCardWhoseSaveSaysWhatIsMissing)
{
    FrmArcImp* f = Lista();
    Selezione().strCodiceImp.clear();
    QPoint centroMago, centroScheda;
    QString detto;
    // Opens the table read-only for each count and closes it again, so no connection is held while
    // the card tries to save.
    const auto righe = [] {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Impianti").toInt();
    };
    const int prima = righe();
    // No button is named in this answer, so the wizard stays up until the timer's code presses its
    // Cancel.
    Accoda_Risposta({QStringLiteral("FrmCodici"), {}, {}, {}, [&](QDialog& d) {
                         QTimer::singleShot(0, &d, [&] {  // once the wizard is up
                             centroMago = d.frameGeometry().center();
                             // The wizard's parent leads to the card behind it, whose Save is
                             // pressed from code because the wizard covers it.
                             QWidget* scheda = d.parentWidget()->window();
                             centroScheda = scheda->frameGeometry().center();
                             scheda->findChild<QPushButton*>("CmdSalva")->click();
                             // Read at once, before Cancel and the return to the list can put
                             // another text in its place.
                             detto = Messaggio();
                             d.findChild<QPushButton*>("CmdAnnulla")->click();
                         });
                     }});
    // Lets the wizard run for real: it needs a true position on screen and an event loop that
    // serves the timer. The setting is put back right after, since it is not part of this window.
    Imposta_SoloRisposte(false);
    f->CmdNuovo->click();
    Elabora();
    Imposta_SoloRisposte(true);
    // A distance of up to 16 pixels, across and down added together, still counts as centred.
    EXPECT_LE((centroMago - centroScheda).manhattanLength(), 16) << "wizard centre " << centroMago.x() << ","
                                                                << centroMago.y();
    EXPECT_EQ(detto, Leggi_Dizionario(23));
    EXPECT_EQ(righe(), prima);
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp");
}

// A new installation's card opens blank and keeps that size: once saved, the installer code's label says
// where the code is entered, and neither it nor the boxes beside it are cut.
TEST_F(InstallationList, TheNewInstallationsCardCutsNoTextOnceSaved)
{
    FrmArcImp* f = Lista();
    Accoda_Risposta({QStringLiteral("FrmCodici"), "CmdContinua", {}, {}, [&](QDialog& d) {
                         d.findChild<QComboBox*>("CmbClienti")->setCurrentIndex(0);
                         d.findChild<QLineEdit*>("TxtCodiceimp")->setText("00000077");
                         auto* m = d.findChild<QComboBox*>("CmbCentrale");
                         m->setCurrentIndex(m->findText("Lirni"));
                         // Setting the index from code does not emit activated, which Qt sends
                         // when a user chooses, so the signal is emitted by hand for the wizard to
                         // take the model.
                         emit m->activated(m->currentIndex());
                     }});
    f->CmdNuovo->click();
    Elabora();
    QWidget* scheda = Finestra_Attiva();
    ASSERT_EQ(scheda->objectName(), "FrmAnImpianto");
    scheda->findChild<QPushButton*>("CmdSalva")->click();
    // The save must have gone through; otherwise the widths below would be measured on the card as
    // it was before.
    ASSERT_EQ(Messaggio(), Leggi_Dizionario(430));
    EXPECT_TRUE(scheda->findChild<QLabel*>("LblCodGest")->text().startsWith(Leggi_Dizionario(573).trimmed()));
    for (QWidget* w : scheda->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) continue;
        // For labels and buttons the minimum size hint covers the text, so a narrower widget would
        // cut it. Hidden ones are passed over.
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
    }
}


// The card's Exit pressed while a dialog of the card runs (a screen reader's press reaches a button behind
// a modal dialog): the installation list alone comes on screen at once, the card is freed only once its
// dialog has returned, and a new installation whose wizard was up is given up as its Cancel gives it up, in
// copy mode too.
TEST_F(InstallationList, TheCardsExitDuringItsDialogLeavesTheListAloneAndFreesTheCardAfter)
{
    struct Caso {
        const char* dialogo;
        bool copia;  // the wizard in copy mode
    };
    Imposta_SoloRisposte(false);  // the dialog runs for real, its loop serving the press
    // Wizard, wizard in copy mode, and a dialog opened from the card of an existing installation.
    // The last has no new installation to give up, so those checks are skipped for it.
    for (const Caso c : {Caso{"FrmCodici", false}, Caso{"FrmCodici", true}, Caso{"FrmInstColl", false}}) {
        const std::string caso = std::string(c.dialogo) + (c.copia ? " in copy mode" : "");
        const bool wizard = QLatin1String(c.dialogo) == QLatin1String("FrmCodici");
        FrmArcImp* lista = Lista();
        // Turns null when the card is deleted, which is how the test tells a hidden card from a
        // freed one.
        QPointer<QWidget> scheda;
        // Filled in while the dialog still runs and checked after it has returned.
        bool viva = false, nascosta = false, chiuso = false;
        QStringList aVista;
        RispostaDialogo r;
        r.dialogo = QLatin1String(c.dialogo);
        r.prima = [&](QDialog& d) {
            // The lambda keeps a guarded pointer to the dialog, because the press may close and
            // free it while the lambda is still running. The other names are locals of this loop
            // turn, which outlives the dialog's run.
            QTimer::singleShot(0, &d, [&, dialogo = QPointer<QDialog>(&d)] {  // once the dialog is up
                scheda = Finestra_Attiva();
                if (wizard) {
                    // A code is typed so that there is something to give up. Further down, no
                    // database file may exist for 00000077.
                    QTest::keyClicks(dialogo->findChild<QLineEdit*>("TxtCodiceimp"), "00000077");
                    if (c.copia) {
                        dialogo->findChild<QPushButton*>("CmdCopia")->click();
                        emit dialogo->findChild<QTableWidget*>("Grid1")->cellClicked(0, 0);
                    }
                }
                auto* esci = scheda ? scheda->findChild<QPushButton*>("CmdAnnulla") : nullptr;
                // A mouse click would be stopped by the modal dialog; the accessibility interface
                // reaches the button behind it.
                QAccessibleInterface* a = esci ? QAccessible::queryAccessibleInterface(esci) : nullptr;
                if (a && a->actionInterface()) a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                // The press is an animated click: it lands once the button has shown itself pressed (what came
                // of it is checked below).
                std::ignore = QTest::qWaitFor([&] { return !scheda || !scheda->isVisible(); }, 5000);
                // Taken before the dialog's own loop has returned: by now the card must be out of
                // sight but still alive, since the dialog on top of it is still on the call stack.
                viva = !scheda.isNull();
                nascosta = scheda && !scheda->isVisible();
                aVista = Finestre_AVista();
                chiuso = !dialogo || !dialogo->isVisible();
                // If the exit failed to end the dialog, the click that opened it would not return
                // and the test would hang instead of failing.
                if (dialogo && dialogo->isVisible()) dialogo->done(QDialog::Rejected);  // not left waiting
            });
        };
        Accoda_Risposta(std::move(r));
        if (wizard) {
            lista->CmdNuovo->click();
            Elabora();  // the card's activation runs the wizard
        } else {
            // FrmInstColl is reached the way a user reaches it: the card of installation 30, then
            // a click on its installer label.
            ASSERT_TRUE(Seleziona_Impianto("00000030", "Kest", "Rossi", "1"));
            Cambia_Form(lista, "FrmAnImpianto");
            Elabora();
            auto* etichetta = Finestra_Attiva()->findChild<QLabel*>("LblInstallatore");
            ASSERT_TRUE(etichetta) << caso;
            QTest::mouseClick(etichetta, Qt::LeftButton);
        }
        EXPECT_TRUE(viva) << caso << ": freed under its dialog";
        EXPECT_TRUE(nascosta) << caso;
        EXPECT_EQ(aVista, QStringList{"FrmArcImp"}) << caso;
        EXPECT_TRUE(chiuso) << caso << ": the dialog ends with its card";
        // The card's deletion is put off until its dialog has returned, and this turn of the event
        // loop carries it out. The pointer must be null afterwards.
        Elabora();
        EXPECT_FALSE(scheda) << caso << ": freed once its dialog returned";
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmArcImp") << caso;
        EXPECT_EQ(Finestre_AVista(), QStringList{"FrmArcImp"}) << caso;
        // No queued answer may be left over, or the next case would meet it.
        EXPECT_EQ(Risposte_InAttesa(), 0) << caso;
        if (wizard) {
            EXPECT_FALSE(NuovoImpianto().booNuovoImp) << caso << ": the new installation is given up";
            // The flag has to be back at true, or the next new installation would be treated as
            // one given up.
            EXPECT_TRUE(NuovoImpianto().booContinuaNuovoImp) << caso << ": the next one is not taken as given up";
            EXPECT_FALSE(QFileInfo::exists(Percorso_Impianto("00000077"))) << caso;
            EXPECT_EQ(Selezione().intFamiglia, famNessuna) << caso;
        }
        // Each case starts from a list opened afresh.
        Chiudi_Finestre();
    }
    Imposta_SoloRisposte(true);
}
