// The Kest status window: the stored status shown, the status upload, and the remote commands against the
// simulated panel on the in-process line.

#include "FixtureKest.h"

#include "codecs/StatoCodec.h"
#include "common/Dizionario.h"
#include "families/kest/windows/FrmStatoIm.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "platform/clock/Clock.h"
#include "registry/MenuImpianto.h"
#include "shell/Dialoghi.h"
#include "shell/TestiShell.h"

#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

using namespace kesttest;

namespace {

// How well a button's caption reads as drawn: the contrast ratio (1 to 21) between the colour most of the
// middle of the button shows (its background) and the pixel there farthest from it (the caption's).
double Contrasto(QWidget* w)
{
    const QImage im = w->grab().toImage();
    const QRect centro(im.width() / 4, im.height() * 3 / 10, im.width() / 2, im.height() * 2 / 5);
    const auto luce = [](QRgb p) {
        const auto canale = [](int v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canale(qRed(p)) + 0.7152 * canale(qGreen(p)) + 0.0722 * canale(qBlue(p));
    };
    QHash<QRgb, int> volte;
    for (int y = centro.top(); y <= centro.bottom(); ++y)
        for (int x = centro.left(); x <= centro.right(); ++x) ++volte[im.pixel(x, y)];
    QRgb fondo = 0;
    for (auto it = volte.cbegin(); it != volte.cend(); ++it)
        if (it.value() > volte.value(fondo)) fondo = it.key();
    double migliore = 1;
    for (auto it = volte.cbegin(); it != volte.cend(); ++it) {
        const double a = luce(fondo), b = luce(it.key());
        migliore = std::max(migliore, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
    }
    return migliore;
}

// A status reply: 98 characters, every nibble 0 but those given (1-based character, value 0..15).
QByteArray Stato(std::initializer_list<std::pair<int, int>> nibble)
{
    QByteArray r(98, '0');
    for (auto [c, v] : nibble) r[c - 1] = char(48 + v);
    return r;
}

class StatoKest : public FixtureKest {
protected:
    FrmStatoIm* Finestra() { return Apri<FrmStatoIm>(QStringLiteral("FrmStatoIm")); }
    // Complete requests of the PC with this code byte.
    QList<QByteArray> Richieste(int codice) const
    {
        QList<QByteArray> out;
        for (const QByteArray& r : sim->requests)
            if (!r.isEmpty() && quint8(r[0]) == codice && !out.contains(r)) out << r;
        return out;
    }
};

TEST_F(StatoKest, WithoutASessionTheStoredStatusIsShownAndTheCommandsAreOff)
{
    Esegui("UPDATE Zone SET TipoIngresso = 2, InAllarme = 1, StEscluso = 1 WHERE Zona = 2");
    Esegui("UPDATE Zone SET TipoIngresso = 0 WHERE Zona = 3");
    Esegui("UPDATE Zone SET TipoIngresso = 1 WHERE Zona NOT IN (2, 3)");
    Esegui("UPDATE Centrale SET ErrBatt = 1");
    Esegui("UPDATE Uscite SET Stato = 1 WHERE Sigla = 'FUOCO'");
    FrmStatoIm* f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), T(580).toUpper());
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(508));
    EXPECT_EQ(f->LblUCD->text(), "") << "never uploaded";
    for (QWidget* w : {static_cast<QWidget*>(f->CmdAttiva), static_cast<QWidget*>(f->CmdApplica),
                       static_cast<QWidget*>(f->CmdReset), static_cast<QWidget*>(f->CmdTestB)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->MnuTrasferimento->menuAction()->isEnabled());
    EXPECT_EQ(f->LblNZona[1]->text(), "2");
    EXPECT_EQ(f->LblTipo[1]->text(), Leggi_Dizionario(448).trimmed());
    EXPECT_TRUE(f->OptAllarme[1]->isChecked());
    EXPECT_FALSE(f->ChkInclusa[1]->isChecked());
    EXPECT_TRUE(f->ChkInclusa[0]->isChecked());
    EXPECT_FALSE(f->ChkInclusa[2]->isEnabled()) << "type 0";
    EXPECT_TRUE(f->OptBat->isChecked());
    EXPECT_FALSE(f->OptBus->isChecked());
    const int fuoco = 12;  // the template's output order
    EXPECT_EQ(f->LblOut[fuoco]->text(), Leggi_Dizionario(465));
    EXPECT_FALSE(f->OptRiposo[fuoco]->isChecked());
    EXPECT_TRUE(f->OptRiposo[0]->isChecked());
    // A command reached some other way is refused.
    f->CmdTestB->setEnabled(true);
    f->CmdTestB->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(testiFrame::kSenzaSessione));
    EXPECT_TRUE(RigheLog().filter("/580/").isEmpty());
}

