#include "Ambiente.h"

#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "operators/CodiceOperatore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "platform/system/System.h"
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Avvio.h"
#include "shell/Dialoghi.h"
#include "shell/Dizionario.h"
#include "shell/FrmMsgBox.h"
#include "shell/Impostazioni.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "shell/StatoShell.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>

using platform::db::Database;

void AmbienteRegistro::SetUp()
{
    folder.installDictionaries();
    Apri_LogErrore();
    Azzera_Dizionario();
    Impostazioni().reset();
    Impostazioni().strFileBackup = FileBackup_Predefinito();
    Impostazioni().strDizionario = QStringLiteral("English.dic");
    Carica_Dizionario();
    Shell().reset();
    Shell().strFilePlantSelect = platform::sys::programFolder() + "/PlantSelect.txt";
    Sessione().reset();
    Selezione().reset();
    Registro().reset();
    StatoArchivi().reset();
    Operatori().reset();
    Azzera_ParamOper();
    StatoMsgBox().reset();
    Svuota_Risposte();
    Dialoghi_Mostrati().clear();
    Dialoghi_SenzaRisposta().clear();
    Imposta_SoloRisposte(true);
    Imposta_IterazioniCodice(50);
    platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
    // Every database the program makes at its first start, made once for the whole run and copied.
    static QTemporaryDir modelli;
    static bool pronti = false;
    if (!pronti) {
        Crea_Archivi_Mancanti();
        for (const QString& f : QDir(platform::sys::dataFolder()).entryList(QDir::Files))
            QFile::copy(platform::sys::dataFolder() + "/" + f, modelli.path() + "/" + f);
        pronti = true;
    } else {
        for (const QString& f : QDir(modelli.path()).entryList(QDir::Files))
            QFile::copy(modelli.path() + "/" + f, platform::sys::dataFolder() + "/" + f);
    }
    AggiungiOperatore(0, QStringLiteral("Anna"));
    Accedi(1);
}

void AmbienteRegistro::TearDown()
{
    Chiudi_Finestre();
    Elabora();
    FrmPass::Scarica();
    platform::printer::setChoiceForTests({});
    EXPECT_EQ(Risposte_InAttesa(), 0) << "answers left in the queue";
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty()) << Dialoghi_SenzaRisposta().join(", ").toStdString();
    Svuota_Risposte();
    Imposta_IterazioniCodice(kIterazioniCodice);
}

void AmbienteRegistro::Accedi(int livello, const QString& nome, const QStringList& centrali)
{
    c_ParamOper& o = objParamOper();
    o.intLivello = qint16(livello);
    o.strNome = nome;
    o.intNumOper = 0;
    o.Dimensiona(int(centrali.size()) + 1);
    for (int i = 0; i < o.Elementi(); ++i) o.strCentAss(i, QString());
    for (int i = 0; i < centrali.size(); ++i) o.strCentAss(i, centrali[i]);
    Operatori().booInstallatore = livello < 5;
}

void AmbienteRegistro::AggiungiOperatore(int id, const QString& nome)
{
    Database db(Percorso_Dati(kDbAnagraf));
    db.execute("INSERT INTO Operator (ID, Nome, Login, Livello, Abilitato, CentraleAss) VALUES (?, ?, ?, 1, 1, 0)",
               {id, nome, Hash_Codice(QStringLiteral("1%1aaaa").arg(id))});
}

namespace {
void inserisci(const QString& tabella, QVariantMap valori)
{
    QStringList colonne, segni;
    QVariantList params;
    for (auto it = valori.constBegin(); it != valori.constEnd(); ++it) {
        colonne << '"' + it.key() + '"';
        segni << "?";
        params << it.value();
    }
    Database db(Percorso_Dati(kDbAnagraf));
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabella, colonne.join(','), segni.join(',')), params);
}
}  // namespace

void AmbienteRegistro::AggiungiCliente(int id, const QString& nome, const QVariantMap& altri)
{
    QVariantMap v = altri;
    v["ID"] = id;
    v["Nome"] = nome;
    inserisci("Clienti", v);
}

void AmbienteRegistro::AggiungiImpianto(int codice, const QString& modello, int idCliente, const QVariantMap& altri)
{
    QVariantMap v = altri;
    v["CodiceImp"] = codice;
    v["Centrale"] = modello;
    v["ID_Cliente"] = idCliente;
    inserisci("Impianti", v);
}

void AmbienteRegistro::CreaDatabase(int codice, const QString& modello)
{
    ASSERT_TRUE(Crea_Database_Impianto(Percorso_Impianto(QString::number(codice).rightJustified(8, '0')), modello));
}

QVariant AmbienteRegistro::Valore(const QString& db, const QString& sql, const QVariantList& params)
{
    Database d(db, platform::db::OpenMode::ReadOnly);
    return d.scalar(sql, params);
}

int AmbienteRegistro::Conta(const QString& db, const QString& sql, const QVariantList& params)
{
    return Valore(db, sql, params).toInt();
}

QStringList AmbienteRegistro::RigheLog()
{
    QStringList righe;
    Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    auto rs = db.openTable("Sistema");
    for (; !rs.eof(); rs.moveNext())
        righe << QStringList{rs.text("Parametro"), rs.text("Operazione"), rs.text("ID_Cliente"), rs.text("CodiceImpianto")}.join('/');
    return righe;
}

QString AmbienteRegistro::LogErrori()
{
    QFile f(StatoLogErrore().strFileLog);
    return f.open(QIODevice::ReadOnly) ? platform::text::fromCp1252(f.readAll()) : QString();
}

QString AmbienteRegistro::Messaggio() { return Leggi_Messaggio(); }

void AmbienteRegistro::Elabora()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QWidget* AmbienteRegistro::Apri(const QString& nome)
{
    // Through the navigation, so that the window on screen before is unloaded as it would be.
    if (Finestra_Attiva()) Cambia_Form(Finestra_Attiva(), nome);
    else Mostra_Form(nome);
    Elabora();
    return Finestra_Attiva();
}

QStringList AmbienteRegistro::Righe(const platform::printer::PrintDocument& doc)
{
    QStringList out;
    for (QString r : doc.plainLines()) {
        while (r.endsWith(' ')) r.chop(1);
        out << r;
    }
    return out;
}
