#include "Ambiente.h"

#include "alarms/ModelloAllarmi.h"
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

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QAbstractItemView>
#include <QLabel>
#include <QWidget>

#include <algorithm>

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
    senzaDisegno_.reset();
}

namespace {
// Turns off the updates of each window as it is shown: its expose and the updates that follow then draw
// nothing. A window with an alarm list stays painted: the list reads the installations of the rows it paints.
class SenzaDisegno : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && !Con_ListaAllarmi(w)) w->setUpdatesEnabled(false);
        return false;
    }
    // The list has no meta-object of its own: a cast by type.
    static bool Con_ListaAllarmi(const QWidget* w)
    {
        const auto viste = w->findChildren<QAbstractItemView*>();
        return std::any_of(viste.begin(), viste.end(), [](QAbstractItemView* v) { return dynamic_cast<GrigliaAllarmi*>(v); });
    }
};
}  // namespace

void AmbienteRegistro::Senza_Disegno()
{
    if (!qEnvironmentVariableIsEmpty("TRAVINEL_SCHERMATE") || senzaDisegno_) return;
    senzaDisegno_ = std::make_unique<SenzaDisegno>();
    QCoreApplication::instance()->installEventFilter(senzaDisegno_.get());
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

void AmbienteRegistro::CreaDatabase(int codice, const QString& modello)
{
    ASSERT_TRUE(testsupport::Impianto_Preparato(Percorso_Impianto(QString::number(codice).rightJustified(8, '0')), modello));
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
    for (QString r : doc.plainLines()) {
        while (r.endsWith(' ')) r.chop(1);
        out << r;
    }
    return out;
}
