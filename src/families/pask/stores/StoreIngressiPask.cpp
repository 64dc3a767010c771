// Inputs (`Zone`) of the wireless store and the input image.

#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

#include <algorithm>

using namespace pask;

namespace {

void leggi(const Recordset& rs, PaskInputRec& r)
{
    r.Seriale = Int16(rs, "Seriale");
    r.Nodo = Int16(rs, "Nodo");
    r.DevSlot = Int16(rs, "DevSlot");
    r.DevClass = Int16(rs, "DevClass");
    r.DevType = Int16(rs, "DevType");
    r.InpType = Int16(rs, "InpType");
    r.AuxType = Int16(rs, "AuxType");
    r.InpIndex = Int16(rs, "InpIndex");
    Testo(rs, "InpCode", r.InpCode);
    Testo(rs, "InpDesc", r.InpDesc);
    Testo(rs, "Settori", r.Settori);
    r.InpProg = Int16(rs, "InpProg");
    r.AuxParam = Int16(rs, "AuxParam");
    r.Gong = Int16(rs, "Gong");
    r.Pulse = Int16(rs, "Pulse");
    r.NOC = Int16(rs, "NOC");
    r.WorkSwitch = Int16(rs, "WorkSwitch");
    r.Working = Int16(rs, "Working");
    r.InpIsOn = Int16(rs, "InpIsOn");
    r.AlarmIsOn = Int16(rs, "AlarmIsOn");
    r.AlarmWasOn = Int16(rs, "AlarmWasOn");
    r.TamperIsOn = Int16(rs, "TamperIsOn");
    r.TamperWasOn = Int16(rs, "TamperWasOn");
    r.Codici = Int16(rs, "Codici");
    Testo(rs, "Note", r.Note);
}

// Every column but line and node; the name only with `nome`.
void scrivi(Recordset& rs, const PaskInputRec& r, bool nome)
{
    Imposta(rs, "DevSlot", r.DevSlot);
    Imposta(rs, "DevClass", r.DevClass);
    Imposta(rs, "DevType", r.DevType);
    Imposta(rs, "InpType", r.InpType);
    Imposta(rs, "AuxType", r.AuxType);
    Imposta(rs, "InpIndex", r.InpIndex);
    Imposta(rs, "InpCode", r.InpCode);
    if (nome) Imposta(rs, "InpDesc", r.InpDesc);
    Imposta(rs, "Settori", r.Settori);
    Imposta(rs, "InpProg", r.InpProg);
    Imposta(rs, "AuxParam", r.AuxParam);
    Imposta(rs, "Gong", r.Gong);
    Imposta(rs, "Pulse", r.Pulse);
    Imposta(rs, "NOC", r.NOC);
    Imposta(rs, "WorkSwitch", r.WorkSwitch);
    Imposta(rs, "Working", r.Working);
    Imposta(rs, "InpIsOn", r.InpIsOn);
    Imposta(rs, "AlarmIsOn", r.AlarmIsOn);
    Imposta(rs, "AlarmWasOn", r.AlarmWasOn);
    Imposta(rs, "TamperIsOn", r.TamperIsOn);
    Imposta(rs, "TamperWasOn", r.TamperWasOn);
    Imposta(rs, "Codici", r.Codici);
    Imposta(rs, "Note", r.Note);
}

const TabellaImmagine<PaskInputRec> kTabella{"Zone", "InpNum", leggi, scrivi};

}  // namespace

std::optional<qint16> PaskDbInputGetImage(const QString& codice, PaskImmagini& img, qint16 linea, qint16 nodo)
{
    PaskInputClearImage(img);
    return Carica_Immagine("PaskDbInputGetImage", codice, linea, nodo, kTabella, img.aPaskInput);
}

bool PaskDbInputEditImage(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo, bool descrizioni)
{
    return Salva_Immagine("PaskDbInputEditImage", codice, linea, nodo, kTabella, img.aPaskInput, false, descrizioni);
}

bool pask::InputAddImageDb(Database& db, const PaskImmagini& img, qint16 linea, qint16 nodo)
{
    return Salva_ImmagineDb(db, linea, nodo, kTabella, img.aPaskInput, true, true);
}

bool PaskDbInputAddImage(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo)
{
    return Salva_Immagine("PaskDbInputAddImage", codice, linea, nodo, kTabella, img.aPaskInput, true, true);
}

bool PaskDbInputDelete(const QString& codice, qint16 linea, qint16 nodo, bool tuttiDispositivi)
{
    return Esegui("PaskDbInputDelete", codice, true,
                  [&](Database& db) { Cancella_Righe(db, "Zone", linea, nodo, tuttiDispositivi); });
}

bool PaskDbInputReset(const QString& codice)
{
    const PaskInputRec d = PaskInputNew();
    return Esegui("PaskDbInputReset", codice, true, [&](Database& db) {
        // The devices' rows go with the central unit's reset, in one transaction.
        Cancella_Righe(db, "Zone", -1, -1, true);
        for (Recordset rs = Righe(db, "Zone", QStringLiteral("Seriale = 0")); !rs.eof(); rs.moveNext()) {
            rs.edit();
            Imposta(rs, "InpDesc", d.InpDesc);
            Imposta(rs, "Settori", d.Settori);
            Imposta(rs, "InpProg", d.InpProg);
            Imposta(rs, "AuxParam", d.AuxParam);
            Imposta(rs, "Gong", d.Gong);
            Imposta(rs, "Pulse", d.Pulse);
            Imposta(rs, "NOC", d.NOC);
            Imposta(rs, "WorkSwitch", d.WorkSwitch);
            Imposta(rs, "Note", d.Note);
            rs.update();
        }
    });
}

QString PaskDbInputGetDesc(const QString& codice, qint16 linea, qint16 nodo, qint16 indice)
{
    QString t;
    Esegui("PaskDbInputGetDesc", codice, false, [&](Database& db) { t = InputGetDescDb(db, linea, nodo, indice); });
    return t;
}

bool PaskDbInputEditDesc(const QString& codice, qint16 linea, qint16 nodo, qint16 indice, const QString& nome)
{
    bool fatto = false;
    const bool ok = Esegui("PaskDbInputEditDesc", codice, true,
                           [&](Database& db) { fatto = InputEditDescDb(db, linea, nodo, indice, nome); });
    return ok && fatto;
}
