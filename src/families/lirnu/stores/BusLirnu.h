#pragma once
// What the bus-node window of a `Lirnu`/`Tuvio` installation keeps of the installation database: the sectors
// the four inserters arm, and the present zones, auxiliary zones and outputs of the bus, packed in slots from
// 0 in one fixed row order that the load and the save share.

#include "common/ImpiantoScelto.h"
#include "families/lirnu/stores/RecordLirnu.h"

#include <array>
#include <vector>

struct ZonaAusRec {
    QString Indirizzo;      // remote unit "1".."4"
    QString Zona;
    qint16 TipoIngresso = 0;
    QString Descrizione;    // 16 characters
    bool Presente = false;
};

struct BusLirnu {
    QString modello;
    VarianteLirnu variante = VarianteLirnu::SenzaVersione;
    std::vector<ZonaRec> aZone;        // 48 slots and one more
    std::vector<ZonaAusRec> aZoneAus;  // 4 slots and one more
    std::vector<UscitaRec> aUscite;    // 16 slots and one more
    // Slot n - 1 is inserter n; slot 4 carries a fifth row unchanged.
    std::array<qint32, 5> aSettoriInse{};
    std::array<qint32, 5> aSettoriArea1{}, aSettoriArea2{}, aSettoriArea3{};
    std::array<bool, 4> inseritorePresente{};
    bool booPresenzaAEsp = false;      // an output of the bus is present
    bool caricato = false;

    bool tuvio() const { return variante == VarianteLirnu::Tuvio; }
};

constexpr int kZoneBus = 48;
constexpr int kZoneAus = 4;
constexpr int kUsciteBus = 16;

// Fills `b` from the installation database; an empty presence flag counts as not fitted everywhere. A
// failure is logged as "FrmSeriaLirnu.Db_SerialeLirnu" and leaves `caricato` false.
bool Db_SerialeLirnu(BusLirnu& b, const QString& strCodiceImp, const QString& strTipoCentrale, int intVersioneNota);

// Writes the present rows back into the database of `impianto` in one transaction (completing the sector-less
// `Lirnu` outputs first) and logs the save (action 74, object 574) for it and its customer. False with the
// reason in *errore when nothing was loaded or a step failed ("FrmSeriaLirnu.CmdSalva_Click"): the database
// is then as it was.
[[nodiscard]] bool Salva_BusLirnu(BusLirnu& b, const ImpiantoScelto& impianto, QString* errore = nullptr);
