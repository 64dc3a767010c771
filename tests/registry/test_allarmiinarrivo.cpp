// A panel calling in with an alarm while the operator works: what the operator had typed, the log-in window,
// and the menus of the main window.
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "alarms/BIG_AL.h"
#include "alarms/ReazioneAllarmi.h"
#include "link/Sessione.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "shell/StatoLogin.h"
#include "platform/db/Database.h"
#include "registry/FrmdatiC.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMain.h"
#include "shell/Navigazione.h"
#include "shell/Programma.h"
#include "storage/Percorsi.h"
#include "support/LineaInterna.h"
#include "support/MessaggiPannello.h"
#include "support/PanelSimulator.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using platform::db::Database;
using testsupport::PanelSimulator;

namespace {

constexpr int kImp = 42;
const QString kCodice = QStringLiteral("00000042");

class AllarmiInArrivo : public AmbienteRegistro {
protected:
    void SetUp() override
    {
        AmbienteRegistro::SetUp();
        AggiungiCliente(7, QStringLiteral("Rossi Allarmi"));
        AggiungiImpianto(kImp, QStringLiteral("Dorvmini"), 7, {{"AbililMan", true}});
        CreaDatabase(kImp, QStringLiteral("Dorvmini"));
        // The burglary record (type 21) gives alarm 18, which needs manual handling here.
        Database sistema(Percorso_Dati(kDbSistema));
        sistema.execute("DELETE FROM DESC_ALARM WHERE Allarme = 18");
        sistema.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (18, 100, -1, 'x')");
        Impostazioni().intTipoLinea = 0;  // the direct line
        Elenco_Processi() = [] { return QStringList(); };  // no viewer runs: the alarm window rises
    }
    void TearDown() override
    {
        if (pannello) pannello->stop();
        if (BIG_AL::Aperta()) delete BIG_AL::Aperta();
        pannello.reset();
        linea.reset();
        Elenco_Processi() = [] { return QStringList(); };
        AmbienteRegistro::TearDown();
    }
    // The panel calls: its identification, then an alarm message (a Dorvo burglary unless told), in the
    // framing given. A Kest panel has its status asked first.
    void Chiama(const QString& codice = kCodice, const QByteArray& famiglia = "53",
                const QByteArray& messaggio = QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0),
                PanelSimulator::Framing trama = PanelSimulator::Framing::Length)
    {
        linea = std::make_unique<testsupport::LineaInterna>();
        pannello = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Blocks);
        pannello->pollIntervalMs = 300;
        pannello->ownAckTimeoutMs = 100000;
        pannello->reply = [](const QByteArray& r) -> std::optional<QByteArray> {
            if (r != QByteArray(1, char(38))) return std::nullopt;
            return QByteArray(1, char(38)) + QByteArray(98, '0');
        };
        pannello->queueMessage(testsupport::Identificazione(codice.toLatin1(), famiglia), PanelSimulator::Framing::Blocks);
        pannello->queueMessage(messaggio, trama);
        pannello->start();
    }
    // A new customer's card, opened through the navigation.
    FrmdatiC* SchedaNuova()
    {
        Selezione().strIdCliente.clear();
        Selezione().strNomeCliente.clear();
        auto* scheda = qobject_cast<FrmdatiC*>(Apri("FrmdatiC"));
        Elabora();
        return scheda;
    }
    bool Attendi(const std::function<bool()>& fatto) { return linea->attendi(fatto, 400000); }
    int Allarmi()
    {
        Database db(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Allarmi").toInt();
    }
    // The main window opens and asks for the operator's code; `durante` runs while the log-in window is up,
    // then operator Bruno logs in.
    void Accedi_Dopo(const std::function<void()>& durante)
    {
        AggiungiOperatore(1, QStringLiteral("Bruno"), QStringLiteral("333333"), 1, true);
        RispostaDialogo r;
        r.dialogo = QStringLiteral("FrmAcces");
        r.pulsante = QStringLiteral("cmdOK");
        r.testo = QStringLiteral("333333");
        r.prima = [durante](QDialog&) { durante(); };
        Accoda_Risposta(std::move(r));
        Mostra_Form(QStringLiteral("FrmMain"));
        Elabora();
    }
    static void Operatore_Connesso()
    {
        Login_Richiesto();
        Login_Accettato();
        Login_CodiceChiesto();
    }

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<PanelSimulator> pannello;
};

