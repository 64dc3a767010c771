// Outputs (`Uscite`) of the wireless store and the output image.

#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

#include <algorithm>

using namespace pask;

namespace {

// Maps output records to rows of Uscite and back, and hands that mapping to the shared image
// routines, which do the loading and saving. kTabellaUscite ties the two together: it carries the
// table name, the count column, and the reader and writer. The reset writes its columns directly
// instead, because it restores only part of a row. Program columns are numbered from 01, so index
// 0 is OutProgMany01 and index 19 is OutProgMany20.
QString colonnaProgramma(int k) { return QStringLiteral("OutProgMany%1").arg(k + 1, 2, 10, QLatin1Char('0')); }

// The settings from `AuxParam` to `AlarmIsOn`, in table order.
struct Impostazione {
    // Column name and record member stand side by side, so one loop can read, write or reset the
    // setting.
    const char* colonna;
    qint16 PaskOutputRec::*campo;
};
// A setting added here is at once read by leggiUscita, written by scriviUscita and put back to its
// default by PaskDbOutputReset.
constexpr Impostazione kImpostazioni[] = {
    {"AuxParam", &PaskOutputRec::AuxParam},       {"TeleSwitch", &PaskOutputRec::TeleSwitch},
    {"HoldMode", &PaskOutputRec::HoldMode},       {"HoldTime", &PaskOutputRec::HoldTime},
    {"PrealEnable", &PaskOutputRec::PrealEnable}, {"PrealLevel", &PaskOutputRec::PrealLevel},
    {"PrealAlert", &PaskOutputRec::PrealAlert},   {"StatoEnable", &PaskOutputRec::StatoEnable},
    {"StatoLevel", &PaskOutputRec::StatoLevel},   {"StatoAlert", &PaskOutputRec::StatoAlert},
    {"TecnoMode", &PaskOutputRec::TecnoMode},     {"ServiceMode", &PaskOutputRec::ServiceMode},
    {"Flash", &PaskOutputRec::Flash},             {"ZonaAssociata", &PaskOutputRec::ZonaAssociata},
    {"OutIsOn", &PaskOutputRec::OutIsOn},         {"AlarmIsOn", &PaskOutputRec::AlarmIsOn},
};

// The caller must have rs on a row. A failure part way leaves r with the columns read so far.
void leggiUscita(const Recordset& rs, PaskOutputRec& r)
{
    r.Seriale = Int16(rs, "Seriale");
    r.Nodo = Int16(rs, "Nodo");
    r.DevSlot = Int16(rs, "DevSlot");
    r.DevClass = Int16(rs, "DevClass");
    r.DevType = Int16(rs, "DevType");
    r.OutType = Int16(rs, "OutType");
    r.AuxType = Int16(rs, "AuxType");
    r.OutIndex = Int16(rs, "OutIndex");
    Testo(rs, "OutCode", r.OutCode);
    Testo(rs, "OutDesc", r.OutDesc);
    Testo(rs, "Settori", r.Settori);
    r.OutProgOne = Int16(rs, "OutProgOne");
    for (int k = 0; k < 20; ++k) r.OutProgMany[k] = Int16(rs, colonnaProgramma(k).toLatin1().constData());
    for (const Impostazione& i : kImpostazioni) r.*i.campo = Int16(rs, i.colonna);
    Testo(rs, "Note", r.Note);
}

// Every column but line and node; the name only with `nome`.
void scriviUscita(Recordset& rs, const PaskOutputRec& r, bool nome)
{
    Imposta(rs, "DevSlot", r.DevSlot);
    Imposta(rs, "DevClass", r.DevClass);
    Imposta(rs, "DevType", r.DevType);
    Imposta(rs, "OutType", r.OutType);
    Imposta(rs, "AuxType", r.AuxType);
    Imposta(rs, "OutIndex", r.OutIndex);
    Imposta(rs, "OutCode", r.OutCode);
    // Skipping the name leaves the stored one as it is, so settings can be saved without
    // overwriting a name edited elsewhere.
    if (nome) Imposta(rs, "OutDesc", r.OutDesc);
    Imposta(rs, "Settori", r.Settori);
    Imposta(rs, "OutProgOne", r.OutProgOne);
    for (int k = 0; k < 20; ++k) rs.setField(colonnaProgramma(k), r.OutProgMany[k]);
    for (const Impostazione& i : kImpostazioni) Imposta(rs, i.colonna, r.*i.campo);
    Imposta(rs, "Note", r.Note);
}

// The initialisers go by position, and the reader and writer must keep the signatures that the
// image routines call.
const TabellaImmagine<PaskOutputRec> kTabellaUscite{"Uscite", "OutNum", leggiUscita, scriviUscita};

}  // namespace

