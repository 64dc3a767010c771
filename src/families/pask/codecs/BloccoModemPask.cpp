/*
 * Keeps the panel's communicator block between an upload and a later download. An upload stores
 * the whole block and also copies its event tables and SMS texts into the images and rows. A
 * download starts from the stored block, overwrites just those parts and leaves the other bytes as
 * received, so an upload has to come first. The finished block is then cut into numbered pieces
 * for sending.
 */
#include "families/pask/codecs/BloccoModemPask.h"

#include "families/pask/codecs/BloccoPask.h"
#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/ModemPask.h"
#include "families/pask/stores/StorePask.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"
#include "common/LogErrore.h"

#include <QList>
#include <array>

using namespace pask;

namespace t = codec::tracciato;

namespace {

constexpr int kPosEventoA = 22, kPosEventoB = 72, kEventi = 50, kPosSms = 527, kPezzo = 40;
// The block's bytes by family index (families/Famiglia.h): 1246 on a Pask, 1290 on a Pasq.
constexpr std::array<qint16, 5> aLenBloccoModem{0, 0, 0, 1246, 1290};

// An SMS text, one after the other from `kPosSms` in the kept block. The per-event tables before them are
// one byte an event: a download writes out the defaults (PaskModemInitTables), an upload keeps the panel's.
const t::Campo kCampiSms[] = {t::LatinoZeri("Testo", kLunghezzaSms)};
const t::Tracciato kSms{"MsgSms", kCampiSms, kModelliBlocchiPask};
const t::Membro<PaskSmsRec> kMembriSms[] = {{"Testo", nullptr, &PaskSmsRec::Testo}};

// Positions count from 1 and only the low 8 bits of the value are kept.
void metti(QByteArray& b, int pos, int v) { b[pos - 1] = static_cast<char>(static_cast<unsigned char>(v)); }
int prendi(const QByteArray& b, int pos) { return static_cast<unsigned char>(b.at(pos - 1)); }

// The stored block; one never received, or of another length, fails: zeros would go as the panel's numbers,
// network, dialling, test call and receivers.
QByteArray blocco_memorizzato(Database& db, int lunghezza, bool& manca)
{
    const Recordset rs = Righe(db, "Modem");
    if (rs.eof()) Fallisci(3021, QStringLiteral("The installation has no communicator row"));
    const QByteArray b = rs.field(QStringLiteral("Blocco_Modem")).toByteArray();
    // Set before either failure below, because the caller learns only that the work failed. This
    // flag lets it tell a block that must be uploaded from a database error; a missing row leaves
    // it false.
    manca = b.size() != lunghezza;
    if (b.isEmpty()) Fallisci(94, QStringLiteral("No communicator block was received from the panel: upload it first"));
    if (b.size() != lunghezza)
        Fallisci(13, QStringLiteral("The kept communicator block has %1 bytes, the panel takes %2").arg(b.size()).arg(lunghezza));
    return b;
}

void tabelle_da_blocco(PaskImmaginiModem& im, const QByteArray& b)
{
    for (int e = 0; e < kEventi; ++e) {
        im.aPaskEventoA[e] = qint16(prendi(b, kPosEventoA + e));
        im.aPaskEventoB[e] = qint16(prendi(b, kPosEventoB + e));
    }
}

}  // namespace

int Lunghezza_BloccoModemPask(int famiglia)
{
    // Indexes outside the table and families with a 0 entry both give 0, which the upload and the
    // download take as a refusal.
    return famiglia >= 0 && famiglia < int(aLenBloccoModem.size()) ? aLenBloccoModem[famiglia] : 0;
}

