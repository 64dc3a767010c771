#pragma once
// The Kest panel's tables in the installation database as its windows show them: the stored live status
// (`Centrale` faults and state, `Zone` states, `Uscite` states) and the central-unit page (`Centrale`
// settings, output programs, zone options, inserters).
//
// Each read opens the database of installation `codice` read-only and gives nothing after a failure, which
// it writes to the error log under `procedura`, the caller's name: a table read whole or not at all.

#include <QMap>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

// ---- the stored status
struct CentraleStatoKest {
    qint64 stato = 0;  // 0..2 disarmed, 3..8 partly armed, above armed
    bool errEeprom = false, errBus = false, errBatt = false, errFuse = false, errPower = false;
};
struct ZonaStatoKest {
    QString zona;
    qint64 tipo = 0;  // TipoIngresso
    bool allarme = false, manomissione = false, aperta = false, esclusa = false;
};
struct UscitaStatoKest {
    QString sigla;
    qint64 stato = 0;
};
// The first row; a table without one is a failure.
std::optional<CentraleStatoKest> Leggi_CentraleStatoKest(const QString& codice, const QString& procedura);
std::optional<std::vector<ZonaStatoKest>> Leggi_ZoneStatoKest(const QString& codice, const QString& procedura);
std::optional<std::vector<UscitaStatoKest>> Leggi_UsciteStatoKest(const QString& codice, const QString& procedura);

// ---- the central-unit page
// A number the page needs is a failure when it is Null or not a number.
struct CentraleKestRec {
    QVariant buzzer, masking, tempoAllarme;  // as stored: the page shows only the values it knows
    qint64 ritardo = 0, and1 = 0, and2 = 0;
};
struct UscitaKestRec {
    QString sigla;  // never Null
    int prog = 0;
};
struct ZonaKestRec {
    qint64 zona = 0;  // read for the page's ten zones only
    qint16 tipo = 0;  // TipoIngresso, of every row
    bool luce = false, gong = false, nc_no = false;
    QVariant settore;
};
std::optional<CentraleKestRec> Leggi_CentraleKest(const QString& codice, const QString& procedura);
std::optional<std::vector<UscitaKestRec>> Leggi_UsciteKest(const QString& codice, const QString& procedura);
// Every row, of which the page's ten are needed: fewer is a failure.
std::optional<std::vector<ZonaKestRec>> Leggi_ZoneKest(const QString& codice, const QString& procedura);
// The `Tipo` of the four inserters, as stored; fewer rows is a failure.
std::optional<std::vector<QVariant>> Leggi_InseritoriKest(const QString& codice, const QString& procedura);

// What the central-unit page saves, in one transaction over the first `Centrale` row, the outputs named in
// `prog`, the page's zones from the row of `primaZona` on, and the first four inserters.
struct SalvaCentraleKest {
    QString tipo;                      // the model
    std::optional<int> buzzer;         // left as stored when not chosen
    int masking = 1;
    std::optional<int> tempoAllarme;   // the alarm-time code; left as stored when not chosen
    QString ritardo;                   // as the page shows it
    double and1 = 0, and2 = 0;
    QMap<QString, double> prog;        // Prog by Sigla; the outputs not named are left as stored
    int primaZona = 0;                 // Zona of the page's first zone
    int righeZone = 0;                 // zone rows the page holds: more than ten, or fewer rows stored, fails
    struct Zona {
        bool nc_no = false;
        int settore = 0;
        bool gong = false, luce = false;
        qint16 tipo = 0;
    };
    std::vector<Zona> zone;            // the page's zones, righeZone of them up to ten
    std::array<int, 4> inseritori{};   // Tipo of the inserters
};
// False, with nothing written, on a failure (logged "FrmCentrale.CmdSalva_Click").
[[nodiscard]] bool Salva_CentraleKest(const QString& codice, const SalvaCentraleKest& s);
