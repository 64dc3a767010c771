#pragma once
// The communicator codecs the whole-panel sequences and the callback option call, reached through one table:
// by default the codecs of codecs/comm; tests put their own in its place (reset() puts the codecs back).

#include "codecs/structure/Codec.h"

#include <QByteArray>
#include <functional>

struct CodecComunicatore {
    // Dorvo
    std::function<RisultatoCarico(const QByteArray&)> UpModemDorvo;
    std::function<RisultatoScarico()> DownModemDorvo;
    std::function<RisultatoCarico(const QByteArray&, int larghezza)> UpTelefDorvo;  // slot width 22 or 30
    std::function<RisultatoScarico(int larghezza)> DownTelDorvo;
    // Per-zone report codes of every line: the failure flag is set True when a line fails.
    std::function<void(bool& fallito)> Carica_Codici_CESA;
    std::function<void(bool& fallito)> Scarica_Codici_CESA;
    // Kest
    std::function<RisultatoCarico(const QByteArray&)> UpModem;
    std::function<RisultatoScarico()> DownModem;
    std::function<RisultatoCarico(const QByteArray&)> UpTelefoni;
    std::function<RisultatoScarico()> DownTel;
    // Lirnu and Tuvio: telephone number `intNumTelefono` (0..5) of `lunghezza` bytes (10 or 12)
    std::function<RisultatoCarico(const QByteArray&)> UpModemLirnu;
    std::function<RisultatoScarico()> DownModemLirnu;
    std::function<RisultatoCarico(const QByteArray&, int numero, int lunghezza)> UpTelefLirnu;
    std::function<RisultatoScarico(int numero, int lunghezza)> DownTelLirnu;
    // Callback: sends "DN_CALLBACK" (type A without a number, type B with the number typed), then ends the
    // session (FineCallback).
    std::function<void(bool tipoB)> ScaricaCallback;
    std::function<void()> FineCallback;

    void reset();  // back to what this build has
};
CodecComunicatore& Comunicatore();
