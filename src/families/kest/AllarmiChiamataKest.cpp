#include "families/kest/AllarmiChiamataKest.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/kest/codecs/StatoKest.h"
#include "link/AvvisoSistema.h"
#include "link/PannelloStato.h"
#include "link/RecordAllarmi.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <memory>
#include <optional>
#include <utility>

using platform::db::Database;
using platform::db::OpenMode;

namespace {
constexpr int kStatoNonLetto = 837;    // the panel's status was not read
constexpr int kStatoNonSalvato = 1073;  // the panel's status came but could not be stored
}  // namespace

AllarmiMessaggio Decodifica_AllarmiKest(const MessaggioAllarme& m)
{
    AllarmiMessaggio letti;
    if (!Messaggio_Decodificabile(m.dati)) return letti;
    const int n = Conta_Record(int(m.dati.size()), 3);
    const auto aggiungi = [&letti](int codice) { letti.allarmi.push_back({codice, {}}); };
    bool nonRiconosciuto = false;
    try {
        for (int i = 0; i < n; ++i) {
            const QByteArray record = m.dati.mid(3 * i, 3);
            const int codice = Byte_Allarme(record, 1);
            if ((codice >= 16 && codice <= 24) || codice == 30 || codice == 31) {
                letti.ricevuti = true;
                aggiungi(codice);
            } else if (codice == 25) {
                letti.ricevuti = true;
                const int basso = Byte_Allarme(record, 3) - '0';
                const int alto = Byte_Allarme(record, 2) - '0';
                const std::pair<int, int> bit[] = {{1, 26}, {2, 27}, {4, 29}, {8, 33}};
                for (const auto& [maschera, allarme] : bit)
                    if (basso & maschera) aggiungi(allarme);
                if (alto & 1) aggiungi(41);
                if (alto & 2) {
                    letti.ricevuti = false;
                    aggiungi(57);
                    // The log entry names the calling installation and its customer.
                    letti.passi.push_back([cliente = m.idCliente, codice = m.codiceImp] {
                        Pannello_Testo(Leggi_Dizionario(475));
                        Attendi_Secondi(3);
                        MemOperazione_Impianto(475, 32, cliente, codice);
                    });
                }
            } else if (codice == 26) {
                letti.ricevuti = false;
                letti.passi.push_back([tipo = record.mid(1, 2)] { Mostra_MessaggioPannello(tipo); });
            } else if (!nonRiconosciuto) {
                // One notice for the message, however many of its records are unknown: each is a modal box.
                nonRiconosciuto = true;
                letti.passi.push_back(Messaggio_NonRiconosciuto);
            }
        }
    } catch (...) {
        letti.errore = std::current_exception();
    }
    return letti;
}

QString Testo_StatoKest(const QString& codiceImp, int codiceAllarme)
{
    Database db(Percorso_Impianto(codiceImp), OpenMode::ReadOnly);
    if (codiceAllarme == 16 || codiceAllarme == 17) {
        auto centrale = db.openTable(QStringLiteral("Centrale"));
        if (centrale.eof()) return {};
        const qint64 stato = centrale.integer(QStringLiteral("Stato"));
        if (stato <= 2) return {};
        if (stato == 3 || stato == 6) return Leggi_Dizionario(504);
        if (stato == 4 || stato == 7) return Leggi_Dizionario(505);
        if (stato == 5 || stato == 8) return Leggi_Dizionario(506);
        return Leggi_Dizionario(507);
    }
    QString testo;
    for (auto zone = db.openTable(QStringLiteral("Zone")); !zone.eof(); zone.moveNext())
        if (zone.boolean(QStringLiteral("InAllarme")) || zone.boolean(QStringLiteral("InManomiss")))
            testo += QStringLiteral("Z%1-").arg(zone.integer(QStringLiteral("Zona")));
    return testo;
}

std::function<QVariant(const AllarmeRicevuto&)> Info_AllarmiKest(const QString& codiceImp, QStringList& mancanze)
{
    // The text depends only on whether the alarm is one of arming (16, 17): each is read once a message.
    struct Testi {
        std::optional<QString> armamento, zone;
        bool segnalato = false;
    };
    auto testi = std::make_shared<Testi>();
    return [codiceImp, testi, &mancanze](const AllarmeRicevuto& a) {
        std::optional<QString>& t = (a.codice == 16 || a.codice == 17) ? testi->armamento : testi->zone;
        if (!t) {
            try {
                t = Testo_StatoKest(codiceImp, a.codice);
            } catch (const std::exception& e) {
                // The alarm matters more than the status it would carry: it is stored without it.
                t = QString();
                if (!std::exchange(testi->segnalato, true)) {
                    Mancanze_Aggiungi(mancanze, {Testo_DatabaseIlleggibile(codiceImp)});
                    const auto* p = dynamic_cast<const platform::PlatformError*>(&e);
                    Scrivi_LogErrore(QStringLiteral("Kest.Memorizza_Allarme"), p ? p->number() : 0,
                                     QStringLiteral("The alarms of installation %1 are stored without its status: %2")
                                         .arg(codiceImp, Testo_Errore(e)));
                }
            }
        }
        return QVariant(*t);
    };
}

bool Carica_StatoChiamataKest(const MessaggioAllarme& m, bool inSessione, QStringList& mancanze)
{
    const QString& codice = m.codiceImp;
    std::optional<EsitoTrasferimento> risposta;
    bool inLinea = false;
    if (inSessione) {
        Imposta_DescrTrasf(Leggi_Dizionario(580));
        risposta = Carica_Comando(codice, QStringLiteral("UP_ST_IMPIANTO"), 35, Sessione().strDescrTrasf);
        Imposta_RispCarico(risposta->testo());
        inLinea = Sessione().booInLinea;
    }
    if (risposta && risposta->fatto() && inLinea) {
        const RisultatoStatoKest esito = UpStImpianto(risposta->risposta(), codice, Sessione().strCodiceImpConn);
        Imposta_DataCarico(esito.ok ? esito.strDataCarico : QString());
        if (!esito.ok) Mancanze_Aggiungi(mancanze, {Leggi_Dizionario(kStatoNonSalvato).trimmed()});
        return esito.ok;
    }
    if (inLinea) Pannello_Testo(Leggi_Dizionario(218).trimmed() + QLatin1Char(' ') + Sessione().strDescrTrasf);
    // The alarms are stored with the status their installation's database held: the operator is told where
    // he looks, and both logs keep it.
    Scrivi_LogErrore(QStringLiteral("Kest.Gestisci_ChiamataAllarme"), 0,
                     QStringLiteral("The status of installation %1 was not read (%2): its alarms keep the status of "
                                    "its database")
                         .arg(codice, !inSessione ? QStringLiteral("its session had ended before its turn")
                                      : !inLinea  ? QStringLiteral("the line dropped")
                                      : !risposta->scaduto() ? QStringLiteral("refused")
                                                              : QStringLiteral("no answer")));
    MemOperazione_Impianto(kStatoNonLetto, 32, m.idCliente, codice);
    Mancanze_Aggiungi(mancanze, {Leggi_Dizionario(kStatoNonLetto).trimmed()});
    return false;
}
