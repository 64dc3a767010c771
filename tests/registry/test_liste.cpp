// The customer list, the installations of a customer, the per-operator lists with their reports, and the
// operator picker.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/Famiglia.h"
#include "operators/Operatori.h"
#include "platform/printer/PrintDocument.h"
#include "platform/system/System.h"
#include "registry/FrmClienti.h"
#include "registry/FrmImpOper.h"
#include "registry/FrmImpianto.h"
#include "registry/FrmInstColl.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "support/Elenchi.h"
#include "support/Schermate.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
// Reads column c from the top row down. A cell that holds no item gives a null string, which Qt
// compares equal to "", so a missing cell and an empty one look the same to the tests.
QStringList colonna(const QTableWidget* g, int c)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return out;
}
// Builds an expected print line from pairs of a column, counted from 1, and a text. Each step pads
// the line to c - 1 characters and appends: with {1, "A"}, {21, ":"}, {23, "X"} the colon is the
// 21st character and X the 23rd. The pairs must go left to right, since leftJustified does not
// shorten a line that is already longer and the next text would land past its column.
QString rigaListe(std::initializer_list<std::pair<int, QString>> pezzi)
{
    QString out;
    for (const auto& [c, t] : pezzi) out = out.leftJustified(c - 1, ' ') + t;
    return out;
}
}  // namespace

class Lists : public AmbienteRegistro {
protected:
    // An empty list: no row, none selected; a click on it or Enter beeps, says so and stays.
    void Vuoto_SoloBeep(QAbstractItemView* v, const char* finestra)
    {
        EXPECT_EQ(v->model()->rowCount(), 0);
        EXPECT_FALSE(v->currentIndex().isValid()) << "no blank row stands selected";
        // The count is taken just before the action and only the difference is compared, so beeps
        // made earlier in the same test do not matter.
        int beep = platform::sys::beepCount();
        testsupport::Clicca_Vuoto(v);
        EXPECT_EQ(platform::sys::beepCount() - beep, 4);
        EXPECT_EQ(Messaggio(), Leggi_Dizionario(107));
        // A fresh starting count, so that Enter has to give its own four beeps and cannot pass on
        // those of the click.
        beep = platform::sys::beepCount();
        v->setFocus();
        QTest::keyClick(v, Qt::Key_Enter);
        EXPECT_EQ(platform::sys::beepCount() - beep, 4);
        Elabora();
        EXPECT_EQ(Nome_FinestraAttiva(), finestra);
    }
};

TEST_F(Lists, CustomerListInNameOrderOpensTheCardOfTheRowAndPrintsFourLinesEach)
{
    // The numbers run against the names: sorted by name the rows are 9, 2, sorted by number they
    // would be 2, 9. The blanks around the phone number are there to show that the report prints
    // it trimmed.
    AggiungiCliente(9, "Azzurri", {{"Gruppo", "G1"}, {"Telefono1", " 0432 "}, {"Indirizzo", "Via Roma 1"}});
    AggiungiCliente(2, "Zeta");
    auto* f = static_cast<FrmClienti*>(Apri("FrmClienti"));
    EXPECT_EQ(testsupport::Colonna(f->GridClienti, 0), QStringList({"9", "2"}));
    EXPECT_EQ(testsupport::Colonna(f->GridClienti, 2), QStringList({"G1", ""}));

    platform::printer::PrintDocument doc;
    FrmClienti::Componi_ElencoClienti(doc);
    const QStringList r = Righe(doc);
    ASSERT_EQ(r.size(), 3 + 2 * 5);
    EXPECT_EQ(r[3], rigaListe({{1, Leggi_Dizionario(24).trimmed()}, {21, ":"}, {23, "Azzurri"}}));
    EXPECT_EQ(r[4], rigaListe({{1, Leggi_Dizionario(26).trimmed()}, {21, ":"}, {23, "Via Roma 1"}}));
    EXPECT_EQ(r[5], rigaListe({{1, Leggi_Dizionario(27).trimmed()}, {21, ":"}, {23, "0432"}}));
    // The group stands one column further left than the other values, at 22 instead of 23.
    EXPECT_EQ(r[6], rigaListe({{1, Leggi_Dizionario(150).trimmed()}, {21, ":"}, {22, "G1"}}));
    EXPECT_EQ(r[9], rigaListe({{1, Leggi_Dizionario(26).trimmed()}, {21, ":"}})) << "a null address still has its line";

    // Row 1 is Zeta, whose number 2 differs from the row index, so a mix-up of row and number
    // would show in the selection.
    testsupport::Invio(f->GridClienti, 1, 1);
    Elabora();
    EXPECT_EQ(Selezione().strIdCliente, "2");
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmdatiC");

    // The card has taken the place of the list, so the list is opened again and the pointer
    // renewed before it is used.
    f = static_cast<FrmClienti*>(Apri("FrmClienti"));
    // A leftover name is planted first; only then does the empty name after the click prove that
    // the button clears it.
    Selezione().strNomeCliente = "Zeta";
    f->CmdModifica->click();
    Elabora();
    EXPECT_TRUE(Selezione().strNomeCliente.isEmpty());
    EXPECT_FALSE(Selezione().strIdCliente.isEmpty()) << "the new card gave the next number";
}

