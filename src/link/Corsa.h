#pragma once
// The runner of a list of transfer steps, shared by the whole-panel sequences of the families and by the
// programming windows (FinestraProgrammazione): a step requests an upload and hands the reply to its parser,
// or builds a payload and downloads it, through the transfer engine. A run returns True when a step failed
// (its flag), False when every step succeeded; `strDescrTrasf` then names the failed step.
//
// A step fails when the panel does not answer or refuses, when a reply parser rejects its reply (the blocks
// stored before it stay stored, the rejected one is not written), and when a payload cannot be built (the
// download is not sent). A run stamps nothing and logs nothing itself.

#include "codecs/structure/Codec.h"
#include "link/EsitoTrasferimento.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <span>

// Shared state of the whole transfers of the card.
struct SequenzaStato {
    bool booErroreCarico = false;       // the card's last whole upload or configuration capture failed
    bool booFallitoCaricoTot = false;   // a step of the running whole upload failed
    bool booFallitoScaricoTot = false;  // a step of the running whole download failed
    double dblCoeffProgress = 0;        // weight of the progress bar: 0.5 during a download and its read-back
    QByteArray strRispCarico2;          // reply of the second frame of a two-frame block
    void reset() { *this = SequenzaStato(); }
};
SequenzaStato& StatoSequenza();

// What a whole-panel sequence shows: the progress tick (n = ticks of a full run of the family) and the
// status text.
struct PresentazioneSequenza {
    std::function<void(int n)> controllo_progress;
    std::function<void(const QString&)> messaggio;
    // The block the run starts, n of m (two ticks a block), before its request waits for the panel.
    std::function<void(int n, int m)> blocco = {};
};

// The status panel of the window on screen, no progress bar.
PresentazioneSequenza Presentazione_Predefinita();

// The whole-transfer progress bar: a tick of a run of n ticks moves the bar by max / n, half of that while a
// whole download and its read-back run (weight exactly 0.5; any other weight counts as 1.0). The new value of
// a bar at `valore` of `massimo`; a bar already past its maximum is left alone, and the bar stops at full.
double Coefficiente_Progress(double dblCoeffProgress);
int Imposta_ProgressBar(int valore, int massimo, double frazione, double coefficiente);
int Avanza_Progress(int valore, int massimo, int n, double dblCoeffProgress);

// A step that failed: the run goes to its end at once.
struct PassoFallito {};

// One upload of a list: the caption, the command, the reply's parser, and the command's request parameter
// (empty when it takes none). `salta`: the step is skipped (its ticks and its pause still counted), as the
// central-unit block of a Kest panel for other operators.
struct PassoCarico {
    QString didascalia;
    QString comando;
    std::function<RisultatoCarico(const QByteArray&)> parser;
    QByteArray parametro;
    bool salta = false;
};
// One download of a list: the caption, the command, the payload's builder and the command's parameter;
// `accettato` runs once the panel took the payload (a stamp of the block) and fails the step when false.
struct PassoScarico {
    QString didascalia;
    QString comando;
    std::function<RisultatoScarico()> builder;
    QByteArray parametro;
    std::function<bool()> accettato;
};

// The frame of a run: the shared transfer state, the engine calls and the failure rules. The steps run
// inside esegui(); a failed call throws PassoFallito after setting the run's flag.
class Corsa {
public:
    // Every run starts with the transfer-error flag clear: one left by an earlier failed run must not stop
    // this one after its first step. `codiceImp`: the installation the run works on, whose session its every
    // transfer asks for. `ticks`: the progress ticks of a full run.
    Corsa(const QString& codiceImp, const PresentazioneSequenza& p, int ticks, bool& fallito);

    void tick() const;
    void messaggio(const QString& t) const;
    void caption(const QString& t) const;
    [[noreturn]] void fallisci() const;

    // Upload request with its request parameters: its outcome, whose text is kept in strRispCarico.
    EsitoTrasferimento richiedi(const QString& comando, const QByteArray& p1 = {}, const QByteArray& p2 = {}) const;
    // The same, the reply data; anything but a reply fails the step.
    QByteArray richiedi_o_fallisci(const QString& comando, const QByteArray& p1 = {},
                                   const QByteArray& p2 = {}) const;
    // A parser's result: a rejected reply fails the step.
    void verifica(const RisultatoCarico& r) const;
    // A codec's or a store write's flag: false fails the step.
    void verifica(bool ok) const;
    // A builder's result: nothing is sent from a payload that could not be built.
    QByteArray payload(const RisultatoScarico& r) const;
    // Download of strDatiScarico with its request parameters, its result's text kept in strEsitoScarico; anything
    // but done fails the step.
    void invia(const QString& comando, const QByteArray& p1 = {}, const QByteArray& p2 = {}) const;
    // The end of a block: text 502, then a pause of `attesa` seconds.
    void fine_passo(double attesa) const;

    // A list of uploads, each: caption, request with its parameter, tick, reply checked and parsed, tick, the
    // parser's result checked, fine_passo(attesa).
    void carica(std::span<const PassoCarico> passi, double attesa) const;
    // A list of downloads, each: caption, payload, tick, download with its parameter, tick, fine_passo(attesa).
    void scarica(std::span<const PassoScarico> passi, double attesa) const;

    // Runs the steps; an unexpected error is logged under `procedura` and fails the run. True when it failed (the flag the run was given).
    bool esegui(const QString& procedura, const std::function<void()>& passi) const;

private:
    const QString codiceImp_;
    const PresentazioneSequenza& p_;
    int ticks_;
    bool& fallito_;
    mutable int fatti_ = 0;  // ticks so far
};
