// The users of the wireless store (`Chiavi` rows keyed by `UsrCode`) and the user image.

#include "families/pask/stores/UtentiPask.h"

#include "common/LogErrore.h"
#include "families/pask/stores/FramePask.h"
#include "programming/CodiciChiavi.h"

using namespace pask;

namespace {

// Moves users between the Chiavi table, an image in memory and the byte blocks exchanged with the
// panel. The load records in caricati how many places it filled, or -1 after a failure, and the
// edit relies on that number, so a load has to come first. Adding and replacing go by the places
// in use instead and do not look at caricati. An upload checks and decodes the whole reply into
// the image, then replaces the stored users and stamps the transfer.
void Leggi_Utente(const Recordset& rs, PaskUserRec& u)
{
    u.UsrCode = Int16(rs, "UsrCode");
    u.UsrOn = Int16(rs, "UsrOn");
    u.UsrLevel = Int16(rs, "UsrLevel");
    u.UsrPar1 = Int16(rs, "UsrPar1");
    u.UsrPar2 = Int16(rs, "UsrPar2");
    u.UsrPar3 = Int16(rs, "UsrPar3");
    Testo(rs, "UsrNoun", u.UsrNoun);
    Testo(rs, "UsrArea", u.UsrArea);
}

// Users with a code below codiceIniziale are kept.
void Cancella_Utenti(Database& db, qint16 codiceIniziale)
{
    db.execute(QStringLiteral("DELETE FROM Chiavi WHERE UsrCode >= ?"), {codiceIniziale});
}

// Inserts every place with a code of 0 or more, whatever start code the caller works from. When it
// follows Cancella_Utenti, the image should hold only codes from that start up, because lower ones
// were not deleted and may still have their row.
void Aggiungi_Immagine(Database& db, const PaskUtenti& utenti)
{
    const auto& img = utenti.aPaskUser;
    for (int i = 0; i < kPaskPostiUtente; ++i) {
        const PaskUserRec& u = img[i];
        if (u.UsrCode < 0) continue;  // a free place between users ends nothing
        db.execute(QStringLiteral("INSERT INTO Chiavi (UsrCode, UsrOn, UsrLevel, UsrPar1, UsrPar2, UsrPar3, UsrNoun, "
                                  "UsrArea) VALUES (?,?,?,?,?,?,?,?)"),
                   {u.UsrCode, u.UsrOn, u.UsrLevel, u.UsrPar1, u.UsrPar2, u.UsrPar3, u.UsrNoun, u.UsrArea});
    }
}

}  // namespace

PaskUserRec PaskUserNew() { return PaskUserRec(); }

// Resets the places only; caricati keeps its value.
void PaskUserClearImage(PaskUtenti& utenti)
{
    auto& img = utenti.aPaskUser;
    for (int i = 0; i < kPaskPostiUtente; ++i) img[i] = PaskUserNew();
}

bool PaskUserImageLoaded(const PaskUtenti& img) { return img.caricati >= 0; }

qint16 PaskDbUserGetImage(const QString& codice, PaskUtenti& utenti, qint16 codiceIniziale)
{
    PaskUserClearImage(utenti);
    qint16 n = 0;
    const bool ok = Esegui("PaskDbUserGetImage", codice, false, [&](Database& db) {
        auto& img = utenti.aPaskUser;
        for (Recordset rs = Righe(db, "Chiavi", QStringLiteral("UsrCode >= ?"), {codiceIniziale});
             !rs.eof() && n < kPaskPostiUtente; rs.moveNext())
            Leggi_Utente(rs, img[n++]);
    });
    // A failed load refuses the write-back: it would put defaults over users.
    utenti.caricati = ok ? n : -1;
    // 0 can mean no users or a failed load; PaskUserImageLoaded tells them apart.
    return ok ? n : qint16(0);
}

bool PaskDbUserEditImage(const QString& codice, const PaskUtenti& utenti, qint16 codiceIniziale)
{
    if (utenti.caricati < 0) {
        Scrivi_LogErrore(QStringLiteral("PaskDbUserEditImage"), 0, QStringLiteral("The users were not loaded whole"));
        return false;
    }
    const int n = utenti.caricati;
    return Esegui("PaskDbUserEditImage", codice, true, [&](Database& db) {
        const auto& img = utenti.aPaskUser;
        // Only the places filled by the load are written, so defaults in the rest never reach the
        // table.
        for (int i = 0; i < n && i < kPaskPostiUtente; ++i) {
            const PaskUserRec& u = img[i];
            if (u.UsrCode < codiceIniziale) continue;
            // The row is found by UsrCode, so a code without a row changes nothing and no user is
            // added here.
            db.execute(QStringLiteral("UPDATE Chiavi SET UsrOn = ?, UsrLevel = ?, UsrPar1 = ?, UsrPar2 = ?, UsrPar3 = ?, "
                                      "UsrNoun = ?, UsrArea = ? WHERE UsrCode = ?"),
                       {u.UsrOn, u.UsrLevel, u.UsrPar1, u.UsrPar2, u.UsrPar3, u.UsrNoun, u.UsrArea, u.UsrCode});
        }
    });
}

