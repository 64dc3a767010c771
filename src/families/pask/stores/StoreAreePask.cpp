// Areas of the wireless store: the count (`Centrale`.`Max_Settori`), the rows of `Settori` (the i-th row in
// key order is area i), the area image, the armed states and the area-in-use tests.

#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

using namespace pask;

namespace {

constexpr int kAreeMaschera = 4;  // the areas the panel's state reply carries

// The image from the rows of `Settori` in key order, at most `conteggio` and 8; the rows read.
qint16 Carica_ImmagineAree(Database& db, PaskImmagini& immagini, qint16 conteggio)
{
    auto& img = immagini.aPaskArea;
    qint16 i = 0;
    for (Recordset rs = Righe(db, "Settori"); !rs.eof() && i < conteggio && i < 8; rs.moveNext(), ++i) {
        PaskAreaRec& a = img[size_t(i)];
        a.Num_Settore = Int16(rs, "Num_Settore");
        Testo(rs, "AreaCode", a.AreaCode);
        Testo(rs, "Nomina", a.Nomina);
        a.Nomina = a.Nomina.trimmed();
        a.Prog = Int16(rs, "Prog");
        a.Tempo_E = Int16(rs, "Tempo_E");
        a.Tempo_O = Int16(rs, "Tempo_O");
        a.Stato = Int16(rs, "Stato");
        a.AllGenerale = Int16(rs, "AllGenerale");
        a.AllIncendio = Int16(rs, "AllIncendio");
        a.AllTecno = Int16(rs, "AllTecno");
        a.AllSoccorso = Int16(rs, "AllSoccorso");
        a.AllRete = Int16(rs, "AllRete");
        Testo(rs, "Note", a.Note);
    }
    return i;
}

}  // namespace

namespace pask {

qint16 AreaGetSizeDb(Database& db)
{
    const Recordset rs = Righe(db, "Centrale");
    return rs.eof() ? qint16(0) : Int16(rs, "Max_Settori");
}

qint16 AreaGetImageDb(Database& db, PaskImmagini& img)
{
    PaskAreaClearImage(img);
    const qint16 n = AreaGetSizeDb(db);
    if (n > 0) Carica_ImmagineAree(db, img, n);
    return n;
}

bool AreaSaveSizeDb(Database& db, qint16 conteggio)
{
    Recordset rs = Righe(db, "Centrale");
    if (rs.eof()) return false;
    rs.edit();
    Imposta(rs, "Max_Settori", conteggio);
    rs.update();
    return true;
}

bool AreaSaveImageDb(Database& db, const PaskImmagini& immagini)
{
    const qint16 n = AreaGetSizeDb(db);
    if (n <= 0) return false;
    const auto& img = immagini.aPaskArea;
    const int limite = std::min<int>(n, 8);
    Recordset rs = Righe(db, "Settori");
    for (int i = 0; i < limite; ++i, rs.moveNext()) {
        // Every area of the count has its row: a missing one fails the write (the caller's transaction with it).
        if (rs.eof()) Fallisci(3021, QStringLiteral("Settori holds %1 of the %2 areas of the count").arg(i).arg(limite));
        const PaskAreaRec& a = img[i];
        rs.edit();
        Imposta(rs, "Num_Settore", a.Num_Settore);
        Imposta(rs, "AreaCode", a.AreaCode);
        Imposta(rs, "Nomina", a.Nomina);
        Imposta(rs, "Prog", a.Prog);
        Imposta(rs, "Tempo_E", a.Tempo_E);
        Imposta(rs, "Tempo_O", a.Tempo_O);
        Imposta(rs, "Stato", a.Stato);
        Imposta(rs, "AllGenerale", a.AllGenerale);
        Imposta(rs, "AllIncendio", a.AllIncendio);
        Imposta(rs, "AllTecno", a.AllTecno);
        Imposta(rs, "AllSoccorso", a.AllSoccorso);
        Imposta(rs, "AllRete", a.AllRete);
        Imposta(rs, "Note", a.Note);
        rs.update();
    }
    return true;
}

}  // namespace pask

std::optional<qint16> PaskDbAreaGetImage(const QString& codice, PaskImmagini& img)
{
    qint16 lette = 0;
    PaskAreaClearImage(img);
    const bool ok = Esegui("PaskDbAreaGetImage", codice, false, [&](Database& db) {
        const qint16 n = AreaGetSizeDb(db);
        lette = n > 0 ? Carica_ImmagineAree(db, img, n) : qint16(0);
    });
    if (!ok) return std::nullopt;
    return lette;
}

std::optional<qint16> PaskDbAreaGetSize(const QString& codice)
{
    qint16 n = 0;
    if (!Esegui("PaskDbAreaGetSize", codice, false, [&](Database& db) { n = AreaGetSizeDb(db); })) return std::nullopt;
    return n;
}

bool PaskDbAreaSaveSize(const QString& codice, qint16 conteggio)
{
    bool fatto = false;
    const bool ok = Esegui("PaskDbAreaSaveSize", codice, true, [&](Database& db) { fatto = AreaSaveSizeDb(db, conteggio); });
    return ok && fatto;
}

bool PaskDbAreaSaveImage(const QString& codice, const PaskImmagini& img)
{
    bool fatto = false;
    const bool ok = Esegui("PaskDbAreaSaveImage", codice, true, [&](Database& db) { fatto = AreaSaveImageDb(db, img); });
    return ok && fatto;
}

bool PaskDbAreaSaveStato(const QString& codice, const QString& stati, qint16 maschera)
{
    bool fatto = false;
    const bool ok = Esegui("PaskDbAreaSaveStato", codice, true, [&](Database& db) {
        const qint16 n = AreaGetSizeDb(db);
        fatto = true;  // no area in use: nothing to store
        if (n <= 0) return;
        const QString testo = stati.isEmpty() ? PaskBitToStr(maschera, n, 0) : stati;
        int i = 0;
        for (Recordset rs = Righe(db, "Settori"); !rs.eof() && i < n && i <= testo.size(); rs.moveNext(), ++i) {
            rs.edit();
            if (stati.isEmpty() && i >= kAreeMaschera) Imposta(rs, "Stato", kStatoAreaIgnoto);
            else Imposta(rs, "Stato", i < testo.size() && testo.at(i).isDigit() ? testo.at(i).digitValue() : 0);
            rs.update();
        }
    });
    return ok && fatto;
}

AreaInUsoPask PaskDbDeviceUsaAreaOltre(const QString& codice, qint16 area)
{
    AreaInUsoPask trovato;
    const bool ok = Esegui("PaskDbDeviceUsaAreaOltre", codice, false, [&](Database& db) {
        static const char* const kTabelle[] = {"Zone", "Uscite", "Tastiere", "Telecomandi"};
        for (qint16 t = 0; t < 4 && trovato.tipo < 0; ++t) {
            for (Recordset rs = Righe(db, kTabelle[t]); !rs.eof(); rs.moveNext()) {
                // Character 1 stands for every area, character k + 1 for area k.
                const QString s = rs.text(QStringLiteral("Settori"));
                if (s.indexOf(QLatin1Char('1'), area + 1) < 0) continue;
                trovato = {t, Int16(rs, "Nodo")};
                break;
            }
        }
    });
    if (!ok) trovato = {-2, -1};
    return trovato;
}
