#pragma once
// The communicator codecs the whole-panel sequences and the callback option call, reached through one table:
// by default the codecs each family registers (RegistraComunicatore, from its own folder); tests put their
// own in its place (reset() puts the codecs back).

#include "codecs/comm/CodecComm.h"
#include "common/ImpiantoScelto.h"

#include <QByteArray>
#include <functional>

// The communicator context of the installation of `c` (a window's FinestraProgrammazione::Contesto(), a
// sequence's context): the firmware flag as storage last read it, no line and no number.
ContestoComm Contesto_Comunicatore(const ContestoCodec& c);

struct CodecComunicatore {
    using Carico = std::function<RisultatoCarico(const ContestoComm&, const QByteArray&)>;
    using Scarico = std::function<RisultatoScarico(const ContestoComm&)>;
    // Dorvo
    Carico UpModemDorvo;
    Scarico DownModemDorvo;
    std::function<RisultatoCarico(const ContestoComm&, const QByteArray&, int larghezza)> UpTelefDorvo;  // slot width 22 or 30
    std::function<RisultatoScarico(const ContestoComm&, int larghezza)> DownTelDorvo;
    // Per-zone report codes of every line: the failure flag is set True when a line fails.
    std::function<void(const ContestoComm&, bool& fallito)> Carica_Codici_CESA;
    std::function<void(const ContestoComm&, bool& fallito)> Scarica_Codici_CESA;
    // Kest
    Carico UpModem;
    Scarico DownModem;
    Carico UpTelefoni;
    Scarico DownTel;
    // Lirnu and Tuvio: telephone number `intNumTelefono` (0..5) of the context, of `lunghezza` bytes (10 or 12)
    Carico UpModemLirnu;
    Scarico DownModemLirnu;
    std::function<RisultatoCarico(const ContestoComm&, const QByteArray&, int lunghezza)> UpTelefLirnu;
    std::function<RisultatoScarico(const ContestoComm&, int lunghezza)> DownTelLirnu;
    // Callback: sends "DN_CALLBACK" (type A without a number, type B with the number typed), then ends the
    // session (FineCallback); for the card's installation.
    std::function<void(const ImpiantoScelto& impianto, bool tipoB)> ScaricaCallback;
    std::function<void()> FineCallback;

    void reset();  // back to what this build has
};
CodecComunicatore& Comunicatore();

// What a family puts in the table at every reset: its own codecs. Registered from a static object of the
// family's folder, so that a build without the family leaves its entries empty.
struct RegistraComunicatore {
    explicit RegistraComunicatore(void (*riempi)(CodecComunicatore&));
};
