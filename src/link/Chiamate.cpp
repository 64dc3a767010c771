#include "link/Chiamate.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "link/Agganci.h"
#include "link/Allarmi.h"
#include "link/BIG_AL.h"
#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/PannelloStato.h"
#include "link/Puntatore.h"
#include "link/RegoleLinea.h"
#include "link/ScritturaLinea.h"
#include "link/Sessione.h"
#include "link/StatoChiamata.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/PlatformError.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/serial/CommPort.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <QApplication>
#include <QPushButton>
#include <QMessageBox>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

using platform::db::Database;
using platform::db::OpenMode;

bool Linea_Diretta() { return Setup().intTipoLinea == 0; }

namespace {

// The modal dialog on screen, if any, by name.
QString Nome_DialogoAttivo()
{
    QWidget* w = QApplication::activeModalWidget();
    return w ? w->objectName() : QString();
}

bool Accesso_Attivo()
{
    return Nome_DialogoAttivo() == QLatin1String("FrmAcces") || linea::Nome_FinestraAttiva() == QLatin1String("FrmAcces");
}

void Chiudi_DialogoAttivo(const QString& nome = {})
{
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d && (nome.isEmpty() || d->objectName() == nome)) d->reject();
}

// The registry row of an installation code: whether the table has rows, the row's presence, its alarm
// enable and its customer.
struct RigaRegistro {
    bool tabellaVuota = true;
    bool trovata = false;
    bool abilitata = false;
    QString idCliente;
};

RigaRegistro Leggi_Registro(const QString& codice)
{
    RigaRegistro r;
    Database db(Percorso_Dati(kDbAnagraf), OpenMode::ReadOnly);
    r.tabellaVuota = !db.scalar(QStringLiteral("SELECT 1 FROM Impianti LIMIT 1")).isValid();
    if (r.tabellaVuota) return r;
    auto rs = db.openRecordset(
        QStringLiteral("SELECT AbililMan, ID_Cliente FROM Impianti WHERE CodiceImp = ? ORDER BY rowid LIMIT 1"),
        {codice.toLongLong()});
    if (rs.eof()) return r;
    r.trovata = true;
    r.abilitata = !rs.field(QStringLiteral("AbililMan")).isNull() && rs.boolean(QStringLiteral("AbililMan"));
    r.idCliente = rs.text(QStringLiteral("ID_Cliente"));
    return r;
}

// A refused call: the reason in the status panel and in the calls' notice, the message dropped, the session
// ended.
void Rifiuta_Chiamata(int testo, const QString& codice)
{
    Pannello_Testo(Leggi_Dizionario(testo));
    const QString motivo = Leggi_Dizionario(testo).trimmed();
    Segnala_Chiamata(codice.isEmpty() ? motivo : Codice_PerTesto(codice) + QStringLiteral(" - ") + motivo);
    linea::Abilita_FinestraAttiva(true);
    Chiamata_Rifiutata();
    Sconnetti();
    Imposta_Clessidra(false);
}

int Numero_Errore(const std::exception& e)
{
    const auto* p = dynamic_cast<const platform::PlatformError*>(&e);
    return p ? p->number() : 0;
}

}  // namespace

QMessageBox* Avviso_ChiamateAperto()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->objectName() == QLatin1String("AvvisoChiamate") && box->isVisible()) return box;
    }
    return nullptr;
}

void Segnala_Chiamata(const QString& riga)
{
    const QString testo =
        QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) + QStringLiteral("  ") + riga;
    if (QMessageBox* aperto = Avviso_ChiamateAperto()) {
        aperto->setText(aperto->text() + QLatin1Char('\n') + testo);
        aperto->raise();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Information, Leggi_Dizionario(221).trimmed(), testo, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("AvvisoChiamate"));
    box->button(QMessageBox::Ok)->setObjectName(QStringLiteral("CmdOK"));
    box->button(QMessageBox::Ok)->setText(Leggi_Dizionario(441).trimmed());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setModal(false);
    box->show();
}