TEST_F(StatoKest, TheArmingStatePaintsThePanelAndTheWalkTestEntry)
{
    struct Caso { int stato; int testo; const char* colore; int menu; bool abilitato; };
    const Caso casi[] = {{0, 503, "", 243, true},        {2, 503, "", 243, true},        {3, 504, "#ffff00", 243, false},
                         {7, 505, "#ffff00", 243, false}, {8, 506, "#ffff00", 243, false}, {9, 507, "#00ff00", 244, true},
                         {15, 507, "#00ff00", 244, true}};
    for (const Caso& c : casi) {
        Esegui("UPDATE Centrale SET Stato = ?", {c.stato});
        FrmStatoIm* f = Finestra();
        ASSERT_TRUE(f);
        const QString testo = c.testo == 503 ? Leggi_Dizionario(503).toUpper() : Leggi_Dizionario(c.testo);
        EXPECT_EQ(f->PAttivato->text(), testo) << c.stato;
        EXPECT_EQ(f->PAttivato->property("colore").toString(), c.colore) << c.stato;
        EXPECT_EQ(f->MnuIniziaTZ->text(), Leggi_Dizionario(c.menu)) << c.stato;
        EXPECT_EQ(f->MnuIniziaTZ->isEnabled(), c.abilitato) << c.stato;
    }
    Accedi(6);
    FrmStatoIm* f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->MnuIniziaTZ->isEnabled()) << "level 6";
    EXPECT_FALSE(f->CmdEsci->isEnabled());
    EXPECT_FALSE(f->findChild<QMenu*>("MnuProgrammazione")->menuAction()->isEnabled());
    EXPECT_FALSE(f->MnuStampa->menuAction()->isEnabled());
}

TEST_F(StatoKest, ShortZoneTableGreysTheMissingZones)
{
    Esegui("DELETE FROM Zone WHERE Zona > 8");
    FrmStatoIm* f = Finestra();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ChkInclusa[8]->isEnabled());
    EXPECT_FALSE(f->ChkInclusa[9]->isEnabled());
    EXPECT_EQ(f->LblNZona[9]->text(), "");
}

