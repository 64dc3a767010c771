#pragma once
// The bus configuration of a Dorvo panel ("UP_CONFIG") against its installation database: the checksum the
// panel reports and its device count are compared with `Configurazione` and `Nodo_IO`; when either
// differs, and the operator agrees, the bus description is rebuilt from the reply and the whole panel is
// uploaded. Should that upload fail, the installation database is put back exactly as it was before the
// rebuild (a Salvaguardia: it is not left without its bus), and the next connection asks again.

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// One device of the reply.
struct DispositivoConfig {
    int seriale = 0;
    int nodo = 0;
    int versione = 0;      // version byte: major in the high nibble
    int ingressi = -1;     // concentrators: 4 or 8 inputs (-1: size not stated)
    int uscite = -1;       // 3 or 6 outputs
};

struct ConfigDorvo {
    std::vector<DispositivoConfig> concentratori, tastiere, lettori, parzializzatori;
    quint16 checksum = 0;  // the reply's last two bytes, high byte first
    // Counts per line (index 1..3) of the four kinds, by the panel's grouping rule.
    std::array<std::array<int, 4>, 5> perLinea{};
    int totale() const
    {
        return int(concentratori.size() + tastiere.size() + lettori.size() + parzializzatori.size());
    }
};

// Reads a reply; nothing (the reason in *errore) when it is shorter than its counts require or names a line
// above 4.
[[nodiscard]] std::optional<ConfigDorvo> Leggi_ConfigDorvo(const QByteArray& risposta, QString* errore = nullptr);

// Compares the reply with the database of installation `codice` (the call's) and, on consent, rebuilds it.
// `caricaTotale` runs the whole upload without a question and leaves its outcome in
// StatoSequenza().booErroreCarico. Failures, a declined question and a failed upload set booErroreCarico True
// (errors logged as "FrmAnImpianto.UpConfig"); nothing sets it False.
void UpConfig(const QString& codice, const QByteArray& risposta, const std::function<void()>& caricaTotale);

// Wipes the bus description of the database of installation `codice` (bus nodes, their zones and outputs,
// keypads, readers, partialisers, counts and checksum; the central unit's zones and outputs reset). In one
// transaction: on a failure (logged "FrmAnImpianto.PulisciDB") nothing is changed. False then.
[[nodiscard]] bool PulisciDB(const QString& codice);
// Marks the report code of every bus zone (lines 1..3, nodes 0..15) of installation `codice` as unset (255).
// Logged "FrmAnImpianto.Pulisci_Cesa" on failure.
void Pulisci_Cesa(const QString& codice);
