#pragma once
// What one transfer of the engine came to. A caller asks the outcome, never compares its text: the text
// ("OK_MATE", "KO_MATES", dictionary text 162 or the reply data) is only for what stores or shows it.

#include <QByteArray>
#include <utility>

class [[nodiscard]] EsitoTrasferimento {
public:
    enum class Tipo {
        Fatto,          // the panel took the download (its ACK), or answered the upload (risposta(): the data)
        Rifiutato,      // the panel answered, not as asked: a download with a reply message (risposta()), an
                        // upload with a reply the link refused
        SenzaRisposta,  // no completion or answer within the time limit (an upload's text is dictionary text 162)
        Interrotto,     // the session dropped during the wait, or the operator ended it
        NonInviato,     // never went: no session with this installation, another transfer ran, or the command
                        // could not be composed or sent
    };

    EsitoTrasferimento(Tipo tipo, QByteArray testo, QByteArray risposta = {})
        : tipo_(tipo), testo_(std::move(testo)), risposta_(std::move(risposta))
    {
    }

    Tipo tipo() const { return tipo_; }
    bool fatto() const { return tipo_ == Tipo::Fatto; }
    // The upload or download ran out its time limit: for an upload, exactly when its text is text 162.
    bool scaduto() const { return tipo_ == Tipo::SenzaRisposta; }
    // The panel's answer: an upload's reply data (possibly empty), or the reply a download was answered with.
    const QByteArray& risposta() const { return risposta_; }
    // The result as the session stores it and a window shows it.
    const QByteArray& testo() const { return testo_; }

private:
    Tipo tipo_;
    QByteArray testo_;
    QByteArray risposta_;
};
