// One window at a time: going to a window, back, to the main window; the status panel; waits and beeps.
#include "Ambiente.h"

#include "common/Attese.h"
#include "shell/StatoLogin.h"
#include "platform/clock/Clock.h"
#include "platform/system/System.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
class FrmProvaA : public FinestraArchivi {
public:
    FrmProvaA() : FinestraArchivi("FrmProvaA") {}
};
class FrmProvaB : public FinestraArchivi {
public:
    FrmProvaB() : FinestraArchivi("FrmProvaB") {}
    void Form_Activate() override { ++attivazioni; }
    static inline int attivazioni = 0;
};
// A grid with an editing panel that opens beside it after the window is on screen, as the programming
// windows' row panels do: twelve boxes in two columns.
class FrmProvaPannello : public FinestraArchivi {
public:
    FrmProvaPannello() : FinestraArchivi("FrmProvaPannello")
    {
        auto* riga = new QHBoxLayout;
        auto* griglia = new QTableWidget(4, 3, this);
        griglia->setMinimumWidth(300);
        riga->addWidget(griglia, 3);
        pannello = new QGroupBox(QStringLiteral("Programs"), this);
        auto* g = new QGridLayout(pannello);
        for (int k = 0; k < 12; ++k) g->addWidget(new QCheckBox(QStringLiteral("Program number %1").arg(k), pannello), k / 2, k % 2);
        riga->addWidget(pannello, 2);
        pannello->setVisible(false);
        Contenuto()->addLayout(riga, 1);
    }
    QGroupBox* pannello;
};
TRAVINEL_REGISTRA_FINESTRA(FrmProvaA);
TRAVINEL_REGISTRA_FINESTRA(FrmProvaB);
TRAVINEL_REGISTRA_FINESTRA(FrmProvaPannello);

// A dialog of the window, on the heap and parented to it.
class DlgProva : public DialogoModale {
public:
    explicit DlgProva(QWidget* padre) : DialogoModale("DlgProva", padre)
    {
        auto* annulla = new QPushButton(this);
        annulla->setObjectName("CmdAnnulla");
        connect(annulla, &QPushButton::clicked, this, [this] { ++annullati; reject(); });
    }
    static inline int annullati = 0;

protected:
    QString Pulsante_Rifiuto() const override { return QStringLiteral("CmdAnnulla"); }
};

// A window whose two buttons wait (one second; its dialog), then write on the window and take a road of
// their own: a handler resuming after its wait.
class FrmProvaAttesa : public FinestraArchivi {
public:
    FrmProvaAttesa() : FinestraArchivi("FrmProvaAttesa")
    {
        for (const char* nome : {"CmdAttendi", "CmdDialogo"}) {
            auto* b = new QPushButton(this);
            b->setObjectName(nome);
            Contenuto()->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, dialogo = QByteArray(nome) == "CmdDialogo"] {
                if (dialogo) {
                    Dialogo<DlgProva> d(this);
                    d->Esegui(QStringLiteral("FrmProvaAttesa"));
                } else {
                    Attendi_Secondi(1);
                }
                scaricataDopo = Finestra_Scaricata(this);
                PMessaggi->setText("after the wait");
                Cambia_Form(this, "FrmProvaA");
            });
        }
    }
    static inline bool scaricataDopo = false;
};
TRAVINEL_REGISTRA_FINESTRA(FrmProvaAttesa);


void Clic(QWidget* finestra, const char* nome)
{
    auto* w = finestra->findChild<QWidget*>(QLatin1String(nome));
    ASSERT_NE(w, nullptr) << nome;
    QTest::mouseClick(w, Qt::LeftButton);
}
}  // namespace

class Navigation : public AmbienteShell {
protected:
    void SetUp() override
    {
        AmbienteShell::SetUp();
        CreaArchivi();
        Login_CodiceChiesto();  // the main window comes back without asking for a code
    }
};

TEST_F(Navigation, LogoSwapsBetweenTheLastTwoWindowsAndBackGoesToMain)
{
    QPointer<QWidget> a = Mostra_Form("FrmProvaA");
    ASSERT_TRUE(a);
    FrmProvaB::attivazioni = 0;
    Cambia_Form(a, "FrmProvaB");
    Elabora();
    EXPECT_FALSE(a) << "the window left is unloaded";
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmProvaB");
    EXPECT_EQ(frmPrecedente(), "FrmProvaA");
    EXPECT_EQ(FrmProvaB::attivazioni, 1);

    Clic(Finestra_Attiva(), "Image1");
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmProvaA");
    EXPECT_EQ(frmPrecedente(), "FrmProvaB");
    Clic(Finestra_Attiva(), "Image1");
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmProvaB");
    EXPECT_EQ(frmPrecedente(), "FrmProvaA");

    Voce(Finestra_Attiva(), "MnuIndietro")->trigger();
    Elabora();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmMain");
    EXPECT_EQ(frmPrecedente(), "FrmProvaA");
}

