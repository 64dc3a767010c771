#pragma once
// The event archive `Eventi.mdb`, table `Eventi`: one row per panel event, shared by every family and
// installation. An installation's rows carry their storing order (`Sequenza`, 1, 2, ...) and an identity
// (`Identita`) that a unique index holds once per installation, so that uploading the same memory again
// stores nothing twice whatever the panel's clock says. Every listing names its order.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

namespace platform::db { class Database; }

// One event that an upload is about to store: its date (invalid: no date, Null), its identity within the
// installation, and its other columns.
struct NuovoEvento {
    QDateTime dataeOra;
    QString identita;
    std::vector<std::pair<const char*, QVariant>> colonne;
    void Scrivi(const char* colonna, const QVariant& valore) { colonne.emplace_back(colonna, valore); }
};

// The installation's newest archived event by `DataeOra` (the newest stored of equal times): its date text
// "dd-mm-yyyy hh.mm.ss", its `Tipo` and its row; "0" and no type when it has none.
struct UltimoEvento {
    QString data = QStringLiteral("0");
    std::optional<qint64> tipo;
    qint64 riga = 0;  // `IdRiga`
};
UltimoEvento Evento_PiuRecente(platform::db::Database& db, const QString& codice);

// The installation's event archived last (by storing order), as the wireless upload compares its records
// with it: its `Tipo` (-1: none) and its date "dd-mm-yyyy hh.mm.ss".
struct PaskEventLastRec {
    qint16 Tipo = -1;
    QString DataeOra;
    qint64 IdRiga = 0;  // its row in `Eventi` (0: none)
};
// Nothing when it cannot be read (logged), for an upload that took every record for new would archive the
// panel's memory twice.
[[nodiscard]] std::optional<PaskEventLastRec> PaskDbEventGetLast(const QString& codice);

namespace eventi {

// "dd-mm-yyyy hh.mm.ss", the text by which an uploaded record and an archived row are compared.
QString Testo_Data(const QDateTime& t);
// The date and time of a record's fields; invalid when they form none (day 0, month 13, hour 24 ...).
QDateTime Data_Record(int anno, int mese, int giorno, int ore, int minuti, int secondi);
// A registry stamp "dd/mm/yyyy     hh:mm" (five blanks); empty for an invalid one.
QString Testo_Timbro(const QDateTime& t);

// Stores `eventi` (oldest first) for installation `codice` in one transaction, each with the next storing
// number; an event whose identity the installation has already stored is skipped. With `lotto` the
// identities are made unique to this upload (prefixed by its first storing number). Returns how many rows
// were stored. Throws platform::PlatformError: then nothing is stored.
int Memorizza_Eventi(platform::db::Database& db, const QString& codice, const std::vector<NuovoEvento>& eventi,
                     bool lotto = false);

// Sets `Impianti.UpEventi` of the installation to now and returns it as read back; nothing when the
// registry has no row for it. Throws platform::PlatformError.
std::optional<QDateTime> Timbra_UpEventi(const QString& codice);
// The stamp as the registry holds it; invalid when the row or the value is missing. Throws.
QDateTime Leggi_UpEventi(const QString& codice);

// The viewer's date filter: while `attivo`, only the events strictly between `inizio` and `fine`.
struct FiltroEventi {
    bool attivo = false;
    QDateTime inizio, fine;
};
// The condition selecting an installation's rows under a filter, its values appended to `parametri`.
QString Condizione(const QString& codice, const FiltroEventi& filtro, QVariantList& parametri);
// Deletes the installation's rows under the filter; returns how many went. Throws platform::PlatformError:
// then none went.
int Cancella_Eventi(const QString& codice, const FiltroEventi& filtro);
// The orders of the listings: Kest rows newest first by their time; the other families last stored first.
inline const QString kOrdineKest = QStringLiteral("DataeOra DESC, Sequenza DESC, IdRiga DESC");
inline const QString kOrdineStorico = QStringLiteral("Sequenza DESC, IdRiga DESC");

}  // namespace eventi
