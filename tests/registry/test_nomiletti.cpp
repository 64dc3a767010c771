// Every control an operator meets is read by a screen reader with a name, and never by its bare value: on every
// window the navigation opens, on each of its pages, and in the new-installation wizard once its lists are chosen.

#include "Ambiente.h"

#include "common/Dizionario.h"
#include "link/FrmPass.h"
#include "operators/FrmOper.h"
#include "registry/FrmArcImp.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Navigazione.h"
#include "support/Elenchi.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// A namespace of its own: the folder's tests are compiled together.
namespace prova_nomi {

constexpr int kClienteNomi = 7;

// What a screen reader reads as `w`'s name, and the value it reads beside it.
QString Nome(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

QString Valore(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().trimmed();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text().trimmed();
    return {};
}

// The controls `f` shows (buttons, boxes to tick, option buttons, lists to pick from, text and number boxes),
// focusable or only showing a state, read without a name or by their value alone: a name with no letter in it
// (a digit on a button) is a value too.
QStringList Senza_Nome(QWidget* f)
{
    QStringList senza;
    for (QWidget* w : f->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(f)) continue;
        const bool dentro = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget());
        const bool controllo = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QAbstractSpinBox*>(w) || (qobject_cast<QLineEdit*>(w) && !dentro);
        if (!controllo || qobject_cast<QTabBar*>(w->parentWidget())) continue;  // a tab bar's own scroll arrows
        const QString nome = Nome(w);
        const QString valore = Valore(w);
        const bool lettere = std::any_of(nome.begin(), nome.end(), [](QChar c) { return c.isLetter(); });
        if (nome.isEmpty() || !lettere || (!valore.isEmpty() && nome == valore))
            senza << QStringLiteral("%1 \"%2\"").arg(w->objectName(), nome);
    }
    return senza;
}

class NomiLetti : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        Senza_Disegno();
        FrmPass::saltaAggiornamentoPerTest(true);
        AggiungiCliente(kClienteNomi, QStringLiteral("Rossi"));
    }
    void TearDown() override
    {
        Chiudi_Finestre();
        Elabora();
        FrmPass::saltaAggiornamentoPerTest(false);
        AmbienteRegistro::TearDown();
    }
    // What `f` shows unnamed as it opened and on each page of its tabs, turned as the operator turns them.
    QStringList Su_OgniPagina(QWidget* f)
    {
        QStringList senza = Senza_Nome(f);
        for (QTabWidget* schede : f->findChildren<QTabWidget*>()) {
            for (int i = 0; i < schede->count(); ++i) {
                if (!schede->isVisible() || !schede->isTabEnabled(i)) continue;
                QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
                Elabora();
                for (const QString& s : Senza_Nome(f))
                    senza << QStringLiteral("%1 (page %2)").arg(s, schede->tabText(i).trimmed());
            }
        }
        senza.removeDuplicates();
        return senza;
    }
};

// Each registered window of each family, opened as the navigation opens it, then every page of its tabs.
TEST_F(NomiLetti, EveryControlOfEveryWindowIsReadByItsCaption)
{
    const QStringList modelli{"Kest", "Dorvmaxim", "Lirni", "Pask", "Tuvio"};
    QStringList aperte;
    for (const QString& modello : modelli) {
        const int n = 60 + int(modelli.indexOf(modello));
        const QString codice = QString::number(n).rightJustified(8, '0');
        AggiungiImpianto(n, modello, kClienteNomi);
        CreaDatabase(n, modello);
        for (const QString& nome : Finestre_Registrate()) {
            SCOPED_TRACE((nome + QLatin1Char('/') + modello).toStdString());
            Chiudi_Finestre();
            Elabora();
            ASSERT_TRUE(Seleziona_Impianto(codice, modello, QStringLiteral("Rossi"), QString::number(kClienteNomi)));
            QWidget* f = Apri(nome);
            Elabora();
            Dialoghi_SenzaRisposta().clear();
            if (!f || f->objectName() != nome) continue;  // not a window of this family
            aperte << nome;
            EXPECT_EQ(Su_OgniPagina(f).join(QStringLiteral("; ")), QString());
        }
    }
    aperte.removeDuplicates();
    EXPECT_GE(aperte.size(), 40) << aperte.join(' ').toStdString();
}

// The names are the captions the screen shows beside each control, with its row's number where a column of
// boxes shares one caption.
struct NomeAtteso {
    const char* finestra;
    const char* modello;
    const char* controllo;
    QString nome;
    int scheda = -1;  // the tab page the control is on, turned to first (a page may be made when first shown)
};