TEST_F(StatoKest, TheStatusReportPrintsWhatIsStored)
{
    Esegui("UPDATE Centrale SET Stato = 3, ErrBus = 1");
    Esegui("UPDATE Zone SET TipoIngresso = 1, InAllarme = 1, Aperto = 1 WHERE Zona = 1");
    Esegui("UPDATE Zone SET TipoIngresso = 2, StEscluso = 1 WHERE Zona = 2");
    Esegui("INSERT INTO Zone (Zona, TipoIngresso) VALUES (11, 3), (12, 3)");
    Esegui("UPDATE Uscite SET Stato = 1 WHERE Sigla <> 'SI'");
    FrmStatoIm* f = Finestra();
    ASSERT_TRUE(f);
    // A cancelled dialog prints nothing.
    f->MnuStampaP->trigger();
    EXPECT_FALSE(Sessione().booOccupato);
    EXPECT_TRUE(LogErrori().isEmpty());
    const QString testo = Testo_StampaPdf(QStringLiteral("stato.pdf"), [&] { f->MnuStampaP->trigger(); });
    const QStringList righe = testo.split('\n');
    const auto riga = [&](const QString& inizio) {
        for (const QString& r : righe)
            if (r.simplified().startsWith(inizio)) return r.simplified();
        return QString();
    };
    EXPECT_TRUE(testo.contains(T(580).toUpper())) << testo.toStdString();
    EXPECT_EQ(riga(T(118) + "="), T(118) + "= " + Leggi_Dizionario(504));
    EXPECT_EQ(riga("1 " + T(447)), "1 " + T(447) + " X X X") << "alarm, open, included";
    EXPECT_EQ(riga("2 " + T(448)), "2 " + T(448)) << "excluded: no mark";
    EXPECT_FALSE(riga("12 ").isEmpty()) << "every zone row";
    // A name that reaches past the colon's column puts the colon on the next line.
    const int si = int(righe.indexOf(QRegularExpression("^\\s*" + Leggi_Dizionario(495) + "\\s*$")));
    ASSERT_GE(si, 0);
    EXPECT_EQ(righe[si + 1].simplified(), ": X") << "at rest";
    EXPECT_EQ(righe[si + 3].simplified(), ":") << "active";
    EXPECT_EQ(riga(Leggi_Dizionario(457)), Leggi_Dizionario(457) + " :");
    EXPECT_EQ(riga(T(410)), T(410) + " :X");
    EXPECT_EQ(riga(T(409)), T(409) + " :");
    EXPECT_FALSE(Sessione().booOccupato);
}

class StatoLinea : public StatoKest {
protected:
    void SetUp() override
    {
        StatoKest::SetUp();
        Linea();
    }
    FrmStatoIm* InSessione()
    {
        EXPECT_TRUE(Connesso()) << LogErrori().toStdString();
        return Finestra();
    }
};

TEST_F(StatoLinea, OpeningInSessionUploadsAndStoresTheStatus)
{
    Accedi(3);
    // Zone 4 excluded (bit 6), zone 5 temporarily excluded (bit 0); RELEA and FUOCO active; mains fault.
    image.set(B(38), Stato({{2, 1}, {69, 4}, {72, 1}, {95, 1}, {96, 4}, {97, 8}}));
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    EXPECT_GE(RigheLog().indexOf("240/580/7/42"), 0);
    EXPECT_FALSE(f->LblUCD->text().isEmpty());
    EXPECT_TRUE(f->CmdApplica->isEnabled());
    EXPECT_FALSE(f->MnuIniziaTZ->isEnabled()) << "level 3";
    EXPECT_FALSE(f->ChkInclusa[3]->isChecked());
    EXPECT_FALSE(f->ChkInclusa[4]->isChecked());
    EXPECT_TRUE(f->ChkInclusa[5]->isChecked());
    EXPECT_EQ(Colonna("SELECT Incluso FROM Zone WHERE Zona IN (4, 5) ORDER BY Zona"), "1|0") << "True = excluded";
    EXPECT_EQ(Colonna("SELECT Sigla FROM Uscite WHERE Stato = 1 ORDER BY Sigla"), "FUOCO|RELEA");
    EXPECT_TRUE(f->Opt220->isChecked());
    // The walk test is refused in its handler too.
    f->MnuIniziaTZ_Click();
    EXPECT_TRUE(Richieste(85).isEmpty());
    // A reply the parser refuses is reported as a failure and stored nowhere.
    image.set(B(38), "0x" + QByteArray(96, '0'));
    Esegui("UPDATE Uscite SET Stato = 0");
    f->MnuCaricaD_Click();
    EXPECT_EQ(f->PMessaggi->text(), T(218) + " " + f->windowTitle());
    EXPECT_EQ(RigheLog().count("240/580/7/42"), 1);
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->isEnabled());
}

