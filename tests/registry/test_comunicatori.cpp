// The communicator windows of every family, opened from the card's menu as the operator opens them: the pages
// an operator's level cannot save are read-only and say why, and leaving with a typed number not saved asks.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "families/FinestraComunicatore.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Finestra.h"
#include "shell/Navigazione.h"
#include "shell/TestiShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

struct FinestraCom {
    const char* finestra;
    const char* modello;
};
// The levels the communicator windows' Save is granted to, as the rules of the levels state them: all but 4
// and 6 (level 5 saves the numbers and settings of its grade).
constexpr int kSalvano[] = {1, 2, 3, 5};

const FinestraCom kComunicatori[] = {
    {"FrmTelModem", "Kest"}, {"FrmTelModemDorvo", "Dorvmaxim"}, {"FrmTelModemLirnu", "Lirni"}, {"FrmTelModemPask", "Pask"}};

class Comunicatori : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Senza_Disegno();
        AggiungiCliente(7, QStringLiteral("Rossi"));
    }

    // The window of `c` on its numbers page, opened from the card's communicator entry by an operator of
    // `livello`.
    QWidget* Apri_Numeri(const FinestraCom& c, int livello)
    {
        const QString modello = QLatin1String(c.modello);
        if (!fatti_.contains(modello)) {
            AggiungiImpianto(40 + int(fatti_.size()), modello, 7);
            CreaDatabase(40 + int(fatti_.size()), modello);
            codici_[modello] = QStringLiteral("000000%1").arg(40 + int(fatti_.size()));
            fatti_ << modello;
        }
        Accedi(livello);
        EXPECT_TRUE(Seleziona_Impianto(codici_[modello], modello, QStringLiteral("Rossi"), QStringLiteral("7")));
        QWidget* card = Apri(QStringLiteral("FrmAnImpianto"));
        if (!card) return nullptr;
        // The grade hides the entry above level 4: the window is then one reached some other way.
        QAction* voce = Voce(card, QStringLiteral("MnuProgModem_1"));
        if (!voce) return nullptr;
        if (voce->isEnabled()) voce->trigger();
        else Cambia_Form(card, QLatin1String(c.finestra));
        Elabora();
        QWidget* f = Finestra_Attiva();
        if (!f || f->objectName() != QLatin1String(c.finestra)) return nullptr;
        // The numbers page: the tab that holds the number box, chosen on the tab bar.
        auto* schede = f->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        auto* box = f->findChild<QLineEdit*>(QStringLiteral("TxtNum_tel"));
        if (!schede || !box) return nullptr;
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(box)) {
                QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
                Elabora();
            }
        // Number 1 picked, as the operator picks the number to change.
        if (auto* primo = f->findChild<QLabel*>(QStringLiteral("LblTelSG_0"))) QTest::mouseClick(primo, Qt::LeftButton);
        Elabora();
        return box->isVisible() ? f : nullptr;
    }
    static QLineEdit* Numero(QWidget* f) { return f->findChild<QLineEdit*>(QStringLiteral("TxtNum_tel")); }
    QStringList fatti_;
    QMap<QString, QString> codici_;
};

// A communicator window with one page that declares an editing control of each kind the families do not use
// yet (a spin box, a combo box that takes typing) and holds a button it does not declare.
class FrmProvaComunicatore : public FinestraComunicatore<FinestraProgrammazione> {
public:
    FrmProvaComunicatore() : FinestraComunicatore(QStringLiteral("FrmProvaComunicatore"))
    {
        SSTab1 = comunicatore::nome(new QTabWidget(this), QStringLiteral("SSTab1"));
        auto* p = new QWidget;
        auto* l = new QHBoxLayout(p);
        auto* numero = comunicatore::nome(new QSpinBox(p), QStringLiteral("SpnNumero"));
        numero->setRange(0, 999);
        auto* scelta = comunicatore::nome(new QComboBox(p), QStringLiteral("CmbScelta"));
        scelta->setEditable(true);
        scelta->addItems({QStringLiteral("A"), QStringLiteral("B")});
        auto* mostra = comunicatore::nome(new QPushButton(QStringLiteral("show"), p), QStringLiteral("CmdMostra"));
        connect(mostra, &QPushButton::clicked, this, [this] { ++mostrato; });
        for (QWidget* w : std::initializer_list<QWidget*>{numero, scelta, mostra}) l->addWidget(w);
        Dichiara_Modifica({numero, scelta});
        SSTab1->addTab(p, QStringLiteral("page"));
        Contenuto()->addWidget(SSTab1, 1);
        CmdSalva = comunicatore::nome(new QPushButton(this), QStringLiteral("CmdSalva"));
        CmdAnnulla = comunicatore::nome(new QPushButton(this), QStringLiteral("CmdAnnulla"));
        Contenuto()->addWidget(CmdSalva);
        Contenuto()->addWidget(CmdAnnulla);
        connect(CmdAnnulla, &QPushButton::clicked, this, [this] { Cambia_Form(this, QStringLiteral("FrmAnImpianto")); });
        Segui_Pagine();
        Apri_Pagina(comunicatore::AperturaPagina::Diretta);
    }
    int mostrato = 0;

protected:
    void Display_Menu() override {}
    QProgressBar* Barra_Trasferimento() const override { return barra_; }
    double& Peso_Trasferimento() override { return peso_; }
    void Inizio_Trasferimento(bool) override {}
    void Fine_Trasferimento(bool, bool) override {}

private:
    QProgressBar* barra_ = new QProgressBar(this);
    double peso_ = 1.0;
};

}  // namespace

