#include "families/dorvo/SequenzeCodiciDorvo.h"

#include "codecs/structure/CodecFrame.h"
#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "families/dorvo/codecs/CodiciDorvo.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;

namespace {
bool gRileggiCodiciZona = false;
const RegistraStato registraRileggiCodici([] { gRileggiCodiciZona = false; });

constexpr int kSecondi = 35;
const char* const kTipiSegnalati = "1, 2, 3, 4, 7, 11, 12, 14, 16";

QString didascalia(int linea)
{
    return QStringLiteral("C200B ") + Leggi_Dizionario(82).trimmed() + QLatin1Char(' ') +
           Leggi_Dizionario(566).trimmed() + QLatin1Char(' ') + QString::number(linea);
}

// The context of the report-code codecs on `linea`.
ContestoComm contestoLinea(const ContestoComm& c, int linea)
{
    ContestoComm out = c;
    out.intSerialeCodici = linea;
    return out;
}

}  // namespace

bool Rileggi_CodiciZona() { return gRileggiCodiciZona; }
void Segna_RileggiCodiciZona() { gRileggiCodiciZona = true; }
void Codici_ZonaRiletti() { gRileggiCodiciZona = false; }

int Ultima_LineaCodici(const QString& strTipoCentrale) { return strTipoCentrale == QLatin1String("Dorvmini") ? 2 : 3; }

bool Codici_Zona_Da_Scaricare(const QString& strCodiceImp)
{
    Database db(Percorso_Impianto(strCodiceImp), OpenMode::ReadOnly);
    const Recordset modem = codec::frame::Prima_Riga(db, "Modem");
    if (modem.field(QStringLiteral("Proto")).isNull() || (codec::frame::Intero(modem, "Proto") & 7) != 3) return false;
    const Recordset zone = codec::frame::Righe(
        db, "Zone", QStringLiteral("TipoIngresso IN (%1) AND Codici <> 255").arg(QLatin1String(kTipiSegnalati)));
    return !zone.eof();
}

void Carica_Codici_CESA(const ContestoComm& c, bool& booFallito)
{
    const auto& s = Sessione();
    const QString codice = c.strCodiceImp;
    Attendi_Secondi(2);
    const int ultima = Ultima_LineaCodici(c.strTipoCentrale);
    for (int linea = 0; linea <= ultima; ++linea) {
        if (s.booErroreTrasf) {  // a line left unread is a failure, never an empty success
            booFallito = true;
            break;
        }
        const QByteArray parametro(1, char(linea));  // the request names the line
        Imposta_DescrTrasf(didascalia(linea));
        const EsitoTrasferimento carico =
            Carica_Comando(codice, QStringLiteral("UP_CODICI_CESA_ZONA"), kSecondi, s.strDescrTrasf, parametro);
        Imposta_RispCarico(carico.testo());
        if (!carico.fatto()) {
            booFallito = true;
            break;
        }
        const RisultatoCarico r = UpProtoCZ(contestoLinea(c, linea), s.strRispCarico);
        Imposta_DataCarico(r.strDataCarico);
        if (!r.ok) booFallito = true;
        Attendi_Secondi(1);
    }
    Codici_ZonaRiletti();
}

void Scarica_Codici_CESA(const ContestoComm& c, bool& booFallito)
{
    const auto& s = Sessione();
    const QString codice = c.strCodiceImp;
    Codici_ZonaRiletti();
    try {
        if (!Codici_Zona_Da_Scaricare(codice)) return;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Scarica_Codici_CESA"), e);
        booFallito = true;
        return;
    }
    Segna_RileggiCodiciZona();
    for (int linea = Ultima_LineaCodici(c.strTipoCentrale); linea >= 0; --linea) {
        const RisultatoScarico dati = DownProtoCZ(contestoLinea(c, linea));
        if (!dati.ok) {
            booFallito = true;
            return;
        }
        Imposta_DatiScarico(dati.dati);
        Imposta_DescrTrasf(didascalia(linea));
        const EsitoTrasferimento scarico =
            Scarica_Comando(codice, QStringLiteral("DN_CODICI_CESA_ZONA"), s.strDatiScarico, kSecondi, s.strDescrTrasf);
        Imposta_EsitoScarico(scarico.testo());
        if (!scarico.fatto()) {
            booFallito = true;
            return;
        }
        Attendi_Secondi(2);
    }
}