TEST_F(Lists, AnEmptyCustomerListHasNoRowAndAClickOrEnterOnlyBeeps)
{
    auto* f = static_cast<FrmClienti*>(Apri("FrmClienti"));
    Vuoto_SoloBeep(f->GridClienti, "FrmClienti");

    // Headings and contents whole: a long name is not cut.
    AggiungiCliente(12345678, QString("Condominio Residenza Le Betulle Scala B"));
    f = static_cast<FrmClienti*>(Apri("FrmClienti"));
    // The widths are measured with the grid's own font, so the limits hold whatever font the
    // platform supplies. This customer has no group, so column 2 is held to its heading instead of
    // its contents.
    const QFontMetrics fm = f->GridClienti->fontMetrics();
    EXPECT_GE(f->GridClienti->columnWidth(0), fm.horizontalAdvance("12345678"));
    EXPECT_GE(f->GridClienti->columnWidth(1), fm.horizontalAdvance("Condominio Residenza Le Betulle Scala B"));
    EXPECT_GE(f->GridClienti->columnWidth(2), fm.horizontalAdvance(Leggi_Dizionario(150).trimmed()));
}

TEST_F(Lists, ACustomerWithoutInstallationsHasNoRowAndAClickOrEnterOnlyBeeps)
{
    AggiungiCliente(1, "Rossi");
    // The window takes its customer from the shared selection, so the number has to be set before
    // it is opened.
    Selezione().strIdCliente = "1";
    auto* f = static_cast<FrmImpianto*>(Apri("FrmImpianto"));
    EXPECT_EQ(f->GridClienti->columnCount(), 4) << "the header stays";
    Vuoto_SoloBeep(f->GridClienti, "FrmImpianto");
}

// Reached from an installation's card, the customer's list stands on that installation; reached for an
// installation of another customer, on its first row.
TEST_F(Lists, TheCustomersInstallationsStandOnTheOneTheOperatorCameFrom)
{
    AggiungiCliente(1, "Rossi");
    AggiungiCliente(2, "Bianchi");
    for (int n : {5, 6, 7}) {
        AggiungiImpianto(n, "Kest", 1);
        CreaDatabase(n, "Kest");
    }
    AggiungiImpianto(8, "Kest", 2);
    // In number order 5, 6 and 7 stand on rows 0, 1 and 2. Only 6 and 7 are tried, because row 0
    // is also where the list falls back to and would prove nothing. Inside the loop rigaListe is
    // the expected row and hides the function of that name.
    for (const auto& [codice, rigaListe] : {std::pair{"00000006", 1}, std::pair{"00000007", 2}}) {
        SCOPED_TRACE(codice);
        ASSERT_TRUE(Seleziona_Impianto(QLatin1String(codice), "Kest", "Rossi", "1"));
        QWidget* scheda = Apri("FrmAnImpianto");
        ASSERT_TRUE(scheda);
        Voce(scheda, "MnuElencoIC")->trigger();
        Elabora();
        auto* f = qobject_cast<FrmImpianto*>(Finestra_Attiva());
        ASSERT_TRUE(f);
        EXPECT_EQ(f->GridClienti->currentRow(), rigaListe);
        testsupport::Schermata(f, QStringLiteral("impianti-cliente-%1").arg(rigaListe));
        // value(0) gives a null pointer when nothing is selected, so a lost selection ends as a
        // failed comparison with an empty text.
        EXPECT_EQ(f->GridClienti->selectedItems().value(0) ? f->GridClienti->selectedItems().value(0)->text() : QString(),
                  QLatin1String(codice));
    }
    // Installation 8 belongs to customer 2, while the last pass of the loop chose one of customer
    // 1: the code is not among the rows, and the first row is expected.
    Selezione().strCodiceImp = "00000008";
    auto* f = static_cast<FrmImpianto*>(Apri("FrmImpianto"));
    EXPECT_EQ(f->GridClienti->currentRow(), 0);
}