TEST_F(StatoLinea, ApplyingInclusionsAsksBeforeExcludingThenReadsTheZonesBack)
{
    Esegui("UPDATE Zone SET TipoIngresso = 3, Settore = 1, Gong = 1, LuceCortesia = 1, NC_NO = 0 WHERE Zona = 1");
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    f->ChkInclusa[0]->setChecked(false);
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
    f->CmdApplica->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(455));
    EXPECT_TRUE(Richieste(68).isEmpty());
    // Zone 1 goes out, zone 2 (flag ":2", 162) stays in; the panel answers zone 1 with "4;" (75).
    image.set(B(36), QByteArray(20, '0') + "4;" + ":2" + QByteArray(16, '0'));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->CmdApplica->click();
    const QList<QByteArray> inviati = Richieste(68);
    ASSERT_EQ(inviati.size(), 1) << LogErrori().toStdString();
    const QByteArray p = inviati.first().mid(1);
    ASSERT_EQ(p.size(), 40);
    EXPECT_EQ(p.left(2), "03");
    EXPECT_EQ(p.mid(20, 2), ">8") << "128 + 64 + 32 + 8";
    EXPECT_EQ(p.mid(22, 2), "00");
    EXPECT_EQ(Colonna("SELECT Incluso || TempEscluso || StEscluso FROM Zone WHERE Zona <= 2 ORDER BY Zona"), "111|000");
    EXPECT_GE(RigheLog().indexOf("520/580/7/42"), 0);
    EXPECT_FALSE(f->ChkInclusa[0]->isChecked());
    EXPECT_EQ(f->PMessaggi->text(), T(178).arg(T(693) + ' ' + T(520))) << "taken and read back: said so";
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
    // Including a zone again asks nothing.
    f->ChkInclusa[0]->setChecked(true);
    f->CmdApplica->click();
    EXPECT_EQ(Richieste(68).size(), 2);
}

TEST_F(StatoLinea, ArmingSendsTheChosenCommandAndLogsWhatThePanelReports)
{
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->PAttivato->text(), Leggi_Dizionario(503).toUpper());
    f->CmdAttiva->click();
    ASSERT_TRUE(f->LstAttiva->isVisible());
    // A cancelled choice, then the sector-1 arming.
    f->LstAttiva_Click(0);
    f->CmdAttiva->click();
    EXPECT_EQ(f->PAttivato->property("colore").toString(), "#00ffff");
    EXPECT_FALSE(f->PAttivato->isEnabled());
    EXPECT_GE(Contrasto(f->PAttivato), 4.5) << "the greyed caption reads on cyan";
    f->CmdAttiva->click();
    f->LstAttiva_Click(1);
    EXPECT_EQ(f->PAttivato->text(), Leggi_Dizionario(505));
    image.set(B(38), Stato({{2, 4}}));
    f->PAttivato->click();
    EXPECT_EQ(Richieste(81).size(), 1) << LogErrori().toStdString();
    EXPECT_TRUE(Richieste(80).isEmpty());
    EXPECT_EQ(f->PAttivato->text(), Leggi_Dizionario(505));
    const QStringList log = RigheLog();
    EXPECT_GE(log.indexOf("505/580/7/42"), 0);
    EXPECT_TRUE(StatoCodec().booImpInserito);
    EXPECT_FALSE(f->MnuIniziaTZ->isEnabled());
    EXPECT_TRUE(f->CmdEsci->isEnabled() && f->CmdApplica->isEnabled()) << "the lock is given back";
    EXPECT_FALSE(Sessione().booOccupato);
    // While the panel is armed the arming button only beeps, and says why.
    f->CmdAttiva->click();
    EXPECT_EQ(f->PMessaggi->text(), Leggi_Dizionario(107).trimmed() + ": " + Leggi_Dizionario(1076));
    f->PAttivato->click();
    EXPECT_EQ(Richieste(81).size(), 1);
}