TEST_F(NomiLetti, EachNameIsTheCaptionBesideTheControl)
{
    const auto t = [](int id) { return Leggi_Dizionario(id).trimmed(); };
    const NomeAtteso casi[] = {
        {"FrmMain", "Kest", "chkAbilitato", t(4)},
        {"FrmStatoIm", "Kest", "ChkInclusa_2", t(404) + " 3"},
        {"FrmStatoIm", "Kest", "OptAllarme_0", t(401) + " 1"},
        {"FrmStatoIm", "Kest", "OptEEProm", t(409)},
        {"FrmStatoDorvo", "Dorvmaxim", "AttivaSettore_11", t(1080).arg(12)},
        {"FrmStatoPask", "Pask", "ChkAreaSel_0", t(1080).arg(1)},
        {"FrmCentrale", "Kest", "ChkGong_9", t(270) + " 10"},
        {"FrmSchedaA", "Kest", "TxtTelefono", t(27)},
        {"FrmArcImp", "Kest", "cmdPlantRemove", t(1082)},
        {"FrmStatoLirnu", "Tuvio", "AttivaSettore_7", t(1080).arg(8)},
        {"FrmSicurezzaPask", "Pask", "ChkTCAreaSel_7", t(1080).arg(8)},
        {"FrmClusterPask", "Pask", "LblClsInpIdn", t(269)},
        {"FrmCentrale", "Kest", "OptSettore2_4", t(1080).arg(2)},
        {"FrmAgenda", "Kest", "TxtRicambi", t(48)},
        {"FrmDescrImp", "Kest", "TxtQuantita", t(79)},
        {"FrmAllarmi", "Kest", "txtaora", t(880) + " " + t(116), 1},
        {"FrmParzInse", "Dorvmaxim", "CmdSeriale_2", t(101) + " 2"},
        {"FrmProgOr", "Dorvmaxim", "TxtTipologia_4", t(24) + " 5"},
    };
    for (const NomeAtteso& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + "/" + c.controllo);
        Chiudi_Finestre();
        Elabora();
        const int n = 60 + int(&c - casi);
        AggiungiImpianto(n, QLatin1String(c.modello), kClienteNomi);
        CreaDatabase(n, QLatin1String(c.modello));
        ASSERT_TRUE(Seleziona_Impianto(QString::number(n).rightJustified(8, '0'), QLatin1String(c.modello),
                                       QStringLiteral("Rossi"), QString::number(kClienteNomi)));
        QWidget* f = Apri(QLatin1String(c.finestra));
        Elabora();
        Dialoghi_SenzaRisposta().clear();
        ASSERT_TRUE(f);
        if (c.scheda >= 0) {
            auto* schede = f->findChild<QTabWidget*>();
            ASSERT_TRUE(schede);
            QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(c.scheda).center());
            Elabora();
        }
        auto* w = f->findChild<QWidget*>(QLatin1String(c.controllo));
        ASSERT_TRUE(w);
        EXPECT_EQ(Nome(w), c.nome);
        Foto(f, QStringLiteral("nomi-%1-%2").arg(QLatin1String(c.finestra), QLatin1String(c.modello)));
    }
}

// The operator card shows the level as a digit on its button, or nothing for a new operator: the button is read
// by its caption, for an operator picked from the list and for a new one.
TEST_F(NomiLetti, TheOperatorCardsLevelIsReadByItsCaption)
{
    AggiungiOperatore(3, QStringLiteral("Bruno"));
    for (const bool nuovo : {false, true}) {
        SCOPED_TRACE(nuovo ? "new operator" : "operator of the list");
        auto* elenco = static_cast<FrmOper*>(Apri(QStringLiteral("FrmOper")));
        ASSERT_TRUE(elenco);
        if (nuovo) {
            // A new operator's code first, typed twice.
            Accoda_Risposta({QStringLiteral("frmPassOperatore"), QStringLiteral("CmdOkNo_0"), {}, {}, [](QDialog& d) {
                                 for (const char* casella : {"txtPassword_0", "txtPassword_1"})
                                     d.findChild<QLineEdit*>(QLatin1String(casella))->setText(QStringLiteral("555555"));
                             }});
            elenco->CmdNuovo->click();
        } else {
            testsupport::Clicca(elenco->GridOper, 1, 1);
        }
        Elabora();
        ASSERT_EQ(Nome_FinestraAttiva(), "FrmDatiO");
        Foto(Finestra_Attiva(), QStringLiteral("nomi-FrmDatiO-%1").arg(nuovo ? "nuovo" : "elenco"));
        EXPECT_EQ(Su_OgniPagina(Finestra_Attiva()).join(QStringLiteral("; ")), QString());
        Chiudi_Finestre();
        Elabora();
    }
}

// The wizard's lists, read by their labels before a choice and after it, when each shows what was chosen.
TEST_F(NomiLetti, TheWizardsListsAreReadByTheirLabelsOnceChosen)
{
    auto* lista = static_cast<FrmArcImp*>(Apri(QStringLiteral("FrmArcImp")));
    ASSERT_TRUE(lista);
    QStringList prima, dopo;
    int scelte = 0;
    Accoda_Risposta({QStringLiteral("FrmCodici"), "CmdAnnulla", {}, {}, [&](QDialog& d) {
                         prima = Senza_Nome(&d);
                         for (QComboBox* c : d.findChildren<QComboBox*>()) {
                             if (!c->isVisibleTo(&d) || !c->isEnabled() || c->count() == 0) continue;
                             c->setFocus();
                             QTest::keyClick(c, Qt::Key_Down);
                             if (c->currentIndex() < 0) QTest::keyClick(c, Qt::Key_Down);
                             Elabora();
                             if (!c->currentText().isEmpty()) ++scelte;
                         }
                         dopo = Senza_Nome(&d);
                         Foto(&d, QStringLiteral("nomi-FrmCodici"));
                         auto* modello = d.findChild<QComboBox*>(QStringLiteral("CmbCentrale"));
                         auto* didascalia = d.findChild<QLabel*>(QStringLiteral("Label2"));  // beside it
                         ASSERT_TRUE(modello && didascalia);
                         EXPECT_EQ(Nome(modello), didascalia->text().trimmed());
                         EXPECT_EQ(QAccessible::queryAccessibleInterface(modello)->text(QAccessible::Value), modello->currentText())
                             << "what it shows is its value";
                     }});
    Accoda_Pulsante(QStringLiteral("FrmMsgBox"), QStringLiteral("Command1"));
    lista->CmdNuovo->click();
    Elabora();
    EXPECT_EQ(prima.join(QStringLiteral("; ")), QString());
    EXPECT_GE(scelte, 2) << "a customer and a model chosen";
    EXPECT_EQ(dopo.join(QStringLiteral("; ")), QString());
}

}  // namespace prova_nomi