// At the levels the communicator's rule refuses Save (4 and 6), the pages take no typing and no choice, also
// after the page display or a number picked enables its controls again, and Save's tooltip and the status panel
// say why; at a level that saves (1, and 5 as the window reached some other way) the pages stay as they were.
TEST_F(Comunicatori, APageTheLevelCannotSaveIsReadOnlyAndSaysWhy)
{
    int letti = 0;  // read-only cases met
    for (const FinestraCom& c : kComunicatori) {
        for (int livello : {1, 4, 5, 6}) {
            SCOPED_TRACE(std::string(c.finestra) + " level " + std::to_string(livello));
            QWidget* f = Apri_Numeri(c, livello);
            ASSERT_TRUE(f);
            const bool legge = std::find(std::begin(kSalvano), std::end(kSalvano), livello) == std::end(kSalvano);
            letti += legge;
            const QString perche = Leggi_Dizionario(795).trimmed().arg(livello);
            auto* salva = f->findChild<QPushButton*>(QStringLiteral("CmdSalva"));
            ASSERT_TRUE(salva);
            EXPECT_EQ(salva->isEnabled(), !legge);
            EXPECT_EQ(salva->toolTip(), legge ? perche : QString());
            if (legge) EXPECT_EQ(Messaggio(), perche) << "said when the pages show";
            if (legge) Foto(f, QStringLiteral("sola-lettura-") + QLatin1String(c.finestra));
            // A number typed, another number picked, the page left and shown again.
            const QString prima = Numero(f)->text();
            Numero(f)->setFocus();
            QTest::keyClicks(Numero(f), QStringLiteral("55"));
            EXPECT_EQ(Numero(f)->text() == prima, legge) << Numero(f)->text().toStdString();
            if (auto* secondo = f->findChild<QLabel*>(QStringLiteral("LblTelSG_1")))
                QTest::mouseClick(secondo, Qt::LeftButton);
            auto* schede = f->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            const int numeri = schede->currentIndex();
            for (int i : {0, numeri}) {
                if (!schede->isTabEnabled(i)) continue;
                QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
                Elabora();
            }
            QStringList aperte;
            for (QWidget* w : schede->currentWidget()->findChildren<QWidget*>()) {
                const bool scelta = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
                if (scelta && w->isEnabled() && w->isVisibleTo(f)) aperte << w->objectName();
                if (legge && scelta && w->isVisibleTo(f)) EXPECT_EQ(w->toolTip(), perche) << w->objectName().toStdString();
            }
            if (legge) EXPECT_TRUE(aperte.isEmpty()) << aperte.join(' ').toStdString();
            else if (livello == 1) EXPECT_FALSE(aperte.isEmpty()) << "the installer chooses";  // level 5 as its grade reaches
            Dialoghi_Mostrati().clear();
            Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // leave without saving, if asked
            QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAnnulla")), Qt::LeftButton);
            Elabora();
            EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
            EXPECT_EQ(Dialoghi_Mostrati().isEmpty(), legge) << "only typing that could be saved is asked about";
            Svuota_Risposte();
        }
    }
    EXPECT_EQ(letti, 8) << "levels 4 and 6 reach every communicator window";
}

