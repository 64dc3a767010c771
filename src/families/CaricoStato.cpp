#include "families/CaricoStato.h"

#include <QDateTime>
#include <algorithm>

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "operators/ParamOper.h"
#include "platform/db/Database.h"
#include "storage/DataTrasferimenti.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

CaricoStato::CaricoStato(const QString& codice, const PresentazioneStato& p, const char* nome)
    : codice_(codice), p_(p), nome_(QLatin1String(nome))
{
}

CaricoStato::~CaricoStato()
{
    Attendi_Secondi(1);
    if (p_.fine) p_.fine();
}

bool CaricoStato::sessione() const { return Sessione().strCodiceImpConn == codice_ && Codice_Impianto_Valido(codice_); }

void CaricoStato::passo() const
{
    if (p_.passo) p_.passo();
}

void CaricoStato::messaggio(const QString& t) const
{
    if (p_.messaggio) p_.messaggio(t);
}

std::optional<QByteArray> CaricoStato::richiedi(const QString& comando, int secondi, const QString& didascalia) const
{
    const auto& s = Sessione();
    Imposta_DescrTrasf(didascalia);
    const EsitoTrasferimento esito = Carica_Comando(codice_, comando, secondi, didascalia);
    Imposta_RispCarico(esito.testo());
    passo();
    if (esito.scaduto()) {
        messaggio(Leggi_Dizionario(162));
        return std::nullopt;
    }
    if (!esito.fatto()) {
        messaggio(Leggi_Dizionario(218).trimmed() + QLatin1Char(' ') + didascalia);
        return std::nullopt;
    }
    if (s.strRispCarico.isEmpty()) {  // the panel answered with its code byte alone: no status to read
        Scrivi_LogErrore(nome_, 0, QStringLiteral("%1: the panel's reply carries no data").arg(comando));
        messaggio(Testo_RispostaVuota(didascalia));
        return std::nullopt;
    }
    return s.strRispCarico;
}

bool CaricoStato::scrivi(const std::function<void(platform::db::Database&)>& scrittura) const
{
    try {
        platform::db::Database db(Percorso_Impianto(codice_));
        platform::db::Transaction t(db);
        scrittura(db);
        t.commit();
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(nome_, e);
        messaggio(Leggi_Dizionario(848).trimmed());
        return false;
    }
}

void CaricoStato::illeggibile(const QString& errore) const
{
    Scrivi_LogErrore(nome_, 0, errore);
    messaggio(Leggi_Dizionario(848).trimmed());
}

bool Timbra_StatoImpianto(const QString& codice)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf));
    return db.execute(QStringLiteral("UPDATE Impianti SET UpStatoImp = ? WHERE CodiceImp = ?"),
                      {QDateTime::currentDateTime(), codice.toLongLong()}) > 0;
}

QString Testo_StatoImpianto(const QString& codice)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT UpStatoImp FROM Impianti WHERE CodiceImp = ?"), {codice.toLongLong()});
    const QDateTime quando = rs.eof() ? QDateTime() : rs.dateTime(QStringLiteral("UpStatoImp"));
    return quando.isValid() ? Testo_Etichetta_Data(quando) : QString();
}

quint32 Settori_Operatore(const QString& codice)
{
    const c_ParamOper& o = objParamOper();
    for (int i = 0; i < o.Elementi(); ++i) {
        bool numero = false;
        const qlonglong centrale = o.strCentAss(i).trimmed().toLongLong(&numero);
        if (!numero || QStringLiteral("%1").arg(centrale, 8, 10, QLatin1Char('0')) != codice) continue;
        const QString fetta = o.strSectAss(i).trimmed();
        const bool cifre = !fetta.isEmpty() && std::all_of(fetta.begin(), fetta.end(), [](QChar c) { return c.isDigit(); });
        const qulonglong maschera = cifre ? fetta.toULongLong(&numero) : 0;
        return cifre && numero && maschera <= 0xFFFFFFFFull ? quint32(maschera) : 0;
    }
    return 0;
}

void Memo_ComandoStato(const ImpiantoScelto& impianto, const QString& azione, const QString& bersagli)
{
    MemOperazione_TestoImpianto(bersagli.isEmpty() ? azione : azione + QStringLiteral(". ") + bersagli,
                                impianto.strIdCliente, impianto.strCodiceImpLog);
}