// The alarm takes the screen to the alarm archive; back from it, the card holds what was typed, and its Save
// stores it for the customer of the card, not the caller's.
TEST_F(AllarmiInArrivo, WhatWasTypedOnTheCardOutlivesTheAlarm)
{
    Operatore_Connesso();
    auto* scheda = SchedaNuova();
    ASSERT_TRUE(scheda);
    const QString numero = scheda->LblNumero->text();
    QTest::keyClicks(scheda->TxtNomeCliente, "Verdi Marta");
    QTest::keyClicks(scheda->TxtCittaCliente, "Pavia");
    QTest::keyClicks(scheda->TxtNote, "Cancello sul retro");

    Chiama();
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; })) << Nome_FinestraAttiva().toStdString();
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    auto* archivio = Finestra_Attiva();
    ASSERT_TRUE(archivio);
    QTest::mouseClick(archivio->findChild<QWidget*>("Image1"), Qt::LeftButton);
    Elabora();

    scheda = qobject_cast<FrmdatiC*>(Finestra_Attiva());
    ASSERT_TRUE(scheda) << Nome_FinestraAttiva().toStdString();
    EXPECT_EQ(scheda->LblNumero->text(), numero);
    EXPECT_EQ(scheda->TxtCittaCliente->text(), "Pavia");
    EXPECT_EQ(scheda->TxtNote->toPlainText(), "Cancello sul retro");
    QTest::mouseClick(scheda->CmdSalva, Qt::LeftButton);
    EXPECT_EQ(Valore(Percorso_Dati(kDbAnagraf), "SELECT Citta FROM Clienti WHERE ID = ?", {numero.toInt()}).toString(), "Pavia");
    EXPECT_EQ(Valore(Percorso_Dati(kDbAnagraf), "SELECT Nome FROM Clienti WHERE ID = 7").toString(), "Rossi Allarmi");
}

// Whatever road leaves the alarm archive, the card waiting behind it with typed text is not dropped unasked.
// Every family's alarm call takes the screen; the operator saves (the card comes back, stores, and the road
// goes on), drops (the road goes on, nothing stored) or stays (the archive stays, the card behind it).
struct StradaAllarme {
    const char* modello;
    const char* famiglia;  // the identification's family code
    bool blocchi;          // the alarm message in block framing (else length framing)
    QByteArray messaggio;
    int allarme;           // the code the record reads as, set to need manual handling
    const char* strada;    // the archive's control the operator leaves by
    const char* tasto;     // the answer: Command1 save, Command2 drop, Command3 stay ("" no question)
    bool digita;
};
class AllarmiStrade : public AllarmiInArrivo, public ::testing::WithParamInterface<StradaAllarme> {};

