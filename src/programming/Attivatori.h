#pragma once
// The records of the codes and keys editor: the `Chiavi` rows of an installation as the window opened for it
// holds them while the operator edits (one record a code, key or Tuvio reader), their load by family and
// model and their write-back. The wireless users live in their family's user image instead (the model's part's
// `utenti`, shell/PartiAttivatori.h).
//
// Every record remembers the row it was read from (`IdRiga`), so the write-back updates that row and no
// other, whatever the table's order has become; the save adds and deletes no row.

#include "common/StatoImpianto.h"

#include <QString>
#include <optional>
#include <vector>

struct ChiaveRec {
    QString Portatore = QString(20, QLatin1Char(' '));  // always 20 characters: cut or filled with blanks
    qint32 Settore = 0;     // sector mask (Kest: the sector choice 6, 7 or 8)
    bool Abilitato = false; // Kest: held inverted (enabled when false)
    qint16 Indice = 0;
    qint32 Lettore = 0;     // Dorvo: reader units mask
    qint16 AntiRapina = 0;  // Dorvo: -1 set, 0 clear
    qint16 Zona = 0;
    qint16 CK = 0;          // Dorvo: 0 code, 1 key, 2 neither
    qint16 Livello = 0;     // Dorvo: 0 master, 1-4, 5 R1, 6 R2
    bool Presenza = false;
    qint16 Stato = 0;       // Tuvio readers: 0 disabled, 255 not used, else enabled
    qint64 IdRiga = 0;      // the row it was read from
};

// A holder name as the record keeps it: 20 characters.
QString Portatore_Campo(const QString& nome);

struct AttivatoriStato {
    // Records 0 to intNumChiavi - 1 in use; one spare record after them (at least one record, cleared).
    std::vector<ChiaveRec> aChiavi{1};
    qint16 intNumChiavi = 0;
    std::vector<ChiaveRec> aChiaviDK{1};  // Tuvio readers
    qint16 intNumChiaviDK = 0;
    void reset() { *this = AttivatoriStato(); }
};
// The records of the installation of `stato`: a window, its panels and its steps take those of the
// installation they work on, whatever is chosen meanwhile.
inline AttivatoriStato& StatoAttivatori(StatoImpianto& stato) { return stato.Parte<AttivatoriStato>(); }

// Loads the records of the model (its part's `caricaChiavi`; nothing for the wireless families) into those of
// `stato`: the arrays are made afresh. On Lirna, Lirne and Lirni `abilitaKC` takes the keys-enable switch (the row
// numbered 10; an empty value reads as enabled). False on a database error (logged as
// "FrmAttivatori.DB_Attivatori"): the records read until then stay.
bool Carica_Chiavi(StatoImpianto& stato, const QString& codice, int famiglia, const QString& modello, std::optional<bool>& abilitaKC);
// Writes the records of `stato` back over their rows by the model's `salvaChiavi`, in one transaction (Lirnu: and the
// keys-enable switch into the row numbered 10). Names: Kest as held without its blanks, the others their first 16 characters without
// blanks. False on a failure (logged as `procedura`): nothing written.
[[nodiscard]] bool Salva_Chiavi(StatoImpianto& stato, const QString& codice, int famiglia, const QString& modello, bool abilitaKC, const QString& procedura);

// Texts of the editor that no other id gives.
namespace testiAttivatori {
inline constexpr int kPrimaCifra = 816;   // an access code with the wrong first digit
inline constexpr int kDeveIniziare = 835; // the rule of the first digit, followed by the digit
inline constexpr int kTutteAree = 817;    // the users' all-areas box
inline constexpr int kNonSalvato = 862;   // a save that stopped on an error (the registry's text)
inline constexpr int kSoloCodici = 806;   // the codes were saved, the keys or users were not
inline constexpr int kNienteDaInviare = 807;  // a keys or users page that holds nothing to send
inline constexpr int kNuovoCodiceSoloPannello = 979;  // the panel took the new installation code, the registry did not
inline constexpr int kForseNuovoCodice = 980;         // the same, the panel's read-back missing
inline constexpr int kCambioImpossibile = 981;        // the code change cannot be carried here: nothing sent
}  // namespace testiAttivatori
