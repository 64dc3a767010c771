#pragma once
// The description and information columns of the alarm list, one stored alarm at a time. A listing keeps
// one ContestoAllarmi: the alarm descriptions and each installation's lookups are read once, at their first
// use, and every later row decodes from memory.

#include "alarms/DatiImpianto.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

struct TestiAllarme {
    QString descrizione;  // the alarm text column
    QString info;         // the decoded information column
};

// The parts of an installation database the alarm texts need: the model, the keys and users and the zones;
// never the firmware flag or the sector names (the sector view reads those itself).
inline constexpr unsigned kPartiAllarmi = kParteCentrale | kParteChiavi | kParteZone;

// The alarm descriptions of `DESC_ALARM`: alarm code -> dictionary id of its first row. Throws.
QHash<qint64, qint64> Leggi_DescrizioniAllarmi();

class ContestoAllarmi {
public:
    ContestoAllarmi();
    // The description of alarm code `allarme`: its `DESC_ALARM` text in capitals; empty when unknown.
    QString Descrizione(const QVariant& allarme);
    // Every alarm code that has a description, in ascending order.
    QList<qint64> Tipi();
    // The lookups of installation `codice` (eight digits).
    const DatiImpianto& Impianto(const QString& codice) { return impianti_.Dati(codice); }
    // The installations of a screen of rows read together, before their rows are decoded one by one.
    void Leggi_Impianti(const QStringList& codici) { impianti_.Leggi_Insieme(codici); }
    // The same begun on worker threads; the next lookup or reading waits for them.
    void Anticipa_Impianti(const QStringList& codici) { impianti_.Anticipa(codici); }
    // What was read before the listing began (the window's first screen, read while it was built): the
    // descriptions, and the installations being read ahead.
    void Prendi_Descrizioni(QHash<qint64, qint64> descrizioni);
    void Prendi_Impianti(LettureAnticipate letture) { impianti_.Prendi(std::move(letture)); }

private:
    bool descrizioniLette_ = false;
    QHash<qint64, qint64> descrizioni_;  // alarm code -> dictionary id of its first DESC_ALARM row
    CacheImpianti impianti_;
};

namespace allarmi {

// One sector box of the alarm detail.
enum class Casella {
    Invariata,  // not reached: keeps what it showed
    Attiva,     // grey on yellow, with the sector's name
    Spenta,     // clear, disabled, button-face colour, no name
    Esclusa,    // beyond the walk: clear and disabled, its label disabled
};
struct SettoreDettaglio {
    Casella stato = Casella::Invariata;
    QString nome;
};
struct SettoriDettaglio {
    int maxSettori = 24;  // of the alarm's installation
    std::array<SettoreDettaglio, 24> caselle{};
    bool completo = false;  // false: the walk failed (logged); the boxes after the failure are Invariata
};

}  // namespace allarmi

// A family's decoder of its stored alarms, under the name its descriptor gives (`storici.allarmi`), registered
// from the family's own file with RegistraDecoderAllarmi. Neither text decoder: `Info` shows as stored.
struct DecoderAllarmi {
    const char* nome;
    QString (*dettaglio)(const QByteArray&, const DatiImpianto&) = nullptr;  // gives the information column
    // Gives both columns, split at the first "*"; nothing for a record it cannot read.
    std::optional<QString> (*entrambi)(const QByteArray&, const DatiImpianto&) = nullptr;
    // The sector boxes of the alarm detail, for a record that names the sectors (the sector view of the list);
    // empty: the family's alarms have no sector view.
    allarmi::SettoriDettaglio (*settori)(const QByteArray&, const DatiImpianto&) = nullptr;
    // Every text the decoder may put in the description column, which is made as wide as the widest.
    QStringList (*descrizioni)() = nullptr;
};
struct RegistraDecoderAllarmi {
    explicit RegistraDecoderAllarmi(const DecoderAllarmi& decoder);
};
// The registered decoders, in the order they registered.
const std::vector<DecoderAllarmi>& Decoder_Registrati();

// The two texts of one row of `Allarmi`, by its `Tipo` (the name of the family that took the call) and the
// decoder that family's descriptor names: a decoder gives the information beside the alarm's description,
// or both texts, split at the first "*", or neither, and `Info` shows as stored; a name no decoder registered
// leaves the information empty. Never fails: a record the decoder cannot read is
// logged and the row keeps its description.
TestiAllarme Decodifica_Allarme(ContestoAllarmi& contesto, const QString& tipo, const QVariant& codiceImpianto,
                                const QVariant& allarme, const QVariant& info);
// Whether Decodifica_Allarme reads the installation's own database for a row of `tipo` with `info`.
bool Legge_Impianto(const QString& tipo, const QVariant& info);
// Whether the alarms of model `modello` name the sectors they concern (the list's sector view).
bool Settori_Allarme(const QString& modello);
// The sector boxes of the alarm detail of record `info` of an installation of model `modello`, by its family's
// decoder; not complete (nothing walked) for a model whose alarms have no sector view.
allarmi::SettoriDettaglio Settori_Attivati(const QString& modello, const QByteArray& info, const DatiImpianto& dati);