TEST_P(AllarmiStrade, LeavingTheArchiveAsksAboutTheCardBehindIt)
{
    const StradaAllarme& c = GetParam();
    Operatore_Connesso();
    constexpr int imp = 51;
    const QString codice = QStringLiteral("00000051");
    AggiungiImpianto(imp, QString::fromLatin1(c.modello), 7, {{"AbililMan", true}});
    CreaDatabase(imp, QString::fromLatin1(c.modello));
    {
        Database sistema(Percorso_Dati(kDbSistema));
        sistema.execute("DELETE FROM DESC_ALARM WHERE Allarme = ?", {c.allarme});
        sistema.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (?, 100, -1, 'x')",
                        {c.allarme});
    }
    auto* scheda = SchedaNuova();
    ASSERT_TRUE(scheda);
    const QString numero = scheda->LblNumero->text();
    // The road below unloads the card: its title is read while it is still there.
    const QString titoloScheda = scheda->windowTitle().trimmed();
    if (c.digita) {
        QTest::keyClicks(scheda->TxtNomeCliente, "Verdi Marta");
        QTest::keyClicks(scheda->TxtCittaCliente, "Pavia");
        QTest::keyClicks(scheda->TxtProCliente, "pv");
    }

    Chiama(codice, c.famiglia, c.messaggio, c.blocchi ? PanelSimulator::Framing::Blocks : PanelSimulator::Framing::Length);
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; }))
        << Nome_FinestraAttiva().toStdString() << " " << LogErrori().toStdString();
    QTest::mouseClick(BIG_AL::Aperta()->Command1, Qt::LeftButton);
    auto* archivio = Finestra_Attiva();
    ASSERT_TRUE(archivio);
    ASSERT_EQ(archivio->objectName(), "FrmAllarmi");

    QString domanda;
    const int mostrati = int(Dialoghi_Mostrati().size());
    const QString tasto = QString::fromLatin1(c.tasto);
    if (!tasto.isEmpty()) {
        RispostaDialogo r;
        r.dialogo = QStringLiteral("FrmMsgBox");
        r.pulsante = tasto;
        r.prima = [&](QDialog& d) {
            for (auto* l : d.findChildren<QLabel*>()) domanda += l->text() + "|";
        };
        Accoda_Risposta(std::move(r));
    }
    ASSERT_TRUE(Premi_Controllo(archivio, QString::fromLatin1(c.strada)));
    Elabora();
    EXPECT_EQ(Risposte_InAttesa(), 0);
    const auto campo = [&](const char* colonna) {
        return Valore(Percorso_Dati(kDbAnagraf), QStringLiteral("SELECT %1 FROM Clienti WHERE ID = ?").arg(colonna),
                      {numero.toInt()}).toString();
    };
    if (tasto.isEmpty()) {
        EXPECT_EQ(Dialoghi_Mostrati().mid(mostrati), QStringList()) << "nothing typed, nothing asked";
    } else {
        EXPECT_TRUE(domanda.contains(Leggi_Dizionario(970))) << domanda.toStdString();
        EXPECT_TRUE(domanda.contains(titoloScheda)) << domanda.toStdString();
    }
    const QString meta = QString::fromLatin1(c.strada) == QLatin1String("MnuClienti") ? "FrmClienti" : "FrmMain";
    if (tasto == "Command3") {
        EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
        QTest::mouseClick(archivio->findChild<QWidget*>("Image1"), Qt::LeftButton);
        Elabora();
        ASSERT_EQ(Finestra_Attiva(), scheda) << "the logo still brings the card back";
        EXPECT_EQ(scheda->TxtCittaCliente->text(), "Pavia");
        EXPECT_EQ(campo("Citta"), "");
    } else if (tasto == "Command1") {
        EXPECT_EQ(Nome_FinestraAttiva(), meta);
        EXPECT_EQ(campo("Citta"), "Pavia");
        EXPECT_EQ(campo("Provincia"), "PV");
    } else {
        EXPECT_EQ(Nome_FinestraAttiva(), meta);
        EXPECT_EQ(campo("Citta"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Famiglie, AllarmiStrade,
    ::testing::Values(
        StradaAllarme{"Dorvmini", "53", false, QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0), 18,
                      "MnuClienti", "Command3", true},
        StradaAllarme{"Pask", "54", false, QByteArray("\x12\x22") + QByteArray(13, '\0'), 31, "MnuIndietro",
                      "Command1", true},
        StradaAllarme{"Lirne", "52", false, QByteArray("\x12\x01\x00", 3), 18, "MnuClienti", "Command2", true},
        StradaAllarme{"Kest", "51", true, "\x12xx", 18, "MnuClienti", "Command1", true},
        StradaAllarme{"Dorvmini", "53", false, QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0), 18,
                      "MnuIndietro", "", false}));

