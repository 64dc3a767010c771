#include "FixtureDorvo.h"

#include "codecs/StatoCodec.h"
#include "common/Impostazioni.h"
#include "families/dorvo/stores/NodiDorvo.h"
#include "link/Corsa.h"
#include "link/FrmPass.h"
#include "link/Porta.h"
#include "link/Protocollo.h"
#include "link/ScritturaLinea.h"
#include "link/StatoLinea.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "registry/CodiciAccesso.h"
#include "registry/FrmAnImpianto.h"
#include "registry/Selezione.h"
#include "shell/Navigazione.h"
#include "storage/CheckSum.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"

using platform::db::Database;
using platform::db::OpenMode;
using testsupport::PanelSimulator;

namespace dorvotest {

namespace {
struct Nodo {
    int linea, nodo, ingressi, uscite;
};
constexpr Nodo kNodi[] = {{1, 0, 8, 6}, {2, 3, 4, 3}};

// Installation 42's database at `percorso`: the Dorvmaxim model with the two concentrators, their points
// named, the sectors named and the configuration's checksum.
bool creaImpianto(const QString& percorso)
{
    if (!Crea_Database_Impianto(percorso, QStringLiteral("Dorvmaxim"))) return false;
    Database db(percorso);
    platform::db::Transaction tr(db);
    for (const Nodo& n : kNodi) {
        db.execute("INSERT INTO Nodo_IO (Seriale, Nodo, Num_Ingressi, Num_Uscite, Versione) VALUES (?,?,?,?,'1.0')",
                   {n.linea, n.nodo, n.ingressi, n.uscite});
        for (int z = 1; z <= n.ingressi; ++z)
            db.execute("INSERT INTO Zone (Seriale, Nodo, Zona, TipoIngresso, Settori, Stato_Compl, Stato_Aus, Codici, "
                       "Descrizione) VALUES (?,?,?,1,?,1,0,255,?)",
                       {n.linea, n.nodo, z, z == 2 ? 2 : 1, QStringLiteral("Z%1.%2").arg(n.nodo).arg(z)});
        for (int u = 1; u <= n.uscite; ++u)
            db.execute("INSERT INTO Uscite (Seriale, Nodo, Num_Uscita, Tipo, Settori, Prog, DTMF_On, DTMF_Off, "
                       "ZonaAssociata, Descrizione) VALUES (?,?,?,22,?,0,0,0,0,?)",
                       {n.linea, n.nodo, u, u == 2 ? 2 : 1, QStringLiteral("U%1.%2").arg(n.nodo).arg(u)});
    }
    db.execute("UPDATE Configurazione SET Concentratori = 2 WHERE Seriale = 0");
    db.execute("UPDATE Configurazione SET Concentratori = 1 WHERE Seriale IN (1, 2)");
    db.execute("UPDATE Settori SET Nomina = 'S' || Num_Settore");
    Scrivi_CheckSum(db);
    tr.commit();
    return true;
}
}  // namespace

void FixtureDorvo::SetUp()
{
    AmbienteApp::SetUp();
    FrmPass::saltaAggiornamentoPerTest(true);
    Archivi_PrimoAvvio();
    StatoArchivi(Stato_Selezione()).reset();
    StatoCodec().reset();
    NodiDorvo(Stato_Selezione()).reset();
    StatoSequenza().reset();
    Accedi(1);
    AggiungiCliente(7, QStringLiteral("Rossi"));
    AggiungiImpianto(42, QStringLiteral("Dorvmaxim"), 7,
                     {{"CodInstalla", *Cifra_CodiceAccesso("123456", "42", "CodInstalla")}, {"IndirizzoImp", "Via Roma 1"}});
    // Made once for the build of the tests, then copied.
    if (!testsupport::Copia_Preparato(QStringLiteral("FixtureDorvo-42"), Percorso_Impianto(kCodice), creaImpianto))
        ASSERT_TRUE(creaImpianto(Percorso_Impianto(kCodice)));
    ASSERT_TRUE(Seleziona_Impianto(kCodice, QStringLiteral("Dorvmaxim"), QStringLiteral("Rossi"), QStringLiteral("7")));
    StatoArchivi(Stato_Selezione()).intMaxSettori = 24;
}

void FixtureDorvo::TearDown()
{
    if (sim) sim->stop();
    Chiudi_Finestre();
    Elabora();
    sim.reset();
    Sessione_Scrittura().reset();
    AmbienteApp::TearDown();
    pty.reset();
    Trama().reset();
    FrmPass::saltaAggiornamentoPerTest(false);
}

void FixtureDorvo::Accedi(int livello, const QString& fetta)
{
    c_ParamOper& o = objParamOper();
    o.intLivello = qint16(livello);
    o.strNome = QStringLiteral("Anna");
    o.Dimensiona(2);
    o.strCentAss(0, kCodice);
    o.strSectAss(0, fetta);
    o.strCentAss(1, QString());
    Operatori().booInstallatore = livello < 5;
}

void FixtureDorvo::Esegui(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Impianto(kCodice));
    db.execute(sql, p);
}

