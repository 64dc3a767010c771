// The operator list window and its printout.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "link/StatoLinea.h"
#include "operators/FrmDatiO.h"
#include "operators/FrmOper.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "operators/StampeOperatori.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "shell/SceltaStampa.h"
#include "storage/Percorsi.h"
#include "support/Schermate.h"
#include "support/Elenchi.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class Elenco : public AmbienteOperatori {
protected:
    void SetUp() override
    {
        AmbienteOperatori::SetUp();
        AggiungiImpianto(5, "Dorvmini");
        AggiungiImpianto(9, "Dorvmaxim");
        AggiungiImpianto(12, "Dorvmini");
        Crea_ParamOper();
        AggiungiOperatore(0, "Zeno", "111111", 1, true, "00000005|00000009|00000012|", "16777215|16777215|16777215|", true);
        AggiungiOperatore(4, "Anna", "222222", 2, true, "........|00000009|00000012|", "        |7       |7       |");
        AggiungiOperatore(-1, QString(25, '?'), "", 0, false, "", "");
        {
            platform::db::Database db(Percorso_Dati(kDbAnagraf));
            db.execute("INSERT INTO Operator (ID, Nome, Login) VALUES (7, 'Mara', 'x')");  // every other column NULL
            db.execute("UPDATE Operator SET Indirizzo = 'Via Po 3', Telefono = ' 555 ' WHERE ID = 4");
        }
        Accedi("111111");
    }
    FrmOper* Apri()
    {
        Chiudi_Finestre();
        Elabora();
        auto* f = static_cast<FrmOper*>(Mostra_Form("FrmOper"));
        Elabora();
        return f;
    }
    static QStringList Riga(const QAbstractItemView* g, int r) { return testsupport::Riga(g, r); }
    static QString Si() { return Leggi_Dizionario(578).trimmed().toUpper(); }
    static QString No() { return Leggi_Dizionario(579).trimmed().toUpper(); }
};

TEST_F(Elenco, TheGridListsEveryOperatorByNameWithoutCodeOrPlaceholder)
{
    FrmOper* f = Apri();
    VistaElenco* g = f->GridOper;
    ASSERT_EQ(g->model()->rowCount(), 3);
    EXPECT_EQ(Riga(g, 0), (QStringList{"4", "Anna", "Via Po 3", " 555 ", "2", "X", No()}));
    EXPECT_EQ(Riga(g, 1), (QStringList{"7", "Mara", "", "", "", "", No()}));
    EXPECT_EQ(Riga(g, 2), (QStringList{"0", "Zeno", "", "", "1", "X", Si()}));
    const QAbstractItemModel* m = g->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), Leggi_Dizionario(36).trimmed().left(3));
    EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(),
              Leggi_Dizionario(719).trimmed().left(3) + ". " + Leggi_Dizionario(320).trimmed().left(3) + ". ");
    EXPECT_EQ(m->headerData(5, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(m->index(0, 6).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    for (int c = 0; c < m->columnCount(); ++c)  // every heading and cell whole
        EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(m->headerData(c, Qt::Horizontal).toString())) << c;
    EXPECT_GE(g->columnWidth(2), g->fontMetrics().horizontalAdvance("Via Po 3"));
    EXPECT_EQ(f->windowTitle(), Leggi_Dizionario(129).toUpper());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(139));
    EXPECT_TRUE(f->CmdNuovo->isEnabled());
    for (int r = 0; r < m->rowCount(); ++r)
        for (const QString& v : Riga(g, r)) EXPECT_FALSE(v.contains("pbkdf2") || v == "x");
}

TEST_F(Elenco, AClickOpensTheCardOfThatOperatorAndEnterDoesTheSame)
{
    FrmOper* f = Apri();
    testsupport::Clicca(f->GridOper, 0, 3);
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmDatiO");
    EXPECT_EQ(Operatori().strIdOperatore, "4");
    EXPECT_EQ(static_cast<FrmDatiO*>(Finestra_Attiva())->txtNome->text(), "Anna");

    f = Apri();
    testsupport::Invio(f->GridOper, 2, 1);
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmDatiO");
    EXPECT_EQ(Operatori().strIdOperatore, "0");
}

TEST_F(Elenco, AnEmptyListShowsNoRowAndOpensNothing)
{
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("DELETE FROM Operator WHERE ID <> -1");
    }
    FrmOper* f = Apri();
    EXPECT_EQ(f->GridOper->model()->rowCount(), 0) << "no blank row stands selected";
    testsupport::Clicca_Vuoto(f->GridOper);
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmOper");
}