// An alarm that needs handling while the log-in window is open is stored, and put up once the operator is in.
TEST_F(AllarmiInArrivo, AnAlarmThatCameDuringTheLogInIsShownOnceLoggedIn)
{
    int allarmiAlCodice = -1;
    Accedi_Dopo([&] {
        Chiama();
        Attendi([this] { return Allarmi() > 0 && !Sessione().booInLinea; });
        allarmiAlCodice = Allarmi();
        EXPECT_FALSE(BIG_AL::Aperta()) << "nobody is logged in yet";
    });
    EXPECT_EQ(allarmiAlCodice, 1);
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; }));
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    EXPECT_TRUE(BIG_AL::Aperta()->PMessaggi->text().contains(kCodice)) << BIG_AL::Aperta()->PMessaggi->text().toStdString();
    EXPECT_TRUE(BIG_AL::Aperta()->PMessaggi->text().contains(Leggi_Dizionario(100).trimmed()));
    EXPECT_TRUE(Chiamata().booAllarmeAperto);
}

// Two calls with alarms that need handling while the log-in window is open: once the operator is in, the
// window names the latest and counts both.
TEST_F(AllarmiInArrivo, AlarmsThatCameDuringTheLogInAreCountedOnceLoggedIn)
{
    {
        Database sistema(Percorso_Dati(kDbSistema));
        sistema.execute("DELETE FROM DESC_ALARM WHERE Allarme = 19");
        sistema.execute("INSERT INTO DESC_ALARM (Allarme, Descr, ModoManuale, Descrittivo) VALUES (19, 101, -1, 'x')");
    }
    Accedi_Dopo([&] {
        Chiama();
        Attendi([this] { return Allarmi() == 1 && !Sessione().booInLinea; });
        // The panel calls again (the direct line: the first session ended at once).
        pannello->queueMessage(testsupport::Identificazione(kCodice.toLatin1(), "53"), PanelSimulator::Framing::Blocks);
        pannello->queueMessage(QByteArray(1, char(18)) + testsupport::RecordDorvo(0, 1), PanelSimulator::Framing::Length);
        Attendi([this] { return Allarmi() == 2 && !Sessione().booInLinea; });
        EXPECT_FALSE(BIG_AL::Aperta()) << "nobody is logged in yet";
    });
    ASSERT_EQ(Allarmi(), 2);
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; }));
    const QStringList righe = BIG_AL::Aperta()->PMessaggi->text().split('\n');
    EXPECT_EQ(righe.value(1), Leggi_Dizionario(101).trimmed()) << righe.join('|').toStdString();
    EXPECT_EQ(righe.last(), Leggi_Dizionario(263).trimmed() + " 2");
}

// Nobody logged in: the main window's menus stay as the log-in left them, whatever call comes and goes.
TEST_F(AllarmiInArrivo, MenusFollowTheLogInStateThroughACall)
{
    Accoda_Pulsante(QStringLiteral("FrmAcces"), QStringLiteral("Cmdexit"));
    auto* m = qobject_cast<FrmMain*>(Mostra_Form(QStringLiteral("FrmMain")));
    ASSERT_TRUE(m);
    Elabora();
    // Every menu and entry of the menu bar, enabled or not, as the log-in left them.
    const auto stato = [m] {
        QStringList voci;
        for (QMenu* menu : {m->MnuAzioni, m->MnuArchivi}) {
            voci << menu->objectName() + "=" + QString::number(menu->menuAction()->isEnabled());
            for (QAction* a : menu->actions()) voci << a->objectName() + "=" + QString::number(a->isEnabled());
        }
        return voci;
    };
    const QStringList prima = stato();
    EXPECT_FALSE(m->MnuArchivi->menuAction()->isEnabled());
    EXPECT_TRUE(m->MnuAccedi->isEnabled());
    Chiama();
    ASSERT_TRUE(Attendi([this] { return Allarmi() > 0 && !Sessione().booInLinea; }))
        << Allarmi() << " " << Sessione().booInLinea << " " << Leggi_Messaggio().toStdString() << LogErrori().toStdString()
            << Valore(Percorso_Dati(kDbAllarmi), "SELECT group_concat(Allarme || ':' || hex(Info) || ':' || Tipo, ' ') FROM Allarmi").toString().toStdString();
    Elabora();
    ASSERT_EQ(Finestra_Attiva(), m);
    EXPECT_EQ(stato(), prima);
}

}  // namespace