// A number typed and not saved: Exit, the logo and the archives menu ask. No keeps the window and the typing,
// Yes leaves without a save; a number saved first is stored and asks nothing.
TEST_F(Comunicatori, LeavingWithATypedNumberAsks)
{
    for (const FinestraCom& c : kComunicatori) {
        SCOPED_TRACE(c.finestra);
        QWidget* f = Apri_Numeri(c, 1);
        ASSERT_TRUE(f);
        const QString prima = Numero(f)->text();
        Numero(f)->setFocus();
        QTest::keyClicks(Numero(f), QStringLiteral("7"));
        const QString digitato = Numero(f)->text();
        ASSERT_NE(digitato, prima);

        const struct {
            const char* strada;
            const char* risposta;  // Command1 leave without saving, Command2 stay
            bool resta;
        } casi[] = {{"CmdAnnulla", "Command2", true}, {"Image1", "Command2", true}, {"MnuClienti", "Command1", false}};
        for (const auto& k : casi) {
            SCOPED_TRACE(k.strada);
            Dialoghi_Mostrati().clear();
            Accoda_Risposta({QStringLiteral("FrmMsgBox"), QLatin1String(k.risposta), {}, {},
                             [&](QDialog& d) { Foto(&d, QStringLiteral("domanda-") + QLatin1String(c.finestra)); }});
            if (QLatin1String(k.strada) == QLatin1String("MnuClienti")) Voce(f, QLatin1String(k.strada))->trigger();
            else if (QLatin1String(k.strada) == QLatin1String("Image1")) QTest::mouseClick(static_cast<Finestra*>(f)->Image1, Qt::LeftButton);
            else QTest::mouseClick(f->findChild<QPushButton*>(QLatin1String(k.strada)), Qt::LeftButton);
            Elabora();
            EXPECT_EQ(Dialoghi_Mostrati(), QStringList{QStringLiteral("FrmMsgBox")});
            if (k.resta) {
                ASSERT_EQ(Finestra_Attiva(), f);
                EXPECT_EQ(Numero(f)->text(), digitato) << "the typing is kept";
            } else {
                EXPECT_NE(Nome_FinestraAttiva(), QLatin1String(c.finestra));
            }
        }
        // Dropped: the window opens again on what is stored.
        f = Apri_Numeri(c, 1);
        ASSERT_TRUE(f);
        EXPECT_EQ(Numero(f)->text(), prima);
        // Typed again and saved: stored, nothing asked on the way out, and shown when the window opens again.
        Numero(f)->setFocus();
        QTest::keyClicks(Numero(f), QStringLiteral("7"));
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdSalva")), Qt::LeftButton);
        Dialoghi_Mostrati().clear();
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAnnulla")), Qt::LeftButton);
        Elabora();
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto") << Messaggio().toStdString();
        f = Apri_Numeri(c, 1);
        ASSERT_TRUE(f);
        EXPECT_EQ(Numero(f)->text(), digitato);
        // Nothing typed: no question.
        Dialoghi_Mostrati().clear();
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAnnulla")), Qt::LeftButton);
        Elabora();
        EXPECT_TRUE(Dialoghi_Mostrati().isEmpty());
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    }
}

// What a page declares editing follows the rule whatever its kind, and nothing else does: at level 4 the spin
// box takes no typing and the combo box no choice, while the button the page did not declare still works; at
// level 1 typing into either asks on the way out.
TEST_F(Comunicatori, TheRuleFollowsWhatThePageDeclaresEditing)
{
    if (!Finestra_Registrata(QStringLiteral("FrmProvaComunicatore")))
        Registra_Finestra(QStringLiteral("FrmProvaComunicatore"), [] { return static_cast<QWidget*>(new FrmProvaComunicatore); });
    AggiungiImpianto(60, QStringLiteral("Kest"), 7);
    CreaDatabase(60, QStringLiteral("Kest"));
    const auto apri = [&](int livello) {
        Accedi(livello);
        EXPECT_TRUE(Seleziona_Impianto(QStringLiteral("00000060"), QStringLiteral("Kest"), QStringLiteral("Rossi"), QStringLiteral("7")));
        auto* f = dynamic_cast<FrmProvaComunicatore*>(Apri(QStringLiteral("FrmProvaComunicatore")));
        Elabora();
        return f;
    };
    const auto esci = [](QWidget* f) {
        Dialoghi_Mostrati().clear();
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));  // leave without saving, if asked
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAnnulla")), Qt::LeftButton);
        Elabora();
        Svuota_Risposte();
        return !Dialoghi_Mostrati().isEmpty();
    };

    FrmProvaComunicatore* f = apri(4);
    ASSERT_TRUE(f);
    auto* numero = f->findChild<QSpinBox*>(QStringLiteral("SpnNumero"));
    auto* scelta = f->findChild<QComboBox*>(QStringLiteral("CmbScelta"));
    auto* mostra = f->findChild<QPushButton*>(QStringLiteral("CmdMostra"));
    const QString perche = Leggi_Dizionario(795).trimmed().arg(4);
    EXPECT_TRUE(numero->isReadOnly());
    EXPECT_EQ(numero->toolTip(), perche);
    QTest::keyClicks(numero, QStringLiteral("5"));
    EXPECT_EQ(numero->value(), 0);
    scelta->setEnabled(true);  // as a page display would
    EXPECT_FALSE(scelta->isEnabled());
    EXPECT_TRUE(mostra->isEnabled());
    EXPECT_TRUE(mostra->toolTip().isEmpty());
    QTest::mouseClick(mostra, Qt::LeftButton);
    EXPECT_EQ(f->mostrato, 1);
    EXPECT_FALSE(esci(f)) << "nothing could be typed";

    for (const char* campo : {"SpnNumero", "CmbScelta"}) {
        SCOPED_TRACE(campo);
        f = apri(1);
        ASSERT_TRUE(f);
        auto* w = f->findChild<QWidget*>(QLatin1String(campo));
        EXPECT_TRUE(w->isEnabled());
        QTest::keyClicks(w, QStringLiteral("7"));
        EXPECT_TRUE(esci(f)) << "the typing is asked about";
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    }
    f = apri(1);
    ASSERT_TRUE(f);
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdMostra")), Qt::LeftButton);
    EXPECT_FALSE(esci(f)) << "a button that edits nothing is not asked about";
}