TEST_F(Elenco, TheInstallationsPanelIsForLevelOne)
{
    FrmOper* f = Apri();
    testsupport::Clicca(f->GridOper, 0, 6);
    EXPECT_FALSE(f->Picture1->isHidden());
    EXPECT_EQ(f->Label3->text(), Leggi_Dizionario(248).trimmed() + ": ");
    EXPECT_EQ(f->Label4->text(), "Anna");
    QStringList codici;
    for (int i = 0; i < f->lstCentrali->count(); ++i) codici << f->lstCentrali->item(i)->text();
    EXPECT_EQ(codici, (QStringList{"00000009", "00000012"}));
    testsupport::Clicca(f->GridOper, 1, 6);
    EXPECT_EQ(f->lstCentrali->count(), 0) << "a NULL list assigns nothing";
    EXPECT_EQ(f->cmdEsci->text(), "exit") << "it closes the panel; nobody is logged out";
    f->cmdEsci->click();
    EXPECT_TRUE(f->Picture1->isHidden());

    Accedi("222222");
    f = Apri();
    EXPECT_FALSE(f->CmdNuovo->isEnabled());
    QStringList righe;
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = "Command3";
    r.prima = [&righe](QDialog& d) {
        auto& m = static_cast<FrmMsgBox&>(d);
        righe << m.Label1->text() << m.Label2->text() << m.Label3->text();
    };
    Accoda_Risposta(r);
    testsupport::Clicca(f->GridOper, 0, 6);
    EXPECT_EQ(righe, (QStringList{Leggi_Dizionario(888).trimmed(), Leggi_Dizionario(889).trimmed(),
                                  Leggi_Dizionario(890).trimmed()}));
    EXPECT_TRUE(f->Picture1->isHidden());
    f->CmdNuovo_Click();  // the handler checks the level again
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmOper");
    testsupport::Clicca(f->GridOper, 0, 2);
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmDatiO") << "every level that reaches the list opens a card";
}

TEST_F(Elenco, NewOperatorOpensAnEmptyCardInAddMode)
{
    FrmOper* f = Apri();
    Operatori().strIdOperatore = "4";
    RispostaDialogo r;
    r.dialogo = "frmPassOperatore";
    r.pulsante = "CmdOkNo_1";
    Accoda_Risposta(r);
    f->CmdNuovo->click();
    Elabora();
    EXPECT_EQ(Dialoghi_Mostrati(), QStringList{"frmPassOperatore"});
    EXPECT_EQ(Operatori().strIdOperatore, "6") << "the card proposed the number";
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmOper") << "cancelling the code returns to the list";
}

TEST_F(Elenco, ThePendingVisitsMenuSetsItsMode)
{
    FrmOper* f = Apri();
    EXPECT_FALSE(f->MnuImpiantiI->isEnabled());
    f->MnuInterventiI->trigger();
    EXPECT_EQ(Operatori().strTipoElenco, "4");
}

namespace {
QString campo(const QString& label, int colonnaDuePunti, int colonnaValore, const QString& valore)
{
    QString s = label;
    if (s.size() >= colonnaDuePunti) s += "\n";
    return (s.leftJustified(s.lastIndexOf('\n') + colonnaDuePunti, ' ') + ":").leftJustified(
               s.lastIndexOf('\n') + colonnaValore, ' ') + valore;
}
}  // namespace

TEST_F(Elenco, ListPrintoutShowsSixLinesPerOperatorAndCodesOnlyForLevelOne)
{
    const QString etichettaTutte = Leggi_Dizionario(719).trimmed().left(3) + ". " + Leggi_Dizionario(320).trimmed() + ". ";
    const auto blocco = [&](const QString& nome, const QString& indirizzo, const QString& telefono,
                            const QString& livello, const QString& abil, const QString& tutte) {
        return QStringList{campo(Leggi_Dizionario(24).trimmed(), 21, 23, nome),
                           campo(Leggi_Dizionario(26).trimmed(), 21, 23, indirizzo),
                           campo(Leggi_Dizionario(27).trimmed(), 21, 23, telefono),
                           campo(Leggi_Dizionario(3).trimmed(), 21, 22, livello),
                           campo(Leggi_Dizionario(4).trimmed(), 21, 23, abil),
                           campo(etichettaTutte, 21, 23, tutte)};
    };
    const auto righe = [](const platform::printer::PrintDocument& d) {
        QStringList r;
        for (const QString& l : d.plainLines()) r << l.trimmed();
        return r.join('\n').split('\n');
    };
    const auto pulite = [](QStringList l) {
        for (QString& s : l) s = s.trimmed();
        return l;
    };
    platform::printer::PrintDocument doc;
    Componi_ElencoOperatori(doc, true);
    QStringList atteso{"", Leggi_Dizionario(129).toUpper(), ""};
    atteso << pulite(blocco("Anna", "Via Po 3", "555", " 2", "X", No()))
           << QString(22, ' ') + "00000009" << QString(22, ' ') + "00000012" << "";
    atteso << pulite(blocco("Mara", "", "", "", "", No())) << "";
    atteso << pulite(blocco("Zeno", "", "", " 1", "X", Si())) << "";
    EXPECT_EQ(righe(doc).join('\n'), pulite(atteso).join('\n'));

    platform::printer::PrintDocument livello2;
    Componi_ElencoOperatori(livello2, false);
    EXPECT_EQ(righe(livello2).size(), 3 + 3 * 7) << "no installation lines below level 1";
}

