#include "Ambiente.h"

#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "operators/CodiceOperatore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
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

#include <QCoreApplication>
#include <QFile>

void AmbienteShell::SetUp()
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
    Imposta_IterazioniCodice(50);
    Gestore_Termina() = [this] { ++terminazioni; };
}

void AmbienteShell::TearDown()
{
    Chiudi_Finestre();
    Elabora();
    FrmPass::Scarica();
    Rilascia_Istanza();
    Gestore_Termina() = nullptr;
    EXPECT_EQ(Risposte_InAttesa(), 0) << "answers left in the queue";
    EXPECT_TRUE(Dialoghi_SenzaRisposta().isEmpty()) << Dialoghi_SenzaRisposta().join(", ").toStdString();
    Svuota_Risposte();
    Imposta_IterazioniCodice(kIterazioniCodice);
}

void AmbienteShell::CreaArchivi() { Crea_Archivi_Mancanti(); }

void AmbienteShell::AggiungiOperatore(int id, const QString& nome, const QString& codice, int livello, bool abilitato,
                                      const QVariant& listaCentrali, const QVariant& listaSettori)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf));
    db.execute("INSERT INTO Operator (ID, Nome, Login, Livello, Abilitato, CentraleAss, ListaCentrali, ListaSettori) "
               "VALUES (?, ?, ?, ?, ?, 0, ?, ?)",
               {id, nome, Hash_Codice(codice), livello, abilitato, listaCentrali, listaSettori});
}

void AmbienteShell::AggiungiImpianto(int codice, const QString& modello, int idCliente)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf));
    db.execute("INSERT INTO Impianti (CodiceImp, Centrale, ID_Cliente) VALUES (?, ?, ?)", {codice, modello, idCliente});
}

void AmbienteShell::AggiungiCliente(int id, const QString& nome)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf));
    db.execute("INSERT INTO Clienti (ID, Nome) VALUES (?, ?)", {id, nome});
}

QStringList AmbienteShell::RigheLog()
{
    QStringList righe;
    platform::db::Database db(Percorso_Dati(kDbOperaz), platform::db::OpenMode::ReadOnly);
    platform::db::Recordset rs = db.openTable("Sistema");
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campi;
        for (const char* c : {"Parametro", "Operazione", "ID_Operatore", "ID_Cliente", "CodiceImpianto", "Descrizione"})
            campi << rs.text(QLatin1String(c));
        righe << campi.join('/');
    }
    return righe;
}

QString AmbienteShell::LogErrori()
{
    QFile f(StatoLogErrore().strFileLog);
    return f.open(QIODevice::ReadOnly) ? platform::text::fromCp1252(f.readAll()) : QString();
}

void AmbienteShell::Elabora()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Scrivi_Dic(const QString& percorso, const QStringList& testi)
{
    QByteArray out;
    for (const QString& t : testi) {
        const QByteArray b = platform::text::toCp1252(t).left(50);
        const auto n = quint16(b.size());
        out.append(char(n & 0xFF)).append(char(n >> 8)).append(b).append(QByteArray(50 - b.size(), ' '));
    }
    QFile f(percorso);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(out);
}