RisultatoCarico UpModemPask(const QString& codice, PaskImmaginiModem& im, int famiglia, const QByteArray& blocco)
{
    constexpr const char* kNome = "UpModemPask";
    RisultatoCarico out;
    const int lunghezza = Lunghezza_BloccoModemPask(famiglia);
    // A longer block is accepted; just the family's length is stored from it.
    if (lunghezza == 0 || blocco.size() < lunghezza) {
        out.errore = QStringLiteral("The communicator block has %1 bytes, %2 are needed").arg(blocco.size()).arg(lunghezza);
        Scrivi_LogErrore(QString::fromLatin1(kNome), 9, out.errore);
        return out;
    }
    const bool ok = Esegui(kNome, codice, true, [&](Database& db) {
        Recordset rs = Righe(db, "Modem");
        if (rs.eof()) Fallisci(3021, QStringLiteral("The installation has no communicator row"));
        rs.edit();
        rs.setField(QStringLiteral("Blocco_Modem"), blocco.left(lunghezza));
        rs.update();
        tabelle_da_blocco(im, blocco);
        // Each text goes to the row its position was read from (by the row's kind).
        SmsGetImageDb(db, im, famiglia);
        auto& sms = im.aPaskSms;
        // Text i starts at 527 + 40 x i, so the third one (i = 2) starts at position 607.
        for (int i = 0; i < Numero_SmsPask(famiglia); ++i) {
            t::Membri<PaskSmsRec> testo(sms[i], kMembriSms);
            t::Leggi_Record(kSms, blocco, kPosSms + kSms.dimensione * i, testo);
        }
        // The images were loaded from the rows before the texts were replaced, so the other fields
        // of each SMS are written back as they were.
        SmsSaveImageDb(db, im, famiglia);
    });
    if (!ok) {
        out.errore = QStringLiteral("The communicator block could not be stored (see the error log)");
        return out;
    }
    // The block is already stored here. A failed stamp leaves the result good and only the upload
    // date unset.
    out.ok = out.salvato = true;
    PaskDateRec d = PaskDateNew();
    d.DateUp = Adesso_Pask();
    if (PaskDbPlantSaveDate(codice, QStringLiteral("Modem"), d)) out.strDataCarico = d.DateUp;
    return out;
}

RisultatoScarico DownModemPask(const QString& codice, PaskImmaginiModem& im, int famiglia, bool* mancante)
{
    RisultatoScarico out;
    const int lunghezza = Lunghezza_BloccoModemPask(famiglia);
    if (lunghezza == 0) {
        out.errore = QStringLiteral("The installation is not of the wireless family");
        Scrivi_LogErrore(QStringLiteral("DownModemPask"), 9, out.errore);
        return out;
    }
    // Replaces whatever an earlier upload left in the event tables of these images; without it the
    // panel's old tables would be sent in place of the defaults.
    PaskModemInitTables(im, famiglia);
    QByteArray b;
    bool manca = false;
    const bool ok = Esegui("DownModemPask", codice, false, [&](Database& db) {
        b = blocco_memorizzato(db, lunghezza, manca);
        SmsGetImageDb(db, im, famiglia);
    });
    if (!ok) {
        out.errore = manca ? QStringLiteral("No communicator block of the panel is kept: upload it first")
                           : QStringLiteral("The communicator block could not be read (see the error log)");
        // Only a missing or wrong-length block gets this reason, since a new upload would not cure
        // a database error.
        if (manca) out.motivo = codec::frame::Motivo_DaCaricare();
        if (mancante) *mancante = manca;
        return out;
    }
    // Both tables go over the stored bytes in place, so everything around them stays as the panel
    // sent it.
    for (int e = 0; e < kEventi; ++e) {
        metti(b, kPosEventoA + e, im.aPaskEventoA[e]);
        metti(b, kPosEventoB + e, im.aPaskEventoB[e]);
    }
    for (int i = 0; i < Numero_SmsPask(famiglia); ++i) {
        // Works on a copy, so the caller's image is not touched while the text is written out.
        PaskSmsRec sms = im.aPaskSms[i];
        QByteArray testo;
        t::Scrivi_Record(kSms, t::Membri<PaskSmsRec>(sms, kMembriSms), testo);
        // The position becomes an index from 0, hence the -1. As many bytes are taken out as one
        // text record holds, which keeps the later texts at their positions.
        b.replace(kPosSms - 1 + kSms.dimensione * i, kSms.dimensione, testo);
    }
    out.ok = true;
    out.dati = b.left(lunghezza);
    return out;
}

QList<QByteArray> Pezzi_BloccoModemPask(const QByteArray& blocco)
{
    // A block of 1246 bytes gives 31 full pieces and a 32nd with the last 6 bytes; one of 1290
    // gives 33, the last with 10. The last piece is not padded. The limit of 40 pieces covers 1600
    // bytes, more than either block needs, and keeps the number within one byte.
    QList<QByteArray> pezzi;
    for (int n = 1, pos = 0; pos < blocco.size() && n <= 40; ++n, pos += kPezzo)
        pezzi << QByteArray(1, static_cast<char>(n)) + blocco.mid(pos, kPezzo);
    return pezzi;
}