bool PaskDbUserDelete(const QString& codice, qint16 codiceIniziale)
{
    return Esegui("PaskDbUserDelete", codice, true, [&](Database& db) { Cancella_Utenti(db, codiceIniziale); });
}

bool PaskDbUserAddImage(const QString& codice, const PaskUtenti& img)
{
    return Esegui("PaskDbUserAddImage", codice, true, [&img](Database& db) { Aggiungi_Immagine(db, img); });
}

// Delete and insert share one transaction, so a failed insert brings the old users back.
bool PaskDbUserReplaceImage(const QString& codice, const PaskUtenti& img, qint16 codiceIniziale)
{
    return Esegui("PaskDbUserReplaceImage", codice, true, [&](Database& db) {
        Cancella_Utenti(db, codiceIniziale);
        Aggiungi_Immagine(db, img);
    });
}

// ---- the users' keys blocks

std::optional<QByteArray> DownChiaviPask(const PaskUtenti& utenti, int idn, int limSettori)
{
    using namespace codici_chiavi;
    return Protetto(QStringLiteral("DownChiaviPask"), [&]() -> std::optional<QByteArray> {
        const auto& img = utenti.aPaskUser;
        for (int i = 0; i < kPaskPostiUtente; ++i) {
            const PaskUserRec& u = img[i];
            // The first place with the number wins. If none has it, the loop runs out and the
            // block is empty, which is not an error.
            if (u.UsrCode != idn) continue;
            if (u.UsrCode <= 0) return QByteArray();
            // Checked before any byte is built, since a larger value would not fit its single
            // byte.
            if (u.UsrCode > 127 || u.UsrOn < 0 || u.UsrOn > 255) Errore(QStringLiteral("A user value is out of its byte"));
            QByteArray out;
            out += B(u.UsrCode);
            out += Campo_Nome(u.UsrNoun, 10);
            out += B(u.UsrOn);
            // Area i by its own character (i + 1): a missing character (a text stored for fewer areas) is an
            // area the user lacks, not a reason to drop every area.
            int aree = 0;
            // With a limit of 4, the text 00101 has a 1 at positions 2 and 4, giving 2 + 8 = 10.
            // Position 0 is not an area and is not sent.
            for (int i = 1; i <= std::min(limSettori, 8); ++i)
                if (u.UsrArea.size() > i && u.UsrArea.at(i) == QLatin1Char('1')) aree |= 1 << (i - 1);
            out += B(aree);
            return out;
        }
        return QByteArray();
    });
}

bool UpChiaviPask(const QString& codice, PaskUtenti& utenti, const QByteArray& r, int limSettori)
{
    using namespace codici_chiavi;
    const int aree = std::clamp(limSettori, 0, 8);
    return Protetto(QStringLiteral("UpChiaviPask"), [&]() -> bool {
        // An empty reply must stop here: it would pass on as zero users, and the replace below
        // would delete every user from 4 up.
        if (r.isEmpty() || r.size() % kBloccoUtentePask) Errore(QStringLiteral("The users reply ends inside a block"));
        const int n = r.size() / kBloccoUtentePask;
        if (n > kPaskPostiUtente) Errore(QStringLiteral("More users than the image holds"));
        PaskUserClearImage(utenti);
        auto& img = utenti.aPaskUser;
        for (int k = 0; k < n; ++k) {
            const QByteArray b = r.mid(k * kBloccoUtentePask, kBloccoUtentePask);
            PaskUserRec& u = img[k];
            // The top bit is dropped before the range check, so 132 is read as user 4.
            u.UsrCode = qint16(U(b, 1) & 127);
            if (u.UsrCode < 4 || u.UsrCode > 19) {
                // Earlier blocks are already decoded, so the image is emptied to avoid leaving
                // part of a refused reply in it.
                PaskUserClearImage(utenti);
                Errore(QStringLiteral("A user number outside 4 to 19"));
            }
            u.UsrOn = qint16(U(b, 12) & 1);
            // Bit i - 1 is area i, for the panel's own areas: the download sends them the same way.
            u.UsrArea = QStringLiteral("0") + PaskBitToStr(qint16(U(b, 13)), qint16(aree), 0);
            // Position 0 is set when the user has all the panel's areas: with 4 areas, 01111
            // becomes 11111. Without the test on aree, a panel with no areas would count 0 of 0
            // and set it too.
            if (aree > 0 && PaskStrCount(u.UsrArea, QStringLiteral("1")) >= aree) u.UsrArea[0] = QLatin1Char('1');
            u.UsrNoun = Stampabili(b.mid(1, 10));
        }
        // The start code 4 matches the lowest number accepted above, so users below 4 stay as
        // stored. The stamp follows only once the users are saved.
        if (!PaskDbUserReplaceImage(codice, utenti, 4)) Errore(QStringLiteral("The users could not be stored"));
        Timbra_Chiavi(codice);
        return true;
    });
}