// The window is left while one of its handlers waits: by its own exit, reached behind the wait (a screen
// reader's press), or by an alarm that keeps it behind another window and a road away from that one. It leaves
// the screen at once and is freed only once its handler has returned; the handler finds it unloaded, and its
// road goes nowhere: the window the operator went to stays, alone.
TEST_F(Navigation, AWindowLeftWhileItsHandlerWaitsIsFreedOnlyOnceTheHandlerReturns)
{
    struct Caso {
        const char* pulsante;
        bool allarme;  // kept behind FrmProvaB for a while, then FrmProvaB left for the main window
    };
    for (const Caso c : {Caso{"CmdAttendi", false}, Caso{"CmdAttendi", true}, Caso{"CmdDialogo", false},
                         Caso{"CmdDialogo", true}}) {
        const std::string caso = std::string(c.pulsante) + (c.allarme ? " behind an alarm" : " by its exit");
        QPointer<QWidget> f = Mostra_Form("FrmProvaAttesa");
        ASSERT_TRUE(f);
        Elabora();
        bool vivaDurante = false, nascostaDurante = false;
        QStringList aVistaDurante;
        const auto lascia = [&] {
            if (c.allarme) {
                Sospendi_Form(f, "FrmProvaB");
                Voce(Finestra_Attiva(), "MnuIndietro")->trigger();
            } else {
                Voce(f, "MnuIndietro")->trigger();
            }
            vivaDurante = f && Finestra_Scaricata(f);
            nascostaDurante = f && !f->isVisible();
            aVistaDurante = Finestre_AVista();
        };
        DlgProva::annullati = 0;
        if (QLatin1String(c.pulsante) == QLatin1String("CmdDialogo")) {
            RispostaDialogo r;
            r.dialogo = "DlgProva";
            r.prima = [&](QDialog&) { lascia(); };
            Accoda_Risposta(std::move(r));
        } else {
            QTimer::singleShot(0, f, lascia);  // served inside the wait the click starts
        }
        FrmProvaAttesa::scaricataDopo = false;
        QTest::mouseClick(f->findChild<QPushButton*>(c.pulsante), Qt::LeftButton);
        EXPECT_TRUE(vivaDurante) << caso << ": freed under its handler";
        EXPECT_TRUE(nascostaDurante) << caso;
        EXPECT_EQ(aVistaDurante, QStringList{"FrmMain"}) << caso;
        EXPECT_TRUE(FrmProvaAttesa::scaricataDopo) << caso << ": the handler finds it unloaded";
        if (QLatin1String(c.pulsante) == QLatin1String("CmdDialogo"))
            EXPECT_EQ(DlgProva::annullati, 1) << caso << ": the dialog ends as its cancel, once";
        Elabora();
        EXPECT_FALSE(f) << caso << ": freed once its handler returned";
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmMain") << caso << ": the late road went nowhere";
        EXPECT_EQ(Finestre_AVista(), QStringList{"FrmMain"}) << caso;
        EXPECT_EQ(Risposte_InAttesa(), 0) << caso;
        Chiudi_Finestre();
    }
}

