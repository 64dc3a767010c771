#include "families/kest/AllarmiChiamataKest.h"

#include "common/Attese.h"
#include "common/Dizionario.h"
#include "families/kest/codecs/StatoKest.h"
#include "link/Allarmi.h"
#include "link/PannelloStato.h"
#include "link/Sessione.h"
#include "link/StatoLinea.h"
#include "link/Trasferimento.h"
#include "platform/db/Database.h"
#include "registry/Selezione.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;

bool Decodifica_AllarmiKest(const QByteArray& messaggio)
{
    if (!Messaggio_Decodificabile(messaggio)) return false;
    const int n = Conta_Record(int(messaggio.size()), 3);
    // The alarms between two actions of the message are stored together, before the action.
    RaccoltaAllarmi raccolta;
    bool nonRiconosciuto = false;
    for (int i = 0; i < n; ++i) {
        const QByteArray record = messaggio.mid(3 * i, 3);
        const int codice = Byte_Allarme(record, 1);
        if ((codice >= 16 && codice <= 24) || codice == 30 || codice == 31) {
            Segna_AllarmiRicevuti(true);
            raccolta.aggiungi(codice, {});
        } else if (codice == 25) {
            Segna_AllarmiRicevuti(true);
            const int basso = Byte_Allarme(record, 3) - '0';
            const int alto = Byte_Allarme(record, 2) - '0';
            const std::pair<int, int> bit[] = {{1, 26}, {2, 27}, {4, 29}, {8, 33}};
            for (const auto& [maschera, allarme] : bit)
                if (basso & maschera) raccolta.aggiungi(allarme, {});
            if (alto & 1) raccolta.aggiungi(41, {});
            if (alto & 2) {
                Segna_AllarmiRicevuti(false);
                raccolta.aggiungi(57, {});
                raccolta.memorizza();  // the log entry takes the customer the store sets
                Pannello_Testo(Leggi_Dizionario(475));
                Attendi_Secondi(3);
                MemOperazione(475, 32, 1, Selezione().strIdCliente);
            }
        } else if (codice == 26) {
            raccolta.memorizza();
            Segna_AllarmiRicevuti(false);
            Mostra_MessaggioPannello(record.mid(1, 2));
        } else if (!nonRiconosciuto) {
            // One notice for the message, however many of its records are unknown: each is a modal box.
            nonRiconosciuto = true;
            raccolta.memorizza();
            Messaggio_NonRiconosciuto();
        }
    }
    raccolta.memorizza();
    return Allarme_Manuale();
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

void Carica_StatoChiamataKest(const QString& codice)
{
    Imposta_DescrTrasf(Leggi_Dizionario(580));
    Imposta_RispCarico(Carica_Comando(codice, QStringLiteral("UP_ST_IMPIANTO"), 35, Sessione().strDescrTrasf));
    const QByteArray risposta = Sessione().strRispCarico;
    if (!Carico_Riuscito(risposta)) {
        if (Sessione().booInLinea)
            Pannello_Testo(Leggi_Dizionario(218).trimmed() + QLatin1Char(' ') + Sessione().strDescrTrasf);
    } else if (Sessione().booInLinea) {
        const RisultatoStatoKest esito = UpStImpianto(risposta, codice, Selezione().strCodiceImp);
        Imposta_DataCarico(esito.ok ? esito.strDataCarico : QString());
    }
}
