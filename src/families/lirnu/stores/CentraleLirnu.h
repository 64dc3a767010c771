#pragma once
// What the central-unit window of a `Lirnu`/`Tuvio` installation keeps of the installation database: the
// zones, the outputs, the LPA word and the options (held as which button of each pair is selected), with the
// load and the save between database and working state.

#include "common/ImpiantoScelto.h"
#include "families/lirnu/stores/RecordLirnu.h"

#include <QString>
#include <optional>
#include <vector>

struct OpzioniCentraleLirnu {
    bool buzzer1 = true;        // `OptBuzzer1`: Buzzer stored as True
    bool masking1 = true;       // `OptMasking1`
    bool tipoDk1 = true;        // `OptTipDk1`: TipoChiave 0
    bool blocco1 = true;        // "Tuvio": `OptBlocco1`
    bool esclusione1 = true;    // "Tuvio": `OptEsclusione1`
    int active = 0;             // "Tuvio" 1.2 firmware: `OptActive` index
    bool progOrario1 = true;    // "Tuvio": `OptProgOrario1`
    bool abilBuzzer1 = true;    // "Tuvio": `OptAbilBuzzer1`: AbilBuzzer 0
    int tipoCollegamento = 0;   // "Lirna": `optTipol` index
};

struct CentraleLirnu {
    QString modello;
    VarianteLirnu variante = VarianteLirnu::SenzaVersione;
    int intVersioneNota = 0;
    int intVersione12 = 0;
    qint16 intNumIngrCentrale = 8;
    qint16 intNumUscCentrale = 5;
    // Slots 0 .. count - 1 hold the rows in order; the last slot stays empty.
    std::vector<ZonaRec> aZone;
    std::vector<UscitaRec> aUscite;
    qint16 intProgLPA = 0;
    OpzioniCentraleLirnu opzioni;
    bool versioneVisibile = false;
    QString versione;
    bool caricato = false;      // a failed load leaves nothing to save

    bool tuvio() const { return variante == VarianteLirnu::Tuvio; }
};

// Zones and outputs of each model: "Lirna" 4 and 2, "Lirne" 8 and 4, any other 8 and 5.
void Dimensioni_CentraleLirnu(const QString& modello, qint16& zone, qint16& uscite);

// Fills `c` from the installation database of `strCodiceImp` (rows of unit "0" by Zona and Num_Uscita).
// The working arrays are emptied first; a failure (no `Centrale` row, a Null number, a Prog above 255) is
// logged as "FrmUnitaCLirnu.DB_CentLirnu" and leaves `caricato` false.
bool DB_CentLirnu(CentraleLirnu& c, const QString& strCodiceImp, const QString& strTipoCentrale,
                  int intVersioneNota, int intVersione12);

// The stored link type of a "Lirna" (0..2); a Null or out-of-range value is logged as "FrmUnitaCLirnu.Zone".
std::optional<int> Leggi_TipoCollegamento(const QString& strCodiceImp);

// Writes the working state back into the database of `impianto` in one transaction, completing the
// sector-less outputs first, and logs the save (action 74, object 100) for it and its customer. False with
// the reason in *errore when nothing was loaded or a step failed (logged as "FrmUnitaCLirnu.CmdSalva_Click"):
// the database is then as it was.
[[nodiscard]] bool Salva_CentraleLirnu(CentraleLirnu& c, const ImpiantoScelto& impianto, QString* errore = nullptr);

// The bit of `intProgLPA` that box `box` of the LPA frame stands for; -1 for box 7 on `Lirnu`.
int Bit_LPA(int box, bool tuvio);
// Box `box` set or cleared by the operator.
void Imposta_LPA(CentraleLirnu& c, int box, bool selezionato);
bool Box_LPA(const CentraleLirnu& c, int box);