TEST_F(Navigation, AnUnknownWindowLeavesTheCurrentOneInPlace)
{
    QWidget* a = Mostra_Form("FrmProvaA");
    const int beep = platform::sys::beepCount();
    Cambia_Form(a, "FrmNotBuiltYet");
    Elabora();
    EXPECT_EQ(Finestra_Attiva(), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(platform::sys::beepCount(), beep + 1);
    EXPECT_TRUE(LogErrori().contains("Navigazione.Cambia_Form")) << LogErrori().toStdString();
}

TEST_F(Navigation, StatusPanelAndConnectionPictureOfTheWindowOnScreen)
{
    Scrivi_Messaggio("nobody");  // no window: nothing happens
    QWidget* a = Mostra_Form("FrmProvaA");
    Scrivi_Messaggio("Transfer failed", kColoreErrore);
    auto* p = a->findChild<QLabel*>("PMessaggi");
    EXPECT_EQ(p->text(), "Transfer failed");
    EXPECT_EQ(p->palette().color(QPalette::WindowText), kColoreErrore);
    Scrivi_Messaggio("Ready");
    EXPECT_NE(p->palette().color(QPalette::WindowText), kColoreErrore);
    EXPECT_EQ(Leggi_Messaggio(), "Ready");
    Imposta_PctConn(true);
    EXPECT_TRUE(a->findChild<QLabel*>("PctConn")->property("connesso").toBool());
    Abilita_FinestraAttiva(false);
    EXPECT_FALSE(a->isEnabled());
}

// A window that names no exit of its own: its close box goes the logo's way back, and it keeps the size it
// opened with.
TEST_F(Navigation, TheCloseBoxOfAWindowWithoutAnExitGoesBackAndTheSizeStays)
{
    QPointer<QWidget> a = Mostra_Form("FrmProvaA");
    ASSERT_TRUE(a);
    Cambia_Form(a, "FrmProvaB");
    Elabora();
    QPointer<QWidget> b = Finestra_Attiva();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(b->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize aperta = b->size();
    b->findChild<QLabel*>("PMessaggi")->setText(QString(400, 'x'));  // a long text written after the load
    Elabora();
    EXPECT_EQ(b->size(), aperta);
    ASSERT_NE(b->windowHandle(), nullptr);
    b->windowHandle()->close();  // what the window manager's close request does
    Elabora();
    EXPECT_FALSE(b) << "the window left is unloaded";
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmProvaA");
}

// A window opens in the middle of the screen, at the size it needs with the panel it shows later: showing
// the panel moves and resizes nothing, and squeezes no box over another. Its size is not the operator's to
// drag (no resize handle under it), yet it grows to what it shows later and keeps its frame on the screen.
// A long status text wraps and never widens it.
TEST_F(Navigation, AWindowOpensCentredWithRoomForItsLaterPanelAndAStatusTextDoesNotWidenIt)
{
    auto* f = static_cast<FrmProvaPannello*>(Mostra_Form("FrmProvaPannello"));
    ASSERT_TRUE(f);
    Elabora();
    const QSize aperta = f->size();
    const QPoint centro = f->screen()->availableGeometry().center();
    EXPECT_LE((f->frameGeometry().center() - centro).manhattanLength(), 40)
        << f->frameGeometry().center().x() << "," << f->frameGeometry().center().y();
    f->pannello->setVisible(true);
    for (int i = 0; i < 3; ++i) Elabora();
    EXPECT_EQ(f->size(), aperta) << "the panel had its room from the start";
    f->pannello->setVisible(false);
    Elabora();
    EXPECT_EQ(f->minimumSize(), aperta);
    EXPECT_EQ(f->maximumSize(), aperta) << "no resize handle: the size is the window's";
    // In the screen's bottom right corner: the window that grows keeps its frame on the screen.
    const QRect area = f->screen()->availableGeometry();
    f->move(area.right() - f->frameGeometry().width() + 1, area.bottom() - f->frameGeometry().height() + 1);
    f->pannello->setVisible(true);
    auto* righe = static_cast<QGridLayout*>(f->pannello->layout());
    for (int k = 12; k < 40; ++k)  // rows the panel gains on screen, beyond what the window opened with
        righe->addWidget(new QCheckBox(QStringLiteral("Program number %1").arg(k), f->pannello), k / 2, k % 2);
    for (int i = 0; i < 3; ++i) Elabora();
    EXPECT_GT(f->height(), aperta.height());
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_TRUE(area.contains(f->frameGeometry())) << f->frameGeometry().x() << "," << f->frameGeometry().y();
    for (QCheckBox* w : f->pannello->findChildren<QCheckBox*>()) {
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->text().toStdString();
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->text().toStdString();
    }
    const QList<QCheckBox*> caselle = f->pannello->findChildren<QCheckBox*>();
    for (int i = 0; i < caselle.size(); ++i)
        for (int j = i + 1; j < caselle.size(); ++j)
            EXPECT_FALSE(caselle[i]->geometry().intersects(caselle[j]->geometry())) << i << " " << j;
    const QSize cresciuta = f->size();
    for (const QString& testo : {QString(400, 'x'), QStringLiteral("a long status text ").repeated(30)}) {
        f->PMessaggi->setText(testo);
        Elabora();
        EXPECT_EQ(f->size(), cresciuta);
    }
}

TEST_F(Navigation, ClockWritesTheTimeOfDay)
{
    QWidget* a = Mostra_Form("FrmProvaA");
    auto* ora = a->findChild<QLabel*>("LblOraAt");
    ora->clear();
    auto* t = a->findChild<QTimer*>("TmrOra");
    EXPECT_EQ(t->interval(), platform::clock::scaledMs(1000));
    Attendi_Secondi(1.5);
    EXPECT_EQ(ora->text().size(), 8);
    EXPECT_EQ(ora->text().count(':'), 2);
}

TEST_F(Navigation, BeepsAndWaits)
{
    const std::pair<int, int> beep[] = {{0, 1}, {3, 4}, {-1, 0}};
    for (const auto& [n, attesi] : beep) {
        const int prima = platform::sys::beepCount();
        Suona_Beep(n);
        EXPECT_EQ(platform::sys::beepCount() - prima, attesi) << n;
    }
    // A zero wait serves the loop once; a wait serves timers and nests.
    bool servito = false;
    QTimer::singleShot(0, [&] { servito = true; });
    Attendi_Secondi(0);
    EXPECT_TRUE(servito);
    int annidate = 0;
    QTimer::singleShot(platform::clock::scaledMs(100), [&] {
        Attendi_Secondi(1);
        ++annidate;
    });
    const qint64 inizio = platform::clock::nowMs();
    Attendi_Secondi(2);
    EXPECT_GE(platform::clock::nowMs() - inizio, 2000);
    EXPECT_EQ(annidate, 1);
}