// A choice taken from the list and not sent yet looks like a choice, not like the state the panel reports,
// says how to send it, and stays while Apply repaints the status of a panel still disarmed; then it is sent.
TEST_F(StatoLinea, AChoiceStillToSendLooksLikeOneAndOutlivesApply)
{
    image.set(B(38), Stato({{2, 3}}));
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->PAttivato->text(), Leggi_Dizionario(504));
    const QString armato = f->PAttivato->styleSheet();  // the reported total arming
    image.set(B(38), Stato({}));
    f->MnuCaricaD->trigger();
    ASSERT_EQ(f->PAttivato->text(), Leggi_Dizionario(503).toUpper());
    f->CmdAttiva->click();
    ASSERT_TRUE(f->LstAttiva->isVisible());
    emit f->LstAttiva->itemClicked(f->LstAttiva->item(0));
    EXPECT_EQ(f->PAttivato->text(), Leggi_Dizionario(504));
    EXPECT_EQ(f->PAttivato->property("colore").toString(), "#ffff00");
    EXPECT_NE(f->PAttivato->styleSheet(), armato) << "a choice to send is not drawn as the armed state";
    EXPECT_TRUE(f->PAttivato->property("daInviare").toBool());
    EXPECT_EQ(f->PMessaggi->text(), T(803));
    emit f->LstAttiva->itemDoubleClicked(f->LstAttiva->item(0));
    image.set(B(36), QByteArray(40, '0'));
    f->CmdApplica->click();
    ASSERT_EQ(Richieste(68).size(), 1);
    EXPECT_EQ(f->PAttivato->text(), Leggi_Dizionario(504)) << "Apply keeps the choice";
    EXPECT_TRUE(f->PAttivato->property("daInviare").toBool());
    EXPECT_TRUE(f->PAttivato->isEnabled());
    image.set(B(38), Stato({{2, 3}}));
    f->PAttivato->click();
    EXPECT_EQ(Richieste(80).size(), 1);
    EXPECT_FALSE(f->PAttivato->property("daInviare").toBool()) << "sent: the panel shows the state again";
}

// An arming the panel refuses leaves the choice open again: the button is back as the disarmed panel showed
// it before the choice, its colours too, and the next click offers the list, not the "already armed" beep.
TEST_F(StatoLinea, ARefusedArmingCanBeChosenAgain)
{
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    const QString disarmato = f->PAttivato->styleSheet();
    f->CmdAttiva->click();
    f->LstAttiva_Click(1);
    sim->naksPerFrame = 1000;
    f->PAttivato->click();
    EXPECT_NE(f->PMessaggi->text(), Leggi_Dizionario(508));
    EXPECT_EQ(f->PAttivato->text(), Leggi_Dizionario(503).toUpper());
    EXPECT_EQ(f->PAttivato->property("colore").toString(), "");
    EXPECT_EQ(f->PAttivato->styleSheet(), disarmato);
    EXPECT_GE(Contrasto(f->PAttivato), 4.5) << "greyed, its caption still reads";
    EXPECT_FALSE(f->PAttivato->isEnabled());
    sim->naksPerFrame = 0;
    f->CmdAttiva->click();
    EXPECT_TRUE(f->LstAttiva->isVisible()) << f->PMessaggi->text().toStdString();
}

// The link's refresh of the window on screen (a session that comes up, a line reset) enables the command
// buttons only for an operator who may command.
TEST_F(StatoLinea, TheLinkRefreshKeepsTheCommandsToTheOperatorsRight)
{
    ASSERT_TRUE(Connesso()) << LogErrori().toStdString();
    Accedi(5);
    FrmStatoIm* f = Finestra();
    ASSERT_TRUE(f);
    for (const int livello : {5, 3}) {
        Accedi(livello);
        Aggiorna_StatoLinea();
        for (QWidget* w : {static_cast<QWidget*>(f->CmdAttiva), static_cast<QWidget*>(f->CmdApplica),
                           static_cast<QWidget*>(f->CmdReset), static_cast<QWidget*>(f->CmdTestB)})
            EXPECT_EQ(w->isEnabled(), livello < 5) << w->objectName().toStdString() << " at level " << livello;
        EXPECT_TRUE(f->MnuTrasferimento->menuAction()->isEnabled());
    }
}

