/*
 * Starts each registry test with its archives created and operator Anna logged in, then lets it
 * add data, show windows and read back results. SetUp creates the archives before it adds the
 * operator, because that helper writes straight into one of them. Database helpers open their own
 * connection on each call, while Accedi changes only the shared operator state and shows no log-in
 * window.
 */
#include "Ambiente.h"

#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/FrmPass.h"
#include "link/StatoLinea.h"
#include "operators/CodiceOperatore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
#include "registry/StatoRegistro.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "storage/StatoArchivi.h"
#include "support/Preparati.h"
#include "support/SenzaDisegno.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QWidget>


using platform::db::Database;

void AmbienteRegistro::SetUp()
{
    AmbienteApp::SetUp();
    Imposta_IterazioniCodice(50);
    platform::printer::setChoiceForTests([] { return std::optional<platform::printer::PrintTarget>(); });
    Archivi_PrimoAvvio();
    AggiungiOperatore(0, QStringLiteral("Anna"));
    Accedi(1);
}

void AmbienteRegistro::TearDown()
{
    AmbienteApp::TearDown();
    // Released last, so painting stays off through the base teardown.
    senzaDisegno_.reset();
}

void AmbienteRegistro::Senza_Disegno()
{
    if (!senzaDisegno_) senzaDisegno_ = std::make_unique<testsupport::SenzaDisegno>();
}

// The slots are emptied before filling, otherwise a shorter list could leave installations of the
// previous log-in assigned. The operator number stays 0 whatever name is given, and levels below 5
// set the installer flag.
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

void AmbienteRegistro::CreaDatabase(int codice, const QString& modello)
{
    // The code is padded to eight digits, 42 becoming "00000042". A failed assertion leaves only
    // this helper, so the caller must check HasFatalFailure() before relying on the database.
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QString::number(codice).rightJustified(8, '0')), modello));
}

QVariant AmbienteRegistro::Valore(const QString& db, const QString& sql, const QVariantList& params)
{
    Database d(db, platform::db::OpenMode::ReadOnly);
    return d.scalar(sql, params);
}

int AmbienteRegistro::Conta(const QString& db, const QString& sql, const QVariantList& params)
{
    // A null or non-numeric result becomes 0, so 0 does not prove that a row was found.
    return Valore(db, sql, params).toInt();
}

QStringList AmbienteRegistro::RigheLog()
{
    return RigheOperaz({"Parametro", "Operazione", "ID_Cliente", "CodiceImpianto"});
}

QString AmbienteRegistro::Messaggio() { return Leggi_Messaggio(); }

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
    // Only trailing spaces are cut, and a blank line stays as an empty entry, so line positions
    // hold.
    for (QString r : doc.plainLines()) {
        while (r.endsWith(' ')) r.chop(1);
        out << r;
    }
    return out;
}
