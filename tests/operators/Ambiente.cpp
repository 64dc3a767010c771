#include "Ambiente.h"

#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "operators/CodiceOperatore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
#include "shell/Dialoghi.h"
#include "shell/Dizionario.h"
#include "shell/FrmMsgBox.h"
#include "shell/Impostazioni.h"
#include "shell/LogErrore.h"
#include "shell/Navigazione.h"
#include "shell/StatoShell.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QFile>

void AmbienteOperatori::SetUp()
{
    folder.installDictionaries();
    Apri_LogErrore();
    Azzera_Dizionario();
    Impostazioni().reset();
    Impostazioni().strFileBackup = FileBackup_Predefinito();
    Impostazioni().strDizionario = QStringLiteral("English.dic");
    Carica_Dizionario();
    Shell().reset();
    Sessione().reset();
    Selezione().reset();
    Operatori().reset();
    Azzera_ParamOper();
    StatoMsgBox().reset();
    Svuota_Risposte();
    Dialoghi_Mostrati().clear();
    Dialoghi_SenzaRisposta().clear();
    Imposta_SoloRisposte(true);
    Imposta_IterazioniCodice(20);
    Crea_Archivi_Mancanti();
}

void AmbienteOperatori::TearDown()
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

void AmbienteOperatori::AggiungiOperatore(int id, const QString& nome, const QString& codice, int livello,
                                          bool abilitato, const QVariant& listaCentrali,
                                          const QVariant& listaSettori, bool centraleAss)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf));
    db.execute("INSERT INTO Operator (ID, Nome, Login, Livello, Abilitato, CentraleAss, ListaCentrali, ListaSettori) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {id, nome, codice.isEmpty() ? QVariant() : QVariant(Hash_Codice(codice)), livello, abilitato,
                centraleAss, listaCentrali, listaSettori});
}

void AmbienteOperatori::AggiungiImpianto(int codice, const QString& modello)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf));
    db.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, 0)", {codice, modello});
}

QString AmbienteOperatori::Liste(int id)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rs = db.openTable("Operator", "ID = ?", {id});
    if (rs.eof()) return QStringLiteral("<no row>");
    const auto campo = [&](const char* c) {
        const QVariant v = rs.field(QLatin1String(c));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    };
    return campo("ListaCentrali") + " / " + campo("ListaSettori");
}

void AmbienteOperatori::Accedi(const QString& codice)
{
    Operatori().strCodiceLogin = codice;
    ASSERT_EQ(AbilMain(), 2) << codice.toStdString();
}

QStringList AmbienteOperatori::RigheLog()
{
    QStringList righe;
    platform::db::Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rs = db.openTable("Sistema");
    for (; !rs.eof(); rs.moveNext())
        righe << rs.text("Parametro") + "/" + rs.text("Operazione") + "/" + rs.text("ID_Operatore");
    return righe;
}

QString AmbienteOperatori::LogErrori()
{
    QFile f(StatoLogErrore().strFileLog);
    return f.open(QIODevice::ReadOnly) ? platform::text::fromCp1252(f.readAll()) : QString();
}

void AmbienteOperatori::Elabora()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
