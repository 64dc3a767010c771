#pragma once
// The working records of the communicator windows (Dorvo, Lirnu/Tuvio, Kest): the telephone numbers, the
// channel table, the event-class names, the per-zone and the general report codes and the periodic test call
// of each number. One set for each installation, in its object; a window fills the fields it edits and leaves
// the others (`Rapina`, `Classe`, `Priorita`, `Codici1`, `Presente`) to the families that use them. Azzera()
// puts every record back to its empty state; the windows call it before each load, so a failed load never
// leaves the values of an earlier load on show.

#include "common/StatoImpianto.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace platform::db {
class Database;
class Recordset;
}

struct NumTelRec {
    QString Numero = QStringLiteral("FF");  // 20 characters padded with blanks; "FF" = no number
    qint16 Protocollo = 0;                  // 1 voice, 2 numeric, 3 modem
    qint16 Manomissione = 0, Furto = 0, Incendio = 0, Tecnologico = 0, Panico = 0, Telesoccorso = 0, On_Off = 0,
           Guasto = 0, Rapina = 0;
    bool operator==(const NumTelRec&) const = default;
};

struct PrioritaRec {
    qint16 Classe = 0;
    qint16 Canale = 0;  // Dorvo: the bit 2^j of the event class j assigned to the channel
    qint16 Priorita = 0;
    bool operator==(const PrioritaRec&) const = default;
};

struct ZonaCodiceRec {
    QString Zona;        // the zone's number within its node
    QString Seriale;     // bus line, "0" the central unit
    qint16 Nodo = 0;
    QString Descrizione; // 16 characters padded with blanks
    qint16 TipoIngresso = 0;
    qint16 Codici = 255;  // 255 = no code; -1 in element 0: no zone has a report code
    qint16 Codici1 = 255;
    bool Presente = false;
    bool operator==(const ZonaCodiceRec&) const = default;
};

// The eight event classes in their fixed order: the flags of a number, the bits of a channel.
inline constexpr int kClassiEvento = 8;

struct RecordComunicatore {
    std::array<NumTelRec, 7> aNumTel;          // numbers 1 to 6 in 0..5
    std::array<PrioritaRec, 9> aPriorita;      // channels 1 to 8 in 0..7
    std::array<QString, 9> aClassiEvento;      // event-class names 0..7
    QVector<ZonaCodiceRec> aZoneCodici;
    std::array<qint16, 9> aSurCesa{};          // SurCesa1..8 in 0..7
    QVector<qint16> aCodiciCesa;               // Cesa1..49 in 0..48
    std::array<qint16, 7> aCiclica{};          // number i+1 takes part in the periodic test call

    void Azzera();
    bool operator==(const RecordComunicatore&) const = default;
};
// The communicator record of an installation, as its window loaded it: a part of the installation's object.
inline RecordComunicatore& Comunicazione(StatoImpianto& stato) { return stato.Parte<RecordComunicatore>(); }

// The flag of event class k (0..7) of a number, in the order tamper, burglary, fire, technical, panic,
// telecare, arming and disarming, fault; the matching column of `NumTel`.
qint16& Flag_Classe(NumTelRec& r, int k);
qint16 Flag_Classe(const NumTelRec& r, int k);
const char* Colonna_Classe(int k);

// The keys of the rows of `tabella` (NumTel, Modem) in key order, which the communicator saves write by
// position; fewer than `almeno` rows fail (3021) before anything is written.
QList<qint64> Chiavi_Righe(platform::db::Database& db, const QString& tabella, int almeno);

// One row of those, written column by column: UPDATE <tabella> SET <colonna> = ?, ... WHERE <chiave> = <riga>.
class AggiornaRiga {
public:
    void Metti(const QString& colonna, const QVariant& valore);
    void Esegui(platform::db::Database& db, const QString& tabella, const QString& chiave, qint64 riga) const;

private:
    QStringList colonne_;
    QVariantList valori_;
};

// What the communicator loads read from a row: a column's two-digit number ("01"), a value the load needs (a
// Null is a damaged row, not a zero: error 3265), a yes/no column (anything but 0, Null included, is yes).
namespace lettura_comunicatore {
QString Due(int n);
QVariant Valore(const platform::db::Recordset& rs, const QString& colonna);
int Intero(const platform::db::Recordset& rs, const QString& colonna);
bool Si(const platform::db::Recordset& rs, const char* colonna);
}  // namespace lettura_comunicatore

// Reads numbers 1 to `numeri` from the rows of `NumTel` by position, each row through `leggi` (k from 0); fewer
// rows fail (3021).
void Leggi_Numeri(platform::db::Database& db, int numeri,
                  const std::function<void(int k, const platform::db::Recordset& rs)>& leggi);

// Writes numbers 1 to `numeri` to the rows of `NumTel` by position, each row's columns from `colonne` (k from 0).
void Salva_Numeri(platform::db::Database& db, int numeri, const std::function<void(int k, AggiornaRiga& riga)>& colonne);

// Writes the first row of `Modem`, its columns from `colonne`; a table without rows fails (3021).
void Salva_Modem(platform::db::Database& db, const std::function<void(AggiornaRiga& riga)>& colonne);

// Runs `leggi` on the installation's database opened read-only: false, with the error's words in `errore`, when
// anything fails.
bool Leggi_Impianto(const QString& codice, QString* errore, const std::function<void(platform::db::Database& db)>& leggi);

// Runs `scrivi` on the installation's database in one transaction: false, with the error's words in `errore`,
// when anything fails, and nothing written then.
bool Salva_InTransazione(const QString& codice, QString* errore, const std::function<void(platform::db::Database& db)>& scrivi);

// The upload and download stamps `su` and `giu` of the installation's registry row (an invalid one for none);
// nothing when the registry has no row for `codice`. Throws on a database error.
std::optional<std::pair<QDateTime, QDateTime>> Timbri_Comunicatore(const QString& codice, const QString& su,
                                                                   const QString& giu);