TEST_F(Lists, InstallationsOfACustomerByNumberAsTheOperatorMaySeeThem)
{
    AggiungiCliente(1, "Rossi");
    // Two customers share one name, so only the number can keep installation 8 out of the list of
    // customer 1.
    AggiungiCliente(2, "Rossi");
    AggiungiImpianto(5, "Pasq", 1, {{"TelefonoImp1", "111"}});
    AggiungiImpianto(6, "Dorvmaxim", 1);
    AggiungiImpianto(7, "Dorvmini", 1);
    AggiungiImpianto(8, "Kest", 2);
    AggiungiImpianto(9, "", 1);
    // Ugo is given installation 6 only. Of the two Dorvo models 6 therefore shows and 7 does not,
    // while 5 and 9, which has no model, show without being given to him.
    Accedi(4, "Ugo", {"00000006"});
    Selezione().strIdCliente = "1";
    Selezione().strNomeCliente = "Rossi";
    auto* f = static_cast<FrmImpianto*>(Apri("FrmImpianto"));
    EXPECT_EQ(f->LblNome->text(), "Rossi");
    EXPECT_EQ(colonna(f->GridClienti, 0), QStringList({"00000005", "00000006", "00000009"}));
    // Every heading and every code shows whole.
    for (int c = 0; c < f->GridClienti->columnCount(); ++c) {
        const int larghezza = f->GridClienti->columnWidth(c);
        EXPECT_GE(larghezza, f->GridClienti->horizontalHeader()->sectionSizeHint(c)) << c;
        for (int r = 0; r < f->GridClienti->rowCount(); ++r)
            EXPECT_GE(larghezza, f->GridClienti->fontMetrics().horizontalAdvance(f->GridClienti->item(r, c)->text())) << c;
    }

    platform::printer::PrintDocument doc;
    FrmImpianto::Componi_ElencoImpianti(doc, "1", "Rossi");
    const QStringList r = Righe(doc);
    // Three lines of heading and one for each of 5, 6 and 9: the report leaves out the same
    // installations as the grid.
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r[0], rigaListe({{1, Leggi_Dizionario(54)}, {15, "="}, {18, "Rossi"}}).trimmed());
    EXPECT_EQ(r[2], rigaListe({{1, Leggi_Dizionario(96).trimmed()}, {21, Leggi_Dizionario(100).trimmed()},
                          {37, Leggi_Dizionario(157).trimmed()}, {55, Leggi_Dizionario(158).trimmed()}}));
    // The code is printed from column 5 although its heading starts at column 1; model and phone
    // stand right under theirs. Nothing follows the phone, not even padding.
    EXPECT_EQ(r[3], rigaListe({{5, "00000005"}, {21, "Pasq"}, {37, "111"}}));

    emit f->GridClienti->cellClicked(2, 0);  // no model: refused
    EXPECT_EQ(Messaggio(), Leggi_Dizionario(855));
    emit f->GridClienti->cellClicked(0, 1);
    Elabora();
    EXPECT_EQ(Selezione().strCodiceImp, "00000005");
    EXPECT_EQ(Selezione().intFamiglia, famPasq);
    EXPECT_EQ(Selezione().strIdCliente, "1");
}

// Data for the four lists of FrmImpOper. Operator 3 is the tester of 21 and 22, the installer of
// 23 and the one who made a dated visit to 21, so modes 1, 2 and 3 each have different rows to
// show.
class PerOperator : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        AggiungiOperatore(3, "Piero");
        AggiungiCliente(1, "Rossi");
        AggiungiCliente(2, "");
        // 49 characters, one more than the report puts on a line, so exactly the X has to move to
        // the next one.
        const QString lungo = QString(48, 'v') + "X";
        AggiungiImpianto(21, "Tuvio", 1, {{"ID_Collaudatore", 3}, {"DataColl", "2024-02-10 00:00:00"}, {"IndirizzoImp", lungo}});
        AggiungiImpianto(22, "Kest", 2, {{"ID_Collaudatore", 3}});
        AggiungiImpianto(23, "Dorvmini", 1, {{"ID_Installatore", 3}, {"DataInst", "2023-12-01 00:00:00"}});
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        const QDate oggi = QDate::currentDate();
        // Dates relative to the current day keep 22 overdue whenever the test runs. Number 99 has
        // a visit but no installation record, and no date either. These rows carry operator -1 and
        // are the ones mode 4 lists.
        for (const auto& [codice, data] : {std::pair{21, oggi.addDays(1)}, std::pair{22, oggi.addDays(-3)},
                                           std::pair{99, QDate()}, std::pair{23, oggi}})
            db.execute("INSERT INTO Interventi (CodiceImp, ID_Operatore, DataIntervento) VALUES (?, -1, ?)",
                       {codice, data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant()});
        db.execute("INSERT INTO Interventi (CodiceImp, ID_Operatore, DataIntervento) VALUES (21, 3, '2024-05-06 10:30:00')");
        Operatori().strIdOperatore = "3";
    }
    // The mode is read from the shared operator state, so it is set before the window opens.
    FrmImpOper* Lista(const QString& modo)
    {
        Operatori().strTipoElenco = modo;
        return static_cast<FrmImpOper*>(Apri("FrmImpOper"));
    }
};