// An arming or a zone change the panel took is logged even when its read-back finds no answer, and the
// window says it was sent but not read back: the arming stays shown as sent, the walk test closed.
TEST_F(StatoLinea, ACommandThePanelTookIsLoggedWhenItsReadBackFails)
{
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    f->CmdAttiva->click();
    f->LstAttiva_Click(1);
    image.answerLimit = int(image.codes.size()) + 1;  // the command is taken, its status upload answered by nothing
    f->PAttivato->click();
    EXPECT_EQ(Richieste(81).size(), 1);
    EXPECT_EQ(f->PMessaggi->text(), T(testiFrame::kNonRiletto) + " " + f->windowTitle() + " - " + T(162));
    EXPECT_GE(RigheLog().indexOf("505/580/7/42"), 0);
    EXPECT_FALSE(f->MnuIniziaTZ->isEnabled());
    f->CmdAttiva->click();
    EXPECT_FALSE(f->LstAttiva->isVisible()) << "the arming is not offered again as if it had not gone";

    // The panel speaks again, and falls silent after the zone command.
    sim->silent = false;
    sim->start();
    image.answerLimit = int(image.codes.size()) + 1;
    f->CmdApplica->click();
    EXPECT_EQ(Richieste(68).size(), 1);
    EXPECT_EQ(f->PMessaggi->text(), T(testiFrame::kNonRiletto) + " " + T(693) + " " + T(520) + " - " + T(162));
    EXPECT_GE(RigheLog().indexOf("520/580/7/42"), 0);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(Sessione().booOccupato);
}

TEST_F(StatoLinea, ResetBatteryAndWalkTestDriveTheirOutputs)
{
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    // Reset: the outputs of the status read back, nothing else.
    Esegui("UPDATE Zone SET InAllarme = 1 WHERE Zona = 1");
    image.set(B(38), Stato({{84, 1}, {96, 8}, {4, 1}}));
    f->CmdReset->click();
    EXPECT_EQ(Richieste(83).size(), 1);
    EXPECT_EQ(Colonna("SELECT Sigla FROM Uscite WHERE Stato = 1 ORDER BY Sigla"), "PANICO|SI");
    EXPECT_EQ(Valore("SELECT InAllarme FROM Zone WHERE Zona = 1").toInt(), 1) << "zones untouched";
    EXPECT_GE(RigheLog().indexOf("394/580/7/42"), 0);
    EXPECT_FALSE(f->OptRiposo[0]->isChecked());
    EXPECT_EQ(f->PMessaggi->text(), T(178).arg(T(394))) << "the panel took it: said so";
    Foto(f, QStringLiteral("kest-reset-preso"));
    // Battery test.
    f->CmdTestB->click();
    EXPECT_EQ(Richieste(86).size(), 1);
    EXPECT_GE(RigheLog().indexOf("396/580/7/42"), 0);
    EXPECT_EQ(f->PMessaggi->text(), T(178).arg(f->CmdTestB->text().trimmed()));
    // Walk test: started, every button drives the output its label names, stopped.
    image.set(B(38), Stato({}));
    f->MnuIniziaTZ->trigger();
    ASSERT_EQ(Richieste(85), QList<QByteArray>({B(85) + "01"})) << LogErrori().toStdString();
    EXPECT_TRUE(f->PctTest->isVisible());
    EXPECT_FALSE(f->CmdApplica->isEnabled());
    EXPECT_EQ(f->MnuIniziaTZ->text(), Leggi_Dizionario(244));
    EXPECT_EQ(f->LblTestOut[11]->text(), Leggi_Dizionario(509));
    EXPECT_EQ(f->LblTestOut[9]->text(), Leggi_Dizionario(358).toUpper());
    for (int k : {0, 11, 12, 13}) {
        f->P3DTest[k]->click();
        EXPECT_EQ(f->MnuIniziaTZ->text(), Leggi_Dizionario(244)) << k;
    }
    QList<QByteArray> uscite;
    for (const QByteArray& r : Richieste(84)) uscite << r.mid(1);
    EXPECT_EQ(uscite, QList<QByteArray>({"01", "0<", "0=", "0>"}));
    EXPECT_EQ(RigheLog().count("415/580/7/42"), 4);
    EXPECT_EQ(f->P3DTest[13]->property("colore").toString(), "#ffff00");
    EXPECT_EQ(f->MnuIniziaTZ->text(), Leggi_Dizionario(244));
    f->MnuIniziaTZ->trigger();
    EXPECT_EQ(Richieste(85).last(), B(85) + "00") << f->PMessaggi->text().toStdString() << LogErrori().toStdString();
    EXPECT_FALSE(f->PctTest->isVisible());
    EXPECT_TRUE(f->CmdApplica->isEnabled());
    EXPECT_EQ(f->MnuIniziaTZ->text(), Leggi_Dizionario(243));
}