bool Invoca_Finestra(const QString& finestra, const char* metodo)
{
    QWidget* w = linea::Finestra_Attiva();
    if (!w || w->objectName() != finestra) return false;
    if (w->metaObject()->indexOfMethod(QMetaObject::normalizedSignature((QByteArray(metodo) + "()").constData())) < 0)
        return false;
    return QMetaObject::invokeMethod(w, metodo, Qt::DirectConnection);
}

bool Famiglia_DaCodice(const QByteArray& codice, FamigliaChiamata& risultato)
{
    if (codice.isEmpty()) return false;
    for (const RegoleLinea* r : Regole_Registrate()) {
        if (r->codiceIdentificazione != codice) continue;
        risultato = {r->famigliaChiamata, r->tramaChiamata,
                     r->tramaChiamata == tramaBlocchi ? kFormatoKest : kFormatoPanel};
        return true;
    }
    return false;
}

QString TuvioDbPlantGetType(const QString& codiceImp)
{
    if (!Codice_Impianto_Valido(codiceImp)) return {};
    try {
        Database db(Percorso_Impianto(codiceImp), OpenMode::ReadOnly);
        return db.scalar(QStringLiteral("SELECT Tipo FROM Centrale ORDER BY rowid LIMIT 1")).toString();
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Tuvio.TuvioDbPlantGetType"), e);
        return {};
    }
}

void Identifica_Centrale(const QByteArray& messaggio)
{
    auto& s = Sessione_Scrittura();
    s.strCodiceImpConn.clear();
    s.strFamigliaConn.clear();
    if (messaggio.size() != 20) return;
    QString codice;
    for (int i = 2; i <= 16; i += 2) codice += QLatin1Char(messaggio.at(i));
    // The code will name files and enter queries: only eight digits identify a call.
    if (!Codice_Impianto_Valido(codice)) {
        Scrivi_LogErrore(QStringLiteral("Kest.Identifica_Centrale"), 0,
                         QStringLiteral("The identification carries no installation code of eight digits"));
        return;
    }
    linea::Abilita_FinestraAttiva(false);
    s.strCodiceImpConn = codice;
    FamigliaChiamata f;
    if (!Famiglia_DaCodice(messaggio.mid(17, 2), f)) return;
    s.strFamigliaConn = f.famiglia;
    s.intTipoTrama = f.tipoTrama;
    s.strFormatoCom = f.formato;
    try {
        Linea().imposta(QString::number(Setup().intBaudRate) + s.strFormatoCom);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Identifica_Centrale"), e);
    }
}

void Leggi_CodiceBCD(const QByteArray& messaggio)
{
    auto& s = Sessione_Scrittura();
    s.strCodiceImpConn.clear();
    QString codice;
    for (int i = 1; i <= 4 && i < messaggio.size(); ++i) {
        const int b = static_cast<unsigned char>(messaggio.at(i));
        codice += QString::number(b >> 4) + QString::number(b & 15);
    }
    // A nibble above 9 would lengthen the code: such a code names nothing.
    if (!Codice_Impianto_Valido(codice)) {
        Scrivi_LogErrore(QStringLiteral("Kest.Leggi_CodiceBCD"), 0,
                         QStringLiteral("The installation code message holds no code of eight digits"));
        return;
    }
    s.strCodiceImpConn = codice;
}