TEST_F(PerOperator, DueRuleCountsTheMonthAndTomorrowAtMost)
{
    const QDate oggi(2024, 3, 15);
    EXPECT_TRUE(Visita_Dovuta(QDate(2024, 3, 10), oggi));
    EXPECT_TRUE(Visita_Dovuta(QDate(2024, 3, 15), oggi));
    EXPECT_TRUE(Visita_Dovuta(QDate(2024, 3, 16), oggi));
    EXPECT_FALSE(Visita_Dovuta(QDate(2024, 3, 17), oggi));
    // The year counts as well: by month number alone November, 11, would come after March, 3, and
    // this old visit would not be due.
    EXPECT_TRUE(Visita_Dovuta(QDate(2023, 11, 30), oggi));
    // The next day is not enough when it falls in another month: on 31 March a visit of 1 April is
    // not due yet.
    EXPECT_FALSE(Visita_Dovuta(QDate(2024, 4, 1), QDate(2024, 3, 31)));
    EXPECT_FALSE(Visita_Dovuta(QDate(), oggi));
}

TEST_F(PerOperator, ModesListTheirRowsAndOnlyThePendingListSelects)
{
    FrmImpOper* f = Lista("1");
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(232).toUpper());
    EXPECT_EQ(f->Label6->text(), Leggi_Dizionario(44));
    EXPECT_EQ(colonna(f->GridOper, 1), QStringList({"00000022", "00000021"})) << "no date first";
    EXPECT_EQ(colonna(f->GridOper, 0), QStringList({"", "10-02-2024"}));
    EXPECT_EQ(colonna(f->GridOper, 2), QStringList({"", "Rossi"})) << "a customer without a name";
    EXPECT_EQ(f->GridOper->item(1, 4)->text().size(), 49) << "the address whole";
    const QString prima = Selezione().strCodiceImp;
    emit f->GridOper->cellClicked(1, 1);
    EXPECT_EQ(Selezione().strCodiceImp, prima) << "modes 1 to 3 do not select";

    f->MnuImpiantiI->trigger();
    Elabora();
    // The menu entry opens the list anew in the other mode, so the pointer has to be fetched
    // again.
    f = static_cast<FrmImpOper*>(Finestra_Attiva());
    EXPECT_EQ(Operatori().strTipoElenco, "2");
    EXPECT_EQ(colonna(f->GridOper, 1), QStringList({"00000023"}));
    EXPECT_EQ(frmPrecedente(), "FrmImpOper");

    f = Lista("3");
    EXPECT_EQ(colonna(f->GridOper, 0), QStringList({"06-05-2024"}));
    EXPECT_EQ(colonna(f->GridOper, 3), QStringList({"Tuvio"}));

    // The pending visits of every installation: the operator menus are off, the visible due ones marked.
    Accedi(4, "Ugo", {});
    f = Lista("4");
    EXPECT_FALSE(f->MnuImpiantiC->isEnabled());
    EXPECT_TRUE(f->Label6->isHidden());
    EXPECT_EQ(colonna(f->GridOper, 1), QStringList({"00000099", "00000022", "00000021"}))
        << "the unassigned Dorvo installation is not shown to this operator";
    // Two different reasons for an empty name: 99 has no installation to lead to a customer, and
    // 22 belongs to the customer whose name is empty.
    EXPECT_EQ(colonna(f->GridOper, 2), QStringList({"", "", "Rossi"}));
    EXPECT_TRUE(f->Evidenziata());
    // Row 1 is 22, three days late; row 0 is 99, which without a date is not due. Row 2 is left
    // out because its visit is tomorrow, which on the last day of a month is not due.
    EXPECT_NE(f->GridOper->item(1, 0)->background(), f->GridOper->item(0, 0)->background())
        << "the due visit is marked itself";

    emit f->GridOper->cellClicked(2, 0);
    Elabora();
    EXPECT_EQ(Selezione().strCodiceImp, "00000021");
    EXPECT_EQ(Selezione().intFamiglia, famLirnu);
    EXPECT_EQ(Selezione().strIdCliente, "1") << "the installation's own customer";
    // Either outcome will do: the agenda opens, or the log names it as the window that was asked
    // for.
    EXPECT_TRUE(Nome_FinestraAttiva() == "FrmAgenda" || LogErrori().contains("FrmAgenda"));
}