TEST_F(Elenco, ListPrintsToPdfAndAFailureIsLoggedWithTheBusyFlagCleared)
{
    FrmOper* f = Apri();
    platform::printer::setChoiceForTests([]() -> std::optional<platform::printer::PrintTarget> { return std::nullopt; });
    f->MnuStampaE->trigger();
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_EQ(LogErrori(), "");

    const QString testo = Testo_StampaPdf("elenco.pdf", [&] { f->MnuStampaE->trigger(); });
    EXPECT_TRUE(testo.contains("Anna") && testo.contains("Mara") && testo.contains("Zeno"));
    EXPECT_TRUE(testo.contains("00000012"));
    EXPECT_FALSE(testo.contains(QString(25, '?')));
    EXPECT_EQ(f->PMessaggi->text(), Testo_StampaSuFile(folder.root() + "/elenco.pdf")) << "where the file went is said";
    testsupport::Schermata(f, "operatori-elenco-stampato");

    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("ALTER TABLE Operator RENAME TO Altro");
    }
    QString detto;
    Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) { detto = static_cast<FrmMsgBox&>(d).Label1->text(); }});
    f->MnuStampaE->trigger();
    EXPECT_EQ(detto, Leggi_Dizionario(789)) << "the operator is told, not only the log";
    EXPECT_TRUE(LogErrori().contains("FrmOper.MnuStampaE_Click"));
    EXPECT_FALSE(Sessione().booOccupato);
}

// Every print of these windows and of the configuration goes one road: a cancel says nothing and leaves no
// earlier file named on the status line; a printer that refuses is told on screen (text 789) and logged.
TEST_F(Elenco, APrintCancelledSaysNothingAndARefusedOneIsTold)
{
    const struct {
        const char* finestra;
        const char* id;  // the operator a card shows
        const char* voce;
        const char* procedura;
    } casi[] = {
        {"FrmOper", "", "MnuStampaE", "FrmOper.MnuStampaE_Click"},
        {"FrmDatiO", "4", "MnuStampaP", "FrmDatiO.MnuStampaP_Click"},
        {"FrmConfig", "", "MnuStampaP", "FrmConfig.MnuStampaP_Click"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        Chiudi_Finestre();
        Elabora();
        Operatori().strIdOperatore = c.id;
        QWidget* f = Mostra_Form(c.finestra);
        ASSERT_TRUE(f);
        Elabora();
        auto* voce = f->findChild<QAction*>(c.voce);
        ASSERT_TRUE(voce);
        auto* stato = f->findChild<QLabel*>("PMessaggi");
        const QString pdf = folder.root() + "/" + c.finestra + ".pdf";
        EXPECT_FALSE(Testo_StampaPdf(QString(c.finestra) + ".pdf", [&] { voce->trigger(); }).isEmpty());
        ASSERT_EQ(stato->text(), Testo_StampaSuFile(pdf));

        Dialoghi_Mostrati().clear();
        platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
        voce->trigger();
        EXPECT_FALSE(stato->text().contains(pdf)) << "the earlier print is no news";
        EXPECT_TRUE(Dialoghi_Mostrati().filter("FrmMsgBox").isEmpty());

        platform::printer::setChoiceForTests([&] {
            platform::printer::PrintTarget t;
            t.pdfPath = folder.root() + "/no/such/folder/x.pdf";  // the printer refuses the job
            return std::optional<platform::printer::PrintTarget>(t);
        });
        QString detto;
        Accoda_Risposta({"FrmMsgBox", "Command3", {}, {}, [&](QDialog& d) { detto = static_cast<FrmMsgBox&>(d).Label1->text(); }});
        voce->trigger();
        EXPECT_EQ(detto, Leggi_Dizionario(789));
        EXPECT_EQ(Risposte_InAttesa(), 0);
        EXPECT_TRUE(LogErrori().contains(c.procedura));
        EXPECT_FALSE(Sessione().booOccupato);
        platform::printer::setChoiceForTests({});
    }
}

// The operator table's reads for the list, without the window.
TEST_F(Elenco, StoreReadsTheListAndTheAssignedUnitsAndAMissingTableIsAnError)
{
    const std::vector<QStringList> righe = Righe_ElencoOperatori("S", "N");
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[2], (QStringList{"0", "Zeno", "", "", "1", "X", "S"}));
    const std::optional<CentraliOperatore> zeno = Leggi_CentraliOperatore("0");
    ASSERT_TRUE(zeno);
    EXPECT_EQ(zeno->nome.trimmed(), "Zeno");
    EXPECT_EQ(zeno->listaCentrali, "00000005|00000009|00000012|");
    EXPECT_FALSE(Leggi_CentraliOperatore("99"));
    {
        platform::db::Database db(Percorso_Dati(kDbAnagraf));
        db.execute("ALTER TABLE Operator RENAME TO Altro");
    }
    EXPECT_ANY_THROW(Righe_ElencoOperatori("S", "N"));
    EXPECT_ANY_THROW(Leggi_CentraliOperatore("0"));
}
