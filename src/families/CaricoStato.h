#pragma once
// The frame of a live-status upload of any family's status window: the session check, the requests with
// their status texts, the writes in one transaction, the closing pause and the busy flag; and what the status
// windows' commands share: the operator's sector slice and the operations-log entry of a command.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "common/ImpiantoScelto.h"
#include "link/StatoLinea.h"

namespace platform::db { class Database; }

// What an upload shows: a progress step, the status text and the bar's end (each may be empty).
struct PresentazioneStato {
    std::function<void()> passo;
    std::function<void(const QString&)> messaggio;
    // Every upload ends with its bar hidden and back at 0: the next upload of a sequence starts its own.
    std::function<void()> fine;
};

// Lives for one upload: booOccupato is set while it lives and then put back as it was; it ends with a
// one-second pause that yields, then the presentation's end.
class CaricoStato {
public:
    // `nome`: the error-log name of the upload ("FrmStatoDorvo.UploadZone").
    CaricoStato(const QString& codice, const PresentazioneStato& p, const char* nome);
    ~CaricoStato();
    CaricoStato(const CaricoStato&) = delete;
    CaricoStato& operator=(const CaricoStato&) = delete;

    // The session is this installation's: else nothing may be sent.
    bool sessione() const;
    void passo() const;
    void messaggio(const QString& t) const;
    // The reply of one request (a progress step after it), or nothing: text 162 when the panel did not
    // answer in time, text 203 and the caption when its reply was empty, text 218 and the caption when it
    // refused.
    std::optional<QByteArray> richiedi(const QString& comando, int secondi, const QString& didascalia) const;
    // The writes of the upload in one transaction of the installation database; false (logged, text 848) on
    // failure, nothing written.
    bool scrivi(const std::function<void(platform::db::Database&)>& scrittura) const;
    // A reply that cannot be read: logged with the reason, text 848 shown.
    void illeggibile(const QString& errore) const;

private:
    QString codice_;
    PresentazioneStato p_;  // a copy: a caller may hand a temporary
    QString nome_;
    LineaOccupata occupata_;  // the read-back of a command runs inside its busy state: put back, not cleared
};

// The status stamp `UpStatoImp` of the installation in the registry: set to now after a complete status upload
// (false when the installation is not in the registry; a database error throws), and its text as the
// windows show it ("" when none).
bool Timbra_StatoImpianto(const QString& codice);
QString Testo_StatoImpianto(const QString& codice);

// The sector slice of the logged-in operator for installation `codice`: bit n = sector n + 1. A slot that
// is missing or does not read as a decimal number is no sector at all.
quint32 Settori_Operatore(const QString& codice);
// The operations-log entry of a live command sent to `impianto` (the window's): `azione` (text ids joined by
// blanks) and its targets as free text, under that installation and its customer.
void Memo_ComandoStato(const ImpiantoScelto& impianto, const QString& azione, const QString& bersagli);
