#pragma once
// What the registry's windows, the call start-up and the operators' installation lists ask of a family: the
// descriptor's `registro` (shell/Descrittore.h). The defaults are those of a family that needs nothing.

#include "common/ImpiantoScelto.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The wizard's version box for a copied installation: its entries, the one preset (-1: none) and whether it
// shows.
struct VersioniCopia {
    QStringList voci;
    int scelta = -1;
    bool mostra = false;
};

// The callback request the card makes once a call is up, as the connected panel takes it: type A with no
// number, type B with the number the operator types.
enum class TipoCallback { Nessuno, A, B };

// The card's callback request (families/Callback.h fills it for the families that offer the option): the
// kind the connected panel takes (its callback flags, read at the call's start-up), the request sent and the
// end of the session without one. Empty: the card beeps that the panel takes none.
struct CallbackFamiglia {
    std::function<TipoCallback(const ImpiantoScelto& impianto)> tipo;  // of the card's installation
    std::function<void(const ImpiantoScelto& impianto, bool tipoB)> scarica;  // for the card's installation
    std::function<void()> fine;
};

struct RegistroFamiglia {
    // The callback number box of the card: its longest text, and whether it takes digits and commas only
    // (else digits, A to C, * and #).
    int lunghezzaCallback = 23;
    bool callbackSoloCifre = false;
    // The access password of a call from the clear code of the operator's grade and the installation's eight
    // digits; nothing when the code does not fit. Empty: a code of one to six digits, each digit packed.
    std::function<std::optional<QByteArray>(const QString& modello, const QString& accesso, const QString& codiceImp)>
        passwordAccesso;
    // The version box when the wizard copies an installation of `modello` whose database is at `percorso` (""
    // when the code names none). Nothing, or empty: the box stays empty and hidden.
    std::function<std::optional<VersioniCopia>(const QString& modello, const QString& percorso)> versioniCopia;
    // The operator card lists the family's installations with their sectors: every sector of `modello` as a
    // sector list. Empty: the family's installations are not in the operators' installation lists.
    std::function<QString(const QString& modello)> tuttiSettori;
    // The callback request of the card (`callbackOfferto` of the descriptor says whether it offers one).
    CallbackFamiglia callback;
};
