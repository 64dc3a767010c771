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
#include "shell/Dialoghi.h"
#include "shell/FrmMsgBox.h"
#include "shell/Navigazione.h"
#include "storage/Percorsi.h"
#include "storage/Schema.h"
#include "support/Preparati.h"

#include <QCoreApplication>
#include <QFile>

void AmbienteOperatori::SetUp()
{
    AmbienteApp::SetUp();
    testsupport::Crea_Archivi_Preparati();
}

void AmbienteOperatori::TearDown() { AmbienteApp::TearDown(); }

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

QStringList AmbienteOperatori::RigheLog() { return RigheOperaz({"Parametro", "Operazione", "ID_Operatore"}); }