std::optional<qint16> PaskDbOutputGetImage(const QString& codice, PaskImmagini& img, qint16 linea, qint16 nodo)
{
    // Cleared before the load, so that places without a row hold defaults and not the outputs of
    // the device shown before. The image is emptied even if the load then fails.
    PaskOutputClearImage(img);
    return Carica_Immagine("PaskDbOutputGetImage", codice, linea, nodo, kTabellaUscite, img.aPaskOutput);
}

bool PaskDbOutputEditImage(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo, bool descrizioni)
{
    // The false before descrizioni is what sets this apart from the two add functions, which pass
    // true there and always include the names.
    return Salva_Immagine("PaskDbOutputEditImage", codice, linea, nodo, kTabellaUscite, img.aPaskOutput, false, descrizioni);
}

// Takes an open database so that PaskDbObjectAdd can run it in its own transaction. The result
// must be checked: PaskDbObjectAdd turns a false into a failure, which undoes the node row already
// added.
bool pask::OutputAddImageDb(Database& db, const PaskImmagini& img, qint16 linea, qint16 nodo)
{
    return Salva_ImmagineDb(db, linea, nodo, kTabellaUscite, img.aPaskOutput, true, true);
}

bool PaskDbOutputAddImage(const QString& codice, const PaskImmagini& img, qint16 linea, qint16 nodo)
{
    return Salva_Immagine("PaskDbOutputAddImage", codice, linea, nodo, kTabellaUscite, img.aPaskOutput, true, true);
}

bool PaskDbOutputDelete(const QString& codice, qint16 linea, qint16 nodo, bool tuttiDispositivi)
{
    return Esegui("PaskDbOutputDelete", codice, true,
                  [&](Database& db) { Cancella_Righe(db, "Uscite", linea, nodo, tuttiDispositivi); });
}

bool PaskDbOutputReset(const QString& codice)
{
    // The defaults come from the same PaskOutputNew record for every row, so all outputs of the
    // central unit end up with the same name, areas, programs, settings and note.
    const PaskOutputRec d = PaskOutputNew();
    return Esegui("PaskDbOutputReset", codice, true, [&](Database& db) {
        // The devices' rows go with the central unit's reset, in one transaction.
        Cancella_Righe(db, "Uscite", -1, -1, true);
        for (Recordset rs = Righe(db, "Uscite", QStringLiteral("Seriale = 0")); !rs.eof(); rs.moveNext()) {
            rs.edit();
            Imposta(rs, "OutDesc", d.OutDesc);
            Imposta(rs, "Settori", d.Settori);
            Imposta(rs, "OutProgOne", d.OutProgOne);
            for (int k = 0; k < 20; ++k) rs.setField(colonnaProgramma(k), d.OutProgMany[k]);
            for (const Impostazione& i : kImpostazioni) Imposta(rs, i.colonna, d.*i.campo);
            Imposta(rs, "Note", d.Note);
            rs.update();
        }
    });
}

QString PaskDbOutputGetDesc(const QString& codice, qint16 linea, qint16 nodo, qint16 indice)
{
    // Stays empty if the read fails, so the caller cannot tell a failure from an empty name.
    QString t;
    Esegui("PaskDbOutputGetDesc", codice, false, [&](Database& db) { t = OutputGetDescDb(db, linea, nodo, indice); });
    return t;
}

bool PaskDbOutputEditDesc(const QString& codice, qint16 linea, qint16 nodo, qint16 indice, const QString& nome)
{
    // Two results are needed: ok tells that the transaction went through, fatto what
    // OutputEditDescDb answered inside it. A call that fails nowhere but changes no name must
    // still return false.
    bool fatto = false;
    const bool ok = Esegui("PaskDbOutputEditDesc", codice, true,
                           [&](Database& db) { fatto = OutputEditDescDb(db, linea, nodo, indice, nome); });
    return ok && fatto;
}