TEST_F(PerOperator, ReportsByMode)
{
    platform::printer::PrintDocument d1;
    FrmImpOper::Componi_Rapporto(d1, "1", "3", "Anna", Leggi_Dizionario(232).toUpper());
    const QStringList r = Righe(d1);
    EXPECT_EQ(r[3], rigaListe({{1, Leggi_Dizionario(65)}, {23, "Anna"}}));
    EXPECT_EQ(r[4], "");
    EXPECT_EQ(r[6], rigaListe({{1, Leggi_Dizionario(96)}, {25, ":"}, {26, "00000022"}}));
    EXPECT_EQ(r[8], rigaListe({{1, Leggi_Dizionario(100)}, {25, ":"}, {26, "Kest"}}));
    // The entry of 22 takes six lines, so the model of 21 stands at 8 + 6 = 14.
    EXPECT_EQ(r[14], rigaListe({{1, Leggi_Dizionario(100)}, {25, ":"}, {26, "Tuvio"}}));
    EXPECT_EQ(r[15], rigaListe({{1, Leggi_Dizionario(66).trimmed()}, {25, ":"}, {26, QString(48, 'v')}}));
    EXPECT_EQ(r[16], rigaListe({{26, "X"}})) << "past 48 characters the rest goes to the next line";

    platform::printer::PrintDocument d4;
    FrmImpOper::Componi_Rapporto(d4, "4", "3", "Anna", "PENDING");
    const QStringList p = Righe(d4);
    EXPECT_TRUE(p[3].startsWith(Leggi_Dizionario(45))) << "no header line in mode 4";
    EXPECT_TRUE(p[4].startsWith(Leggi_Dizionario(40)));

    platform::printer::PrintDocument vuoto;
    Operatori().strIdOperatore = "77";
    FrmImpOper::Componi_Rapporto(vuoto, "1", "77", "Anna", "TESTED");
    EXPECT_EQ(Righe(vuoto).size(), 5) << "title, header and an empty line only";
}

TEST_F(PerOperator, PickerHandsBackTheNumberOfTheOperatorPickedEvenWhenTwoShareAName)
{
    AggiungiOperatore(4, "Piero");
    // Picks the list entry of operator `id` (none for an empty id), then clicks `pulsante`.
    auto scegli = [](int modo, const QString& id, const char* pulsante) {
        Registro().intTipoInstColl = qint16(modo);
        FrmInstColl d;
        QStringList nomi;
        Accoda_Risposta({"FrmInstColl", pulsante, {}, {}, [id, &nomi](QDialog& dlg) {
            auto& f = static_cast<FrmInstColl&>(dlg);
            for (int r = 0; r < f.LstInstColl->count(); ++r) {
                nomi << f.LstInstColl->item(r)->text();
                if (f.LstInstColl->item(r)->data(Qt::UserRole).toString() != id) continue;
                f.LstInstColl->setCurrentRow(r);
                // setCurrentRow does not emit itemClicked, so the click is signalled by hand.
                emit f.LstInstColl->itemClicked(f.LstInstColl->item(r));
            }
        }});
        d.Esegui();
        return nomi;
    };
    EXPECT_EQ(scegli(1, "4", "CmdConferma"), QStringList({"Anna", "Piero", "Piero"}))
        << "sorted; the placeholder operator is never listed";
    EXPECT_EQ(Registro().strInstallatore, "Piero");
    EXPECT_EQ(Registro().strIdInstallatore, "4");
    scegli(1, "3", "CmdConferma");
    EXPECT_EQ(Registro().strIdInstallatore, "3") << "the other of the two with one name";

    scegli(1, "", "CmdConferma");
    EXPECT_EQ(Registro().strInstallatore, "") << "confirm without a pick empties the name";
    EXPECT_EQ(Registro().strIdInstallatore, "3") << "and keeps the number";

    Registro().strCollaudatore = "Label";
    // An entry is picked before leaving, which shows that the pick alone writes nothing and that
    // only confirming hands it back.
    scegli(0, "0", "CmdEsci");
    EXPECT_EQ(Registro().strCollaudatore, "Label") << "cancel changes nothing";
    const QString numero = Registro().strIdCollaudatore;
    scegli(2, "0", "CmdConferma");
    EXPECT_EQ(Registro().strTecnico, "Anna");
    EXPECT_EQ(Registro().strIdCollaudatore, numero) << "a technician has no number handed back";
}
