// The shared message box, the transfer outcome and the customer name of an incoming call.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
struct Vista {
    QStringList visibili;  // the buttons shown, with their captions
    QString righe;
};

// Answers the next box with `pulsante`, recording what it showed.
void Rispondi(const QString& pulsante, Vista* vista)
{
    RispostaDialogo r;
    r.dialogo = "FrmMsgBox";
    r.pulsante = pulsante;
    r.prima = [vista](QDialog& d) {
        for (const char* n : {"Command1", "Command3", "Command2"}) {
            auto* b = d.findChild<QPushButton*>(QLatin1String(n));
            if (b->isVisibleTo(&d)) vista->visibili << QLatin1String(n) + "=" + b->text();
        }
        vista->righe = d.findChild<QLabel*>("Label1")->text() + "|" + d.findChild<QLabel*>("Label2")->text() + "|" +
                       d.findChild<QLabel*>("Label3")->text();
        EXPECT_EQ(d.windowTitle(), Leggi_Dizionario(208));
    };
    Accoda_Risposta(r);
}
}  // namespace

using MsgBox = AmbienteShell;

TEST_F(MsgBox, ButtonsCaptionsAndAnswersByCount)
{
    struct Caso {
        int tipo;
        QStringList tasti;  // strMsgTasto1..3
        const char* premuto;
        QStringList attesi;
        int risposta;
    };
    const QString si = Leggi_Dizionario(578), no = Leggi_Dizionario(579), ok = Leggi_Dizionario(441);
    const Caso casi[] = {
        {1, {}, "Command3", {"Command3=" + ok}, 0},
        {2, {}, "Command1", {"Command1=" + si, "Command2=" + no}, -1},
        {2, {}, "Command2", {"Command1=" + si, "Command2=" + no}, 0},
        {3, {}, "Command3", {"Command1=" + si, "Command3=" + ok, "Command2=" + no}, 2},
        {3, {"A", "B", "C"}, "Command1", {"Command1=A", "Command3=C", "Command2=B"}, -1},
        {2, {"Only", "", ""}, "Command2", {"Command1=Only", "Command2="}, 0},
        {7, {}, "Command3", {"Command1=" + si, "Command3=" + ok, "Command2=" + no}, 0},  // still closable
    };
    for (const Caso& c : casi) {
        Vista v;
        Rispondi(c.premuto, &v);
        const int r = Mostra_MsgBox(c.tipo, "one", "two", "three", c.tasti.value(0), c.tasti.value(1), c.tasti.value(2));
        EXPECT_EQ(r, c.risposta) << c.tipo << c.premuto;
        EXPECT_EQ(StatoMsgBox().intMsgRisposta, c.risposta);
        EXPECT_EQ(v.visibili, c.attesi) << c.tipo << c.premuto;
        EXPECT_EQ(v.righe, "one|two|three");
    }
}

// Return presses the box's default button (the first of two or three, the only one alone); the close box of
// the title bar presses its refusal (the second of two, the third of three, the only one alone).
TEST_F(MsgBox, ReturnAndTheCloseBoxPressTheBoxsOwnButtons)
{
    struct Caso {
        int tipo;
        bool invio;
        int risposta;
    };
    for (const Caso c : {Caso{1, true, 0}, Caso{2, true, -1}, Caso{3, true, -1}, Caso{1, false, 0}, Caso{2, false, 0},
                         Caso{3, false, 2}}) {
        RispostaDialogo r;
        r.dialogo = "FrmMsgBox";
        r.prima = [c](QDialog& d) {
            d.show();
            // Its size is its contents': no resize handle of the window manager under it.
            EXPECT_EQ(d.minimumSize(), d.maximumSize());
            if (c.invio) QTest::keyClick(&d, Qt::Key_Return);
            else d.close();
        };
        Accoda_Risposta(r);
        EXPECT_EQ(Mostra_MsgBox(c.tipo, "question"), c.risposta) << c.tipo << (c.invio ? " Return" : " close box");
        EXPECT_EQ(Dialoghi_SenzaRisposta(), QStringList()) << c.tipo << (c.invio ? " Return" : " close box");
        Dialoghi_SenzaRisposta().clear();
    }
}

TEST_F(MsgBox, AButtonEmptiesTheTextsAndKeepsTheCount)
{
    Vista prima, dopo;
    Rispondi("Command1", &prima);
    Mostra_MsgBox(2, "a", "b", "c", "X", "Y", "Z");
    MsgBoxStato& s = StatoMsgBox();
    EXPECT_TRUE(s.strMsgRiga1.isEmpty() && s.strMsgRiga2.isEmpty() && s.strMsgRiga3.isEmpty());
    EXPECT_TRUE(s.strMsgTasto1.isEmpty() && s.strMsgTasto2.isEmpty() && s.strMsgTasto3.isEmpty());
    EXPECT_EQ(s.intMsgTipo, 2);
    Rispondi("Command2", &dopo);
    FrmMsgBox::Mostra();  // shown again without setting anything
    EXPECT_EQ(dopo.righe, "||");
    EXPECT_EQ(dopo.visibili, (QStringList{"Command1=" + Leggi_Dizionario(578), "Command2=" + Leggi_Dizionario(579)}));
}