QVariant FixtureDorvo::Valore(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Impianto(kCodice), OpenMode::ReadOnly);
    return db.scalar(sql, p);
}

QString FixtureDorvo::Colonna(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Impianto(kCodice), OpenMode::ReadOnly);
    QStringList out;
    for (auto rs = db.openRecordset(sql, p); !rs.eof(); rs.moveNext()) out << rs.text(rs.fieldNames().first());
    return out.join('|');
}

QVariant FixtureDorvo::Anagrafe(const QString& sql, const QVariantList& p)
{
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    return db.scalar(sql, p);
}

QStringList FixtureDorvo::RigheLog() { return RigheOperaz({"Parametro", "Operazione", "Descrizione"}); }

QWidget* FixtureDorvo::Apri(const QString& nome)
{
    if (Finestra_Attiva()) Cambia_Form(Finestra_Attiva(), nome);
    else Mostra_Form(nome);
    Elabora();
    return Finestra_Attiva();
}

void FixtureDorvo::Aggiorna_Risposte()
{
    const auto ingressi = [&](const QMap<int, quint16>& m) {
        QByteArray r = B(0x00) + B(m.value(0) & 0xFF) + B(0x10);
        for (const Nodo& n : kNodi) {
            const int a = n.linea * 16 + n.nodo;
            r += B((n.ingressi == 8 ? 0x80 : 0x40) | a) + B(m.value(a) & 0xFF) + B(0x10);
        }
        return r;
    };
    image.set(B(112), ingressi(pannello.allarmi));
    image.set(B(115), ingressi(pannello.manomissioni));
    image.set(B(113), ingressi(pannello.aperte));
    image.set(B(114), ingressi(pannello.escluse));
    QByteArray u = B(0x00) + B(pannello.uscite.value(0) & 0xFF) + B(pannello.uscite.value(0) >> 8) + B(0x00);
    for (const Nodo& n : kNodi) {
        const int a = n.linea * 16 + n.nodo;
        u += B((n.ingressi == 8 ? 0x80 : 0x40) | a) + B(pannello.uscite.value(a) & 0xFF) + B(0x00);
    }
    image.set(B(116), u);
    const quint32 s = pannello.settori;
    image.set(B(117), B(s >> 24) + B((s >> 16) & 0xFF) + B((s >> 8) & 0xFF) + B(s & 0xFF));
}

void FixtureDorvo::Collega()
{
    Impostazioni().intTipoLinea = 0;
    sim.reset();
    pty.reset();  // a line before goes first, with its panel: it uninstalls itself
    pty = std::make_unique<testsupport::LineaInterna>();
    ASSERT_TRUE(Porta_Aperta());
    sim = std::make_unique<PanelSimulator>(*pty, PanelSimulator::Framing::Length);
    sim->pollIntervalMs = 300;
    sim->reply = image.reply();
    image.simulator = sim.get();
    // The call: the central unit's identity and the bus configuration that matches the database.
    image.set(B(49) + B(0), B(0) + B(0x23) + B(8) + B(11));
    QByteArray config = B(2);
    for (const Nodo& n : kNodi) config += B((n.ingressi == 8 ? 0x80 : 0x40) | (n.linea << 4) | n.nodo) + B(0x20);
    const int crc = Valore("SELECT CRC FROM Configurazione WHERE Seriale = 0").toInt();
    image.set(B(98), config + B(0) + B(0) + B(0) + B(crc >> 8) + B(crc & 0xFF));
    Aggiorna_Risposte();
    // The commands change the panel as a panel would: the mask arms, the node masks toggle.
    image.downloads[128] = [this](testsupport::PanelImage&, const QByteArray& r) {
        pannello.settori = (quint32(quint8(r.at(2))) << 16) | (quint32(quint8(r.at(3))) << 8) | quint8(r.at(4));
        Aggiorna_Risposte();
    };
    const auto commuta = [this](QMap<int, quint16>& m) {
        return [this, &m](testsupport::PanelImage&, const QByteArray& r) {
            for (int i = 1; i + 1 < r.size(); i += 3) m[quint8(r.at(i))] ^= quint8(r.at(i + 1));
            Aggiorna_Risposte();
        };
    };
    image.downloads[130] = commuta(pannello.escluse);
    image.downloads[131] = commuta(pannello.uscite);
    image.downloads[132] = [](testsupport::PanelImage&, const QByteArray&) {};
    sim->start();
    if (primaDellaChiamata) primaDellaChiamata();
    auto* card = qobject_cast<FrmAnImpianto*>(Apri(QStringLiteral("FrmAnImpianto")));
    ASSERT_TRUE(card);
    card->CmdChiama_Click();
    ASSERT_TRUE(Sessione().booInLinea) << LogErrori().toStdString();
    ASSERT_EQ(Sessione().strCodiceImpConn, kCodice);
}

QList<QByteArray> FixtureDorvo::Richieste(quint8 codice) const { return sim->requestsOf(codice); }

}  // namespace dorvotest