// Every page shown and every value on it clicked (its list or editor opened, nothing picked) is no edit: the
// way out asks nothing. An event class picked for a channel is one, asked for until it is saved.
TEST_F(Comunicatori, ShowingEveryPageAsksNothingAndAClassPickedIsAskedFor)
{
    const auto annulla = [](QWidget* f) {
        Dialoghi_Mostrati().clear();
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAnnulla")), Qt::LeftButton);
        Elabora();
        return Dialoghi_Mostrati().count(QStringLiteral("FrmMsgBox"));
    };
    for (const FinestraCom& c : kComunicatori) {
        SCOPED_TRACE(c.finestra);
        QWidget* f = Apri_Numeri(c, 1);
        ASSERT_TRUE(f);
        auto* schede = f->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int i = 0; i < schede->count(); ++i) {
            if (!schede->isTabEnabled(i)) continue;
            QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
            Elabora();
            for (auto* l : schede->widget(i)->findChildren<EtichettaCliccabile*>())
                if (l->isVisible() && l->isEnabled()) QTest::mouseClick(l, Qt::LeftButton);
            Elabora();
        }
        EXPECT_EQ(annulla(f), 0) << Dialoghi_Mostrati().join(' ').toStdString();
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");

        // The class of channel 1 picked from its list.
        f = Apri_Numeri(c, 1);
        ASSERT_TRUE(f);
        auto* griglia = f->findChild<QTableWidget*>(QStringLiteral("Grid1"));
        auto* lista = f->findChild<QListWidget*>(QStringLiteral("LstEvento"));
        if (!griglia || !lista) continue;  // no channels
        schede = f->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(griglia))
                QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
        Elabora();
        ASSERT_TRUE(griglia->isVisible() && griglia->item(0, 1));
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, griglia->visualItemRect(griglia->item(0, 1)).center());
        ASSERT_TRUE(lista->isVisible());
        const QString prima = griglia->item(0, 1)->text();
        // A class no channel has where there is one: two channels of one class are refused by the Save.
        QStringList prese;
        for (int r = 0; r < griglia->rowCount(); ++r)
            if (griglia->item(r, 1)) prese << griglia->item(r, 1)->text();
        QListWidgetItem* altra = nullptr;
        for (int r = lista->count() - 1; r >= 0 && !altra; --r)
            if (!prese.contains(lista->item(r)->text())) altra = lista->item(r);
        for (int r = lista->count() - 1; r >= 0 && !altra; --r)
            if (lista->item(r)->text() != prima) altra = lista->item(r);
        ASSERT_TRUE(altra);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(altra).center());
        ASSERT_NE(griglia->item(0, 1)->text(), prima);
        Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command2"));
        EXPECT_EQ(annulla(f), 1);
        ASSERT_EQ(Finestra_Attiva(), f) << "No stays";
        QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdSalva")), Qt::LeftButton);
        if (Messaggio() != Leggi_Dizionario(430)) {
            // The Save refused a class two channels have: the edit stays, and is asked for.
            EXPECT_EQ(Messaggio(), Leggi_Dizionario(380));
            Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
            EXPECT_EQ(annulla(f), 1);
        } else {
            EXPECT_EQ(annulla(f), 0) << Messaggio().toStdString();
        }
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAnImpianto");
    }
}