// Once the panel took a command, text 121 stays, then text 502, before the status is read back: one second and
// four for the reset, two and three for the walk test.
TEST_F(StatoLinea, TheStatusIsReadBackAfterTheCommandsOwnPauses)
{
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    image.set(B(38), Stato({}));
    struct Caso {
        QAbstractButton* pulsante;
        QAction* voce;
        qint64 con121, con502;  // nominal milliseconds
    };
    for (const Caso& c : {Caso{f->CmdReset, nullptr, 1000, 4000}, Caso{nullptr, f->MnuIniziaTZ, 2000, 3000}}) {
        const QString nome = c.pulsante ? c.pulsante->objectName() : c.voce->objectName();
        // The status texts as they come up, with their nominal time.
        QList<QPair<qint64, QString>> testi;
        QTimer campione;
        QObject::connect(&campione, &QTimer::timeout, [&] {
            if (testi.isEmpty() || testi.last().second != f->PMessaggi->text())
                testi << qMakePair(platform::clock::nowMs(), f->PMessaggi->text());
        });
        platform::clock::start(campione, 20);
        const qsizetype prima = sim->received.size();
        if (c.pulsante) c.pulsante->click();
        else c.voce->trigger();
        campione.stop();
        const auto quando = [&](int id) {
            for (const auto& [t, testo] : testi)
                if (testo == Leggi_Dizionario(id)) return t;
            return qint64(-1);
        };
        qint64 rilettura = -1;
        for (qsizetype i = prima; i < sim->received.size(); ++i)
            if (sim->received[i].data.startsWith(B(38))) rilettura = sim->received[i].atMs;
        const qint64 t121 = quando(121), t502 = quando(502);
        ASSERT_GE(t121, 0) << nome.toStdString();
        ASSERT_GT(t502, t121) << nome.toStdString();
        ASSERT_GT(rilettura, t502) << nome.toStdString();
        EXPECT_NEAR(double(t502 - t121), double(c.con121), 60) << nome.toStdString();
        // The request leaves a frame's delay after the pause.
        EXPECT_GE(rilettura - t502, c.con502) << nome.toStdString();
        EXPECT_LT(rilettura - t502, c.con502 + 500) << nome.toStdString();
    }
    EXPECT_EQ(f->MnuIniziaTZ->text(), Leggi_Dizionario(244)) << "the walk test runs";
}

// Zone rows stored out of zone order: the payload and the panel's answer go by zone number.
TEST_F(StatoLinea, TheInclusionsGoByZoneNumberWhateverTheRowOrder)
{
    Esegui("UPDATE Zone SET Zona = 11 - Zona");
    Esegui("UPDATE Zone SET TipoIngresso = Zona, Settore = 0, Gong = 0, LuceCortesia = 0, NC_NO = 0, InAllarme = 0, TempEscluso = 0");
    FrmStatoIm* f = InSessione();
    ASSERT_TRUE(f);
    f->ChkInclusa[0]->setChecked(false);
    image.set(B(36), QByteArray(20, '0') + "4;" + QByteArray(18, '0'));
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    f->CmdApplica->click();
    const QList<QByteArray> inviati = Richieste(68);
    ASSERT_EQ(inviati.size(), 1) << LogErrori().toStdString();
    const QByteArray p = inviati.first().mid(1);
    EXPECT_EQ(p.left(20), "01020304050607080910");
    EXPECT_EQ(p.mid(20, 2), "40") << "zone 1 excluded (64)";
    EXPECT_EQ(Colonna("SELECT Incluso FROM Zone WHERE Zona <= 2 ORDER BY Zona"), "1|0");
}

}  // namespace
