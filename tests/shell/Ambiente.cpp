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
#include "platform/text/Cp1252.h"
#include "registry/Selezione.h"
#include "shell/Programma.h"
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QFile>

void AmbienteShell::SetUp()
{
    AmbienteApp::SetUp();
    Imposta_IterazioniCodice(50);
    Gestore_Termina() = [this] { ++terminazioni; };
}

void AmbienteShell::TearDown()
{
    AmbienteApp::TearDown();
    Rilascia_Istanza();
    Gestore_Termina() = nullptr;
}

void AmbienteShell::CreaArchivi()
{
    // Copied from the databases prepared for the build; the first start's own pass then finds every one there
    // and checks it as it checks them at each start (each opened, its rights the owner's alone).
    Archivi_PrimoAvvio();
    Crea_Archivi_Mancanti();
}

QStringList AmbienteShell::RigheLog()
{
    return RigheOperaz({"Parametro", "Operazione", "ID_Operatore", "ID_Cliente", "CodiceImpianto", "Descrizione"});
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