TEST_F(MsgBox, ADialogWithoutAnswerIsClosedAndRecordedInTests)
{
    Mostra_MsgBox(1, "nobody answers");
    EXPECT_EQ(Dialoghi_SenzaRisposta(), QStringList{"FrmMsgBox"});
    EXPECT_EQ(StatoMsgBox().intMsgRisposta, 0);
    Dialoghi_SenzaRisposta().clear();
}

// The opener a window runs its dialog for holds while the dialog runs, through a box opened over it for nobody;
// a box opened for a window of its own names that one while it is up; nothing is left after them.
TEST_F(MsgBox, TheOpenerIsTheInnermostRunningDialogsThatNamesOne)
{
    QStringList visti;
    RispostaDialogo r;
    r.dialogo = "FrmProva";
    r.prima = [&visti](QDialog& d) {
        visti << Chiamante_Dialogo();
        Mostra_MsgBox(1, "over the window's dialog");
        Mostra_MsgBoxPer("FrmAltra", 1, "for a window of its own");
        visti << Chiamante_Dialogo();
        d.reject();
    };
    Accoda_Risposta(r);
    for (int i = 0; i < 2; ++i) {
        RispostaDialogo box;
        box.dialogo = "FrmMsgBox";
        box.pulsante = "Command3";
        box.prima = [&visti](QDialog&) { visti << Chiamante_Dialogo(); };
        Accoda_Risposta(box);
    }
    DialogoModale dialogo("FrmProva");
    dialogo.Esegui("FrmFinestra");
    EXPECT_EQ(visti, (QStringList{"FrmFinestra", "FrmFinestra", "FrmAltra", "FrmFinestra"}));
    EXPECT_EQ(Chiamante_Dialogo(), "");
    EXPECT_EQ(Risposte_InAttesa(), 0);
}

namespace {
class FinestraProva : public Finestra {
public:
    FinestraProva() : Finestra("FrmProvaEsito") {}
};
}  // namespace

TEST_F(MsgBox, TransferOutcomeEnablesTheWindowAndReportsFailures)
{
    Registra_Finestra("FrmProvaEsito", [] { return new FinestraProva; });
    QWidget* w = Mostra_Form("FrmProvaEsito");
    using Tipo = EsitoTrasferimento::Tipo;
    struct Caso {
        EsitoTrasferimento esito;
        QString atteso;
    };
    Sessione_Scrittura().strDescrTrasf = "Zones";
    const QByteArray risposta("\x01\x02reply", 7);
    const QString rifiuto = Leggi_Dizionario(218).trimmed() + " Zones";
    const Caso casi[] = {
        {{Tipo::Fatto, kOK_MATE}, "before"},
        {{Tipo::Fatto, risposta, risposta}, "before"},
        {{Tipo::Rifiutato, kKO_MATES}, rifiuto},
        // A download the panel answered with a reply in place of taking it failed: no longer shown as done.
        {{Tipo::Rifiutato, risposta, risposta}, rifiuto},
        {{Tipo::Interrotto, kKO_MATES}, rifiuto},
        {{Tipo::NonInviato, kKO_MATES}, rifiuto},
        {{Tipo::SenzaRisposta, Testo_TempoScaduto()}, Leggi_Dizionario(162)},
    };
    for (const Caso& c : casi) {
        Scrivi_Messaggio("before");
        w->setEnabled(false);
        Sessione_Scrittura().booOccupato = true;
        Esito_Trasferimento(c.esito);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(Sessione().booOccupato);
        EXPECT_EQ(Leggi_Messaggio(), c.atteso) << c.esito.testo().toStdString();
    }
}

TEST_F(MsgBox, CustomerNameOfTheInstallationInSession)
{
    CreaArchivi();
    AggiungiCliente(7, "Rossi Srl");
    AggiungiImpianto(12, "Kest", 7);
    Selezione().strCodiceImpLog = "00000012";
    EXPECT_EQ(Nome_Cliente(), "") << "no session: the registry is not read";
    Sessione_Scrittura().strCodiceImpConn = "00000012";
    EXPECT_EQ(Nome_Cliente(), "Rossi Srl");
    Selezione().strCodiceImpLog = "00000099";
    EXPECT_EQ(Nome_Cliente(), "");
    Selezione().strCodiceImpLog = "1 OR 1=1";
    EXPECT_EQ(Nome_Cliente(), "");
    EXPECT_EQ(LogErrori(), "");
}