void Gestisci_ChiamataAllarme(const QByteArray& messaggio)
{
    if (messaggio.isEmpty()) return;
    auto& s = Sessione_Scrittura();
    LineaPorta& porta = Linea();
    // The selection the window on screen works on, before the call names its own installation and customer.
    const std::function<void()> selezione = linea::Fotografa_Selezione();
    s.intAllarmiMessaggio = 0;
    try {
        const QString codice = s.strCodiceImpConn;
        if (codice.isEmpty()) {
            Chiamata_Rifiutata();
        } else {
            linea::Imposta_ImpiantoLog(codice);
            const RigaRegistro r = Leggi_Registro(codice);
            if (r.tabellaVuota) {
                Rifiuta_Chiamata(261, codice);
                return;
            }
            if (!r.trovata) {
                MemOperazione(261, 527, 1, s.strIdClienteConn);
                Rifiuta_Chiamata(261, codice);
                return;
            }
            if (!r.abilitata) {
                s.strIdClienteConn = r.idCliente;
                MemOperazione(20, 527, 1, s.strIdClienteConn);
                Rifiuta_Chiamata(20, codice);
                return;
            }
            porta.ferma(TimerLinea::SgAll);
            Chiamata_Accettata();
            s.booGestAllarme = true;
            // A direct line has no modem to report the connection: the accepted call is the session.
            if (Linea_Diretta()) s.booInLinea = true;
        }
        const bool valida = Chiamata().booChiamataValida && !codice.isEmpty();

        const RegoleLinea& regole = Regole_Chiamata(s.strFamigliaConn);
        if (valida && regole.dopoAccettazione) regole.dopoAccettazione(codice);

        porta.ferma(TimerLinea::Poll);
        s.booAllarmeManuale = false;
        s.strAllarmeManuale.clear();
        // A family text no family registered decodes nothing: the call stays in hand until the link reset.
        if (valida && regole.decodificaAllarmi) {
            const bool manuale = regole.decodificaAllarmi(messaggio, codice);
            s.booAllarmeManuale = manuale;
            s.booGestAllarme = false;
        }

        if (s.booAllarmiRicevuti) MemOperazione(216, 221, 1, linea::Selezione().idCliente);
        if (!codice.isEmpty()) Aggiorna_Data_Ora(codice, tcDaCentrale);
        linea::Abilita_FinestraAttiva(true);

        const bool modem = !Linea_Diretta();
        // Only an operator who is logged in handles an alarm; a cancelled log-in leaves nobody logged in.
        const bool operatore = linea::Operatore_InServizio();
        if (!codice.isEmpty() && operatore && s.booAllarmeManuale) {
            if (Chiamata().booAllarmeAperto) {
                Invoca_Finestra(QStringLiteral("FrmAllarmi"), "DipVarAll");
                if (modem) porta.avvia(TimerLinea::SgAll, 60000);
            } else {
                const bool accesso = Accesso_Attivo();
                if (!accesso) {
                    if (!linea::Form_Chiamante().isEmpty()) Chiudi_DialogoAttivo();
                    // The alarm archive belongs to its own subsystem: without it the window on screen stays.
                    // What was typed in the window on screen stays: it waits behind the archive, and comes
                    // back with the selection it worked on.
                    if (linea::Finestra_Registrata(QStringLiteral("FrmAllarmi")) &&
                        linea::Nome_FinestraAttiva() != QLatin1String("FrmAllarmi"))
                        linea::Sospendi_Form(linea::Finestra_Attiva(), QStringLiteral("FrmAllarmi"), selezione);
                    s.strNomeClienteConn = linea::Nome_Cliente();
                    Pannello_Testo(Leggi_Dizionario(216).trimmed() + QLatin1Char(' ') + s.strNomeClienteConn);
                }
                Attendi_Secondi(1);
                if (modem) porta.avvia(TimerLinea::SgAll, 60000);
                if (linea::Visore3D_InEsecuzione()) {
                    porta.ferma(TimerLinea::SgAll);
                } else {
                    // Behind the log-in window the alarm waits for the operator being logged in.
                    if (!accesso) BIG_AL::Mostra(BIG_AL::Testo_Sessione());
                    else s.strAllarmeInAttesa = BIG_AL::Testo_Sessione();
                    Allarme_Aperto();
                }
            }
        } else if (s.booAllarmiRicevuti) {
            s.strNomeClienteConn = linea::Nome_Cliente();
            // An alarm that needs handling and finds nobody logged in is shown at the next log-in.
            if (!codice.isEmpty() && s.booAllarmeManuale) s.strAllarmeInAttesa = BIG_AL::Testo_Sessione();
            // The status panel's text goes with the session's end: the notice stays until the operator has seen it.
            if (s.intAllarmiMessaggio > 0)
                Segnala_Chiamata((Codice_PerTesto(codice) + QLatin1Char(' ') + s.strNomeClienteConn).trimmed() +
                                 QStringLiteral(" - ") + Leggi_Dizionario(221).trimmed() + QStringLiteral(": ") +
                                 QString::number(s.intAllarmiMessaggio));
            Suona_Beep(3);
            Chiudi_DialogoAttivo(QStringLiteral("FrmMsgBox"));
            Pannello_Testo(Leggi_Dizionario(221));
            Invoca_Finestra(QStringLiteral("FrmAllarmi"), "DipVarAll");
            Sconnetti();
        }
        Imposta_Clessidra(false);
        // The chunks that came while the call was in hand did not restart the hang-up timer: a panel that falls
        // silent now still ends the session.
        if (modem && s.booInLinea && !porta.attivo(TimerLinea::Sgancio) && !porta.attivo(TimerLinea::Sicur))
            porta.avvia(TimerLinea::Sgancio, 12000);

        if (!modem && Regole_Selezione().pollDopoChiamata) Arma_StatoPoll();
    } catch (const std::exception& e) {
        Imposta_Clessidra(false);
        linea::Abilita_FinestraAttiva(true);
        Pannello_Testo(Leggi_Dizionario(527).trimmed() + QLatin1Char(' ') + Leggi_Dizionario(579).trimmed() +
                       QLatin1Char(' ') + Leggi_Dizionario(229).trimmed() + QStringLiteral(". ") +
                       Leggi_Dizionario(25).trimmed() + QLatin1Char(':') + s.strCodiceImpConn + QLatin1Char('-') +
                       QString::number(Numero_Errore(e)));
        Prepara_FineChiamata();
    }
}

