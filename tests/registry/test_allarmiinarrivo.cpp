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
    }
    void TearDown() override
    {
        if (pannello) pannello->stop();
        if (BIG_AL::Aperta()) delete BIG_AL::Aperta();
        pannello.reset();
        linea.reset();
        AmbienteRegistro::TearDown();
    }
    // The panel calls: its identification, then a burglary alarm.
    void Chiama()
    {
        linea = std::make_unique<testsupport::LineaInterna>();
        pannello = std::make_unique<PanelSimulator>(*linea, PanelSimulator::Framing::Blocks);
        pannello->pollIntervalMs = 300;
        pannello->ownAckTimeoutMs = 100000;
        pannello->queueMessage(testsupport::Identificazione(kCodice.toLatin1(), "53"), PanelSimulator::Framing::Blocks);
        pannello->queueMessage(QByteArray(1, char(18)) + testsupport::RecordDorvo(21, 0), PanelSimulator::Framing::Length);
        pannello->start();
    }
    bool Attendi(const std::function<bool()>& fatto) { return linea->attendi(fatto, 400000); }
    int Allarmi()
    {
        Database db(Percorso_Dati(kDbAllarmi), platform::db::OpenMode::ReadOnly);
        return db.scalar("SELECT COUNT(*) FROM Allarmi").toInt();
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
    Selezione().strIdCliente.clear();
    Selezione().strNomeCliente.clear();
    auto* scheda = qobject_cast<FrmdatiC*>(Apri("FrmdatiC"));
    ASSERT_TRUE(scheda);
    Elabora();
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

// An alarm that needs handling while the log-in window is open is stored, and put up once the operator is in.
TEST_F(AllarmiInArrivo, AnAlarmThatCameDuringTheLogInIsShownOnceLoggedIn)
{
    AggiungiOperatore(1, QStringLiteral("Bruno"), QStringLiteral("333333"), 1, true);
    int allarmiAlCodice = -1;
    RispostaDialogo r;
    r.dialogo = QStringLiteral("FrmAcces");
    r.pulsante = QStringLiteral("cmdOK");
    r.testo = QStringLiteral("333333");
    r.prima = [&](QDialog&) {
        Chiama();
        Attendi([this] { return Allarmi() > 0 && !Sessione().booInLinea; });
        allarmiAlCodice = Allarmi();
        EXPECT_FALSE(BIG_AL::Aperta()) << "nobody is logged in yet";
    };
    Accoda_Risposta(std::move(r));
    Mostra_Form(QStringLiteral("FrmMain"));
    Elabora();
    EXPECT_EQ(allarmiAlCodice, 1);
    ASSERT_TRUE(Attendi([] { return BIG_AL::Aperta() != nullptr; }));
    EXPECT_EQ(Nome_FinestraAttiva(), "FrmAllarmi");
    EXPECT_TRUE(BIG_AL::Aperta()->PMessaggi->text().contains(kCodice)) << BIG_AL::Aperta()->PMessaggi->text().toStdString();
    EXPECT_TRUE(BIG_AL::Aperta()->PMessaggi->text().contains(Leggi_Dizionario(100).trimmed()));
    EXPECT_TRUE(Chiamata().booAllarmeAperto);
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
        << Allarmi() << " " << Sessione().booInLinea << " " << Leggi_Messaggio().toStdString() << LogErrori().toStdString();
    Elabora();
    ASSERT_EQ(Finestra_Attiva(), m);
    EXPECT_EQ(stato(), prima);
}

}  // namespace
