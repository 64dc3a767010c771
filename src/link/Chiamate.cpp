#include "link/Chiamate.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/Famiglia.h"
#include "common/Impostazioni.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "link/Comandi.h"
#include "link/FrmPass.h"
#include "link/Notizie.h"
#include "link/PannelloStato.h"
#include "link/Puntatore.h"
#include "link/RegistroChiamate.h"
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


using platform::db::Database;
using platform::db::OpenMode;

bool Linea_Diretta() { return Setup().intTipoLinea == 0; }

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
    Lascia_ImpiantoConn();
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
    emit Notizie_Linea().chiamataInCorso(true);
    FamigliaChiamata f;
    const bool famiglia = Famiglia_DaCodice(messaggio.mid(17, 2), f);
    // The session is the calling installation's as the registry holds it, else of the family it named.
    Imposta_ImpiantoConn(Impianto_DaRegistro(codice, famiglia ? Regole_Chiamata(f.famiglia).famiglia : famNessuna));
    if (!famiglia) return;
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
    Lascia_ImpiantoConn();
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
    Imposta_ImpiantoConn(Impianto_DaRegistro(codice, Regole_Chiamata(Sessione().strFamigliaConn).famiglia));
}

void Arma_FineAllarme()
{
    if (!Linea_Diretta()) Linea().avvia(TimerLinea::SgAll, 60000);
}

void Ferma_FineAllarme()
{
    if (Linea_Pronta()) Linea().ferma(TimerLinea::SgAll);
}

void Imposta_NomeClienteConn(const QString& nome) { Sessione_Scrittura().strNomeClienteConn = nome; }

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
            MemOperazione_Impianto(261, 527, s.strIdClienteConn, codice);
            Rifiuta_Chiamata(261, codice);
            return;
        }
        Linea().ferma(TimerLinea::SgAll);
        MemOperazione_Impianto(938, 216, r.idCliente, codice);
        Aggiorna_Data_Ora(codice, tcDaCentrale);
        // A direct line has no modem to report the connection: the accepted call is the session.
        if (Linea_Diretta()) s.booInLinea = true;
        emit Notizie_Linea().chiamataInCorso(false);
        if (const auto& card = Aggancio_ChiamataProgrammazione()) card(codice);
        Pannello_Testo(Leggi_Dizionario(940).trimmed() + QStringLiteral("    ") + Leggi_Dizionario(40).trimmed().toUpper() +
                       QStringLiteral("  ") + codice);
        Imposta_Clessidra(false);
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Kest.Gestisci_ChiamataProgrammazione"), e);
        Imposta_Clessidra(false);
        emit Notizie_Linea().chiamataInCorso(false);
        Pannello_Testo(Leggi_Dizionario(935).trimmed());
        Prepara_FineChiamata();
    }
}