void Mostra_AllarmeInAttesa()
{
    auto& s = Sessione_Scrittura();
    if (s.strAllarmeInAttesa.isEmpty()) return;
    const QString testo = std::exchange(s.strAllarmeInAttesa, QString());
    if (linea::Finestra_Registrata(QStringLiteral("FrmAllarmi")) && linea::Nome_FinestraAttiva() != QLatin1String("FrmAllarmi"))
        linea::Cambia_Form(linea::Finestra_Attiva(), QStringLiteral("FrmAllarmi"));
    BIG_AL::Mostra(testo);
    Allarme_Aperto();
}

std::function<void(const QString&)>& Aggancio_ChiamataProgrammazione()
{
    static std::function<void(const QString&)> aggancio;
    return aggancio;
}

void Gestisci_ChiamataProgrammazione(const QByteArray& messaggio)
{
    Q_UNUSED(messaggio);
    auto& s = Sessione_Scrittura();
    try {
        const QString codice = s.strCodiceImpConn;
        if (codice.isEmpty()) {
            Rifiuta_Chiamata(261, codice);
            return;
        }
        const RigaRegistro r = Leggi_Registro(codice);
        if (r.tabellaVuota) {
            Rifiuta_Chiamata(261, codice);
            return;
        }
        if (!r.trovata) {
            MemOperazione(261, 527, 1, linea::Selezione().idCliente);
            Rifiuta_Chiamata(261, codice);
            return;
        }
        Linea().ferma(TimerLinea::SgAll);
        MemOperazione(938, 216, 1, linea::Selezione().idCliente);
        Aggiorna_Data_Ora(codice, tcDaCentrale);
        // A direct line has no modem to report the connection: the accepted call is the session.
        if (Linea_Diretta()) s.booInLinea = true;
        linea::Abilita_FinestraAttiva(true);
        if (const auto& card = Aggancio_ChiamataProgrammazione()) card(codice);
        Pannello_Testo(Leggi_Dizionario(940).trimmed() + QStringLiteral("    ") + Leggi_Dizionario(40).trimmed().toUpper() +
                       QStringLiteral("  ") + codice);
        Imposta_Clessidra(false);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Gestisci_ChiamataProgrammazione"), e);
        Imposta_Clessidra(false);
        linea::Abilita_FinestraAttiva(true);
        Pannello_Testo(Leggi_Dizionario(935).trimmed());
        Prepara_FineChiamata();
    }
}
