/*
 * Converts the time programmer's database rows to panel payloads and panel replies back to rows.
 * Each Down function builds its payload inside Esegui_Scarico; each Up function stores a reply
 * inside Esegui_Carico and returns the name of the column to stamp. Fixed records are described
 * once by a Tracciato that serves both directions, and are matched to rows by ascending number.
 * Command lists take another path: they are stored with all attribute bytes first and the commands
 * after them, but travel as numbered blocks, so blocchi interleaves them and listaLetta separates
 * them again, both under the command budget held in GenPO.
 */
#include "families/dorvo/codecs/CodecProgOr.h"

#include "codecs/structure/CodecFrame.h"
#include "codecs/structure/Tracciato.h"
#include "families/dorvo/stores/ModelloProgOr.h"

using namespace codec::frame;

namespace t = codec::tracciato;

namespace {

// Shared by Ente and Ronda, so a change here alters the payloads and the reply offsets of both
// tables.
const t::Campo kCampiEnte[] = {t::Solo_Scarico(t::Byte("Numero")), t::Testo("Nomina", kLungNome), t::Maschera("Settori")};
const t::Tracciato kEnte{"Ente", kCampiEnte};
const t::Tracciato kRonda{"Ronda", kCampiEnte};
const t::Campo kCampiTecno[] = {t::Solo_Scarico(t::Byte("Numero")), t::Testo("Nomina", kLungNome), t::Grezzo("Dati", 20)};
const t::Tracciato kTecno{"Tecno", kCampiTecno};
const t::Campo kCampiAccesso[] = {t::Solo_Scarico(t::Byte("Numero")), t::Testo("Nomina", kLungNome), t::Grezzo("Dati", 10)};
const t::Tracciato kAccesso{"CoAccessi", kCampiAccesso};
const t::Campo kCampiSettimana[] = {t::Solo_Scarico(t::Byte("NumeroEnte")), t::Grezzo("Dati", 4)};
const t::Tracciato kSettimana{"SettimamaTipo", kCampiSettimana};
// The general block: the calendar bytes of GenPO, the type names, then GenPO's counts.
const t::Campo kCampiCalendario[] = {t::Byte("NumMeseL"), t::Byte("SettimanaL"), t::Byte("NumMeseS"), t::Byte("SettimanaS"),
                                     t::Byte("Stato1")};
const t::Tracciato kCalendario{"GenPO", kCampiCalendario};
const t::Campo kCampiTipologia[] = {t::Testo("Tipologia", kLungNome)};
const t::Tracciato kTipologia{"Tipologia", kCampiTipologia};
const t::Campo kCampiConteggi[] = {t::Byte("NumTotRonde"), t::Byte("NumTotTecno"), t::Byte("NumCA")};
const t::Tracciato kConteggi{"GenPO", kCampiConteggi};

// The least length of a general reply, and the stride from one entity's exceptions to the next in
// the joined replies.
constexpr int kVarie = 88;
constexpr int kEccezione = 52;

// The rows of a group table in ascending number.
Recordset gruppi(Database& db, const t::Tracciato& tr, const char* numero = "Numero")
{
    return Righe(db, tr.tabella, QStringLiteral("\"%1\" IS NOT NULL").arg(QLatin1String(numero)), {},
                 QString::fromLatin1(numero));
}

int limite(const t::Tracciato& tr, const QString& modello)
{
    // The layout is recognised by its address, so callers must pass the constant kAccesso itself
    // and not a copy. Every other layout, the week types included, is limited by Max_Gruppi. A
    // limit of 0 is refused here, before it can pass for an empty but valid table.
    const int n = &tr == &kAccesso ? Max_CoAccessi(modello) : Max_Gruppi(modello);
    if (n == 0) Fallisci(errori::kValore, QStringLiteral("'%1' is no model with a time programmer").arg(modello));
    return n;
}

// One frame of records of a group table: `per` records after `primo` rows.
void frameGruppo(Database& db, const t::Tracciato& tr, const QString& modello, int primo, int per, QByteArray& out)
{
    // A frame must start on a multiple of `per` and end within the model's limit. With 12 records
    // a frame and a limit of 24, rows 0 and 12 are accepted; 6 is off the grid and 24 would end at
    // 36.
    if (primo < 0 || primo % per != 0 || primo + per > limite(tr, modello))
        Fallisci(errori::kValore, QStringLiteral("No frame of %1 starts after row %2").arg(QLatin1String(tr.tabella)).arg(primo));
    Recordset rs = gruppi(db, tr);
    // Rows are counted before the walk, so that neither loop runs past the end of the table.
    Richiedi_Righe(rs, primo + per, tr.tabella);
    for (int k = 0; k < primo; ++k) rs.moveNext();
    for (int k = 0; k < per; ++k, rs.moveNext()) t::Scrivi_Record(tr, rs, out);
}

// The records of every group of the model from `inizio` (1-based) of the joined replies.
void leggiGruppi(Database& db, const t::Tracciato& tr, const QString& modello, const QByteArray& r, int inizio)
{
    const int n = limite(tr, modello);
    // The length is checked before the first row is edited. With `inizio` 2, 12 groups and records
    // of 20 bytes the reply needs 1 + 240 = 241 bytes; bytes beyond that are ignored.
    if (r.size() < inizio - 1 + n * tr.dimensione)
        Fallisci(errori::kRisposta, QStringLiteral("The reply holds %1 bytes, %2 groups of %3 bytes need %4")
                                        .arg(r.size()).arg(n).arg(tr.dimensione).arg(inizio - 1 + n * tr.dimensione));
    Recordset rs = gruppi(db, tr);
    Richiedi_Righe(rs, n, tr.tabella);
    for (int k = 0; k < n; ++k, rs.moveNext()) {
        rs.edit();
        t::Leggi_Record(tr, r, inizio + tr.dimensione * k, rs);
        rs.update();
    }
}

// A parser of a group kind: the records from `inizio` of the joined replies, then the kind's stamp.
RisultatoCarico upGruppi(const char* nomeLog, const ContestoProgOr& c, const t::Tracciato& tr, const QByteArray& r,
                         int inizio, const char* colonna)
{
    return Esegui_Carico(nomeLog, c.strCodiceImp, [&](Database& db) {
        leggiGruppi(db, tr, c.strTipoCentrale, r, inizio);
        return QString::fromLatin1(colonna);
    });
}

// The budget the stored lists were packed with.
struct Dimensioni {
    int enti, comandi, giorni, blocchi;
};
Dimensioni dimensioni(Database& db)
{
    const Recordset g = Prima_Riga(db, "GenPO");
    Dimensioni d{Byte(g, "NumTotEnti"), Byte(g, "NumMaxComando"), Byte(g, "NumMaxGiorni"), 0};
    // Without a valid budget neither the block count nor the offset of the first command can be
    // worked out.
    if (d.comandi < 1 || d.comandi > kMaxComandi)
        Fallisci(errori::kValore, QStringLiteral("NumMaxComando = %1: no command budget is stored").arg(d.comandi));
    // Four commands to a block, rounded up: 10 commands take 3 blocks.
    d.blocchi = (d.comandi + 3) / 4;
    return d;
}

// A command list: the row, and the bytes in front of its attribute bytes (2 for a temporary day).
struct Lista {
    const char* tabella;
    // The question marks in `where` take `parametri` in the same order.
    QString where;
    QVariantList parametri;
    int testa;
};

// Returns the recordset standing on its first match; a missing row is an error, as a list is only
// ever updated here, never inserted.
Recordset rigaLista(Database& db, const Lista& l)
{
    Recordset rs = Righe(db, l.tabella, l.where, l.parametri);
    if (rs.eof())
        Fallisci(errori::kRiga, QStringLiteral("%1 has no row for %2").arg(QLatin1String(l.tabella), QVariant(l.parametri).toStringList().join(", ")));
    return rs;
}

// The blocks of a stored list: number, attribute byte, the bytes of four commands (the last block shorter
// when the list ends before them).
void blocchi(const QByteArray& dati, const Lista& l, const Dimensioni& d, QByteArray& out)
{
    const int e = d.blocchi;
    // The stored form is `testa` bytes, one attribute byte a block, then 3 bytes a command: 10
    // commands without a head need 3 + 30 = 33 bytes. A reply stored with fewer blocks than the
    // budget ends up too short for this check: two blocks give 26 bytes, so that list cannot be
    // sent until it is saved in full.
    if (dati.size() < l.testa + e + 3 * d.comandi)
        Fallisci(errori::kValore, QStringLiteral("%1 holds %2 bytes, the list of %3 commands needs %4: save it first")
                                      .arg(QLatin1String(l.tabella)).arg(dati.size()).arg(d.comandi).arg(l.testa + e + 3 * d.comandi));
    // A time kept as the panel sent it is no time of day the panel could take back.
    int slot = 0;
    if (const QString errore = Errore_Comandi(dati, l.testa, d.comandi, e, &slot); !errore.isEmpty())
        Fallisci_ConMotivo(errori::kValore,
                           QStringLiteral("%1 (%2): %3")
                               .arg(QLatin1String(l.tabella), QVariant(l.parametri).toStringList().join(", "), errore),
                           Motivo_ValoreRifiutato(slot));
    // The block count comes first, at the position that listaLetta receives as `conta`.
    out += Car(e);
    for (int b = 1; b <= e; ++b) {
        out += Car(b);
        out += dati.mid(l.testa + b - 1, 1);
        // For 10 commands and no head, block 2 takes its attribute from offset 1 and its commands
        // from offset 15. Block 3 starts at 27, where a list of 33 bytes has only 6 left, and
        // mid() returns just those.
        out += dati.mid(l.testa + e + 12 * (b - 1), 12);
    }
}

// A command-list reply: the block count at `conta` (1-based), blocks from the byte after it. The list is stored
// with the panel's count, whatever the budget: a list shorter than the budget's reads back as empty commands,
// and a count of 0 stores no list at all. The reply must hold the blocks it counts; the last one may end after
// the commands the budget leaves it.
QByteArray listaLetta(const QByteArray& r, int conta, const Dimensioni& d)
{
    Richiedi_Lunghezza(r, conta);
    const int blocchi = At(r, conta);
    // Fewer blocks than the budget's are taken as the panel gives them; more would put attribute bytes where
    // the loaders read commands (at the budget's offsets): such a list is refused, the stored one kept.
    const int budget = (d.comandi + 3) / 4;
    if (blocchi > budget)
        Fallisci(errori::kRisposta, QStringLiteral("The reply counts %1 blocks, the command budget holds %2").arg(blocchi).arg(budget));
    // The commands the budget leaves to the last block counted. With a budget of 10, a reply of 3
    // blocks has 10 - 8 = 2 in its last one, a reply of 2 blocks has a full 4.
    const int ultimi = std::clamp(d.comandi - 4 * (blocchi - 1), 1, 4);
    // A full block is 14 bytes: number, attribute and 12 command bytes. For 3 blocks under a
    // budget of 10 that makes conta + 28 + 2 + 6; a count of 0 needs nothing after the count
    // itself.
    const int serve = blocchi == 0 ? conta : conta + 14 * (blocchi - 1) + 2 + 3 * ultimi;
    if (r.size() < serve)
        Fallisci(errori::kRisposta, QStringLiteral("The reply counts %1 blocks in %2 bytes, %3 are needed").arg(blocchi).arg(r.size()).arg(serve));
    QByteArray attributi, comandi;
    for (int b = 0; b < blocchi; ++b) {
        // Read as a position from 1, this is the block's number; mid() counts from 0, so the same
        // value lands on the attribute byte behind it. With `conta` 5 and b = 1, s is 20: the
        // number is the 20th byte, the attribute the 21st, and the commands start at the 22nd. The
        // number itself is not checked.
        const int s = conta + 1 + 14 * b;  // the block's number
        attributi += r.mid(s, 1);
        comandi += r.mid(s + 1, 12);
    }
    // Attributes first, then commands: the stored form that blocchi takes apart, still without the
    // head of a temporary day.
    return attributi + comandi;
}

// A command-list payload: the entity count and the commands a day, what the list puts before its blocks
// (`testa`), then the blocks.
RisultatoScarico downLista(const char* nomeLog, const ContestoProgOr& c, const Lista& l,
                           const std::function<void(const Dimensioni&, const QByteArray&, QByteArray&)>& testa)
{
    return Esegui_Scarico(nomeLog, c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const Dimensioni d = dimensioni(db);
        const QByteArray dati = rigaLista(db, l).bytes(QStringLiteral("Dati"));
        out += Car(d.enti);
        out += Car(d.comandi);
        // Runs before the blocks are checked, so the bytes it adds must be exactly those that
        // stand before the block count in the matching reply; the `conta` values of the Up
        // functions rest on this.
        testa(d, dati, out);
        blocchi(dati, l, d, out);
    });
}

// Replaces the whole Dati field, so the caller must include any head bytes the list has.
void scriviLista(Database& db, const Lista& l, const QByteArray& dati)
{
    Recordset rs = rigaLista(db, l);
    rs.edit();
    rs.setField(QStringLiteral("Dati"), dati);
    rs.update();
}

Lista orari(int ente, int tipologia)
{
    return {"OrariComandi", QStringLiteral("NumeroEnte = ? AND NumeroTipologia = ?"), {ente, tipologia}, 0};
}
Lista corrente(int ente) { return {"GiornoCorrente", QStringLiteral("NumeroEnte = ?"), {ente}, 0}; }
// The head of 2 holds the day's date bytes, which share the Dati field with the list.
Lista temporaneo(int giorno) { return {"Temporanei", QStringLiteral("NumeroGiorno = ?"), {giorno}, 2}; }

// In ascending number and at least kNumTipologie rows, since the general block has a fixed place
// for each name.
Recordset tipologie(Database& db)
{
    Recordset rs = Righe(db, "Tipologia", QStringLiteral("NumTipologia IS NOT NULL"), {}, QStringLiteral("NumTipologia"));
    Richiedi_Righe(rs, kNumTipologie, "Tipologia");
    return rs;
}

}  // namespace

// Multiplied by Record_Gruppo this gives the groups carried: 24 entities in two frames for
// Dorvmaxim, 12 in one for others. Any other model name gets the smaller count, even one without a
// time programmer; that case is refused only in limite, when a frame is built.
int Frame_Gruppo(GruppoProgOr g, const QString& modello)
{
    const bool maxim = modello == QLatin1String("Dorvmaxim");
    switch (g) {
    case GruppoProgOr::Enti:
    case GruppoProgOr::Ronde: return maxim ? 2 : 1;
    case GruppoProgOr::Tecno: return maxim ? 4 : 2;
    case GruppoProgOr::CoAccessi: return maxim ? 4 : 1;
    }
    return 0;
}

// The same figures stand as literals in DownEnti, DownRonda, DownTecno and DownContAcc. They must
// change together, or frameGruppo refuses the starting rows computed from this function or skips
// records.
int Record_Gruppo(GruppoProgOr g)
{
    switch (g) {
    case GruppoProgOr::Enti:
    case GruppoProgOr::Ronde: return 12;
    case GruppoProgOr::Tecno: return 6;
    case GruppoProgOr::CoAccessi: return 8;
    }
    return 0;
}

// The payload order of calendar, names and counts is the one UpVarie relies on for its offsets.
RisultatoScarico DownVarie(const ContestoProgOr& c)
{
    return Esegui_Scarico("FrmProgOr.DownVarie", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const Recordset g = Prima_Riga(db, "GenPO");
        t::Scrivi_Record(kCalendario, g, out);
        Recordset tip = tipologie(db);
        for (int k = 0; k < kNumTipologie; ++k, tip.moveNext()) t::Scrivi_Record(kTipologia, tip, out);
        t::Scrivi_Record(kConteggi, g, out);
    });
}

RisultatoCarico UpVarie(const ContestoProgOr& c, const QByteArray& r)
{
    return Esegui_Carico("FrmProgOr.UpVarie", c.strCodiceImp, [&](Database& db) {
        Richiedi_Lunghezza(r, kVarie);
        Recordset g = Prima_Riga(db, "GenPO");
        // The position, from 1, of the first type name: a calendar of 5 bytes puts it at 6. The
        // counts follow after kNumTipologie names.
        const int nomi = 1 + kCalendario.dimensione;
        g.edit();
        // Both parts of GenPO go into one edit of the same row, although they lie apart in the
        // reply.
        t::Leggi_Record(kCalendario, r, 1, g);
        t::Leggi_Record(kConteggi, r, nomi + kTipologia.dimensione * kNumTipologie, g);
        g.update();
        Recordset tip = tipologie(db);
        for (int k = 0; k < kNumTipologie; ++k, tip.moveNext()) {
            tip.edit();
            t::Leggi_Record(kTipologia, r, nomi + kTipologia.dimensione * k, tip);
            tip.update();
        }
        return QStringLiteral("UpGenerale");
    });
}

RisultatoScarico DownEnti(const ContestoProgOr& c, int primoRecord)
{
    return Esegui_Scarico("FrmProgOr.DownEnti", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        // This leading count byte precedes the records in every frame, whichever row it starts
        // from; the other three group kinds have none.
        out += Car(Campo(c.intNumEnti, 8, "intNumEnti"));
        frameGruppo(db, kEnte, c.strTipoCentrale, primoRecord, 12, out);
    });
}

RisultatoScarico DownRonda(const ContestoProgOr& c, int primoRecord)
{
    return Esegui_Scarico("FrmProgOr.DownRonda", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        frameGruppo(db, kRonda, c.strTipoCentrale, primoRecord, 12, out);
    });
}

RisultatoScarico DownTecno(const ContestoProgOr& c, int primoRecord)
{
    return Esegui_Scarico("FrmProgOr.DownTecno", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        frameGruppo(db, kTecno, c.strTipoCentrale, primoRecord, 6, out);
    });
}

RisultatoScarico DownContAcc(const ContestoProgOr& c, int primoRecord)
{
    return Esegui_Scarico("FrmProgOr.DownContAcc", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        frameGruppo(db, kAccesso, c.strTipoCentrale, primoRecord, 8, out);
    });
}

RisultatoCarico UpEnti(const ContestoProgOr& c, const QByteArray& r)
{
    // The records start at position 2, behind one leading byte. The replies must be joined so that
    // this byte stands only once, in front of the first record.
    return upGruppi("FrmProgOr.UpEnti", c, kEnte, r, 2, "UpEnti");
}

RisultatoCarico UpRonda(const ContestoProgOr& c, const QByteArray& r)
{
    return upGruppi("FrmProgOr.UpRonda", c, kRonda, r, 1, "UpRonda");
}

RisultatoCarico UpTecnologico(const ContestoProgOr& c, const QByteArray& r)
{
    return upGruppi("FrmProgOr.UpTecnologico", c, kTecno, r, 1, "UpTecnologico");
}

RisultatoCarico UpControlloA(const ContestoProgOr& c, const QByteArray& r)
{
    return upGruppi("FrmProgOr.UpControlloA", c, kAccesso, r, 1, "UpControlloA");
}

// Unlike the other groups, the week types of all entities go out in a single payload, so there is
// no starting row.
RisultatoScarico DownSetTipo(const ContestoProgOr& c)
{
    return Esegui_Scarico("FrmProgOr.DownSetTipo", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        const int n = limite(kSettimana, c.strTipoCentrale);
        Recordset rs = gruppi(db, kSettimana, "NumeroEnte");
        Richiedi_Righe(rs, n, kSettimana.tabella);
        for (int k = 0; k < n; ++k, rs.moveNext()) t::Scrivi_Record(kSettimana, rs, out);
    });
}

RisultatoCarico UpSetTipo(const ContestoProgOr& c, const QByteArray& r)
{
    return Esegui_Carico("FrmProgOr.UpSetTipo", c.strCodiceImp, [&](Database& db) {
        const int n = limite(kSettimana, c.strTipoCentrale);
        // Whole records are counted, so a reply that ends inside the last one is refused before
        // any row changes.
        if (r.size() / kSettimana.dimensione < n)
            Fallisci(errori::kRisposta, QStringLiteral("The reply holds %1 bytes, the week types of %2 entities need %3")
                                            .arg(r.size()).arg(n).arg(n * kSettimana.dimensione));
        Recordset rs = gruppi(db, kSettimana, "NumeroEnte");
        Richiedi_Righe(rs, n, kSettimana.tabella);
        for (int k = 0; k < n; ++k, rs.moveNext()) {
            rs.edit();
            t::Leggi_Record(kSettimana, r, 1 + kSettimana.dimensione * k, rs);
            rs.update();
        }
        return QStringLiteral("UpSetTipo");
    });
}

RisultatoScarico DownEccezioni(const ContestoProgOr& c, int ente)
{
    return Esegui_Scarico("FrmProgOr.DownEccezioni", c.strCodiceImp, [&](Database& db, QByteArray& out) {
        Recordset rs = Righe(db, "Eccezioni", QStringLiteral("NumeroEnte = ?"), {ente});
        if (rs.eof()) Fallisci(errori::kRiga, QStringLiteral("Eccezioni has no row for entity %1").arg(ente));
        const QByteArray dati = rs.bytes(QStringLiteral("Dati"));
        // A longer field is accepted, but only its first 2 × kSlotEccezioni bytes are checked and
        // sent.
        if (dati.size() < 2 * kSlotEccezioni)
            Fallisci(errori::kValore, QStringLiteral("The exceptions of entity %1 hold %2 bytes").arg(ente).arg(dati.size()));
        // A slot kept as the panel sent it is no exception this block can carry back.
        int slot = 0;
        if (const QString errore = Errore_Eccezioni(dati.left(2 * kSlotEccezioni), &slot); !errore.isEmpty())
            Fallisci_ConMotivo(errori::kValore, QStringLiteral("Entity %1: %2").arg(ente).arg(errore), Motivo_ValoreRifiutato(slot));
        out += Car(Byte(rs, "NumeroEnte"));
        out += Car(Campo(c.intNumEnti, 8, "intNumEnti"));
        out += dati.left(2 * kSlotEccezioni);
    });
}

RisultatoCarico UpEccezioni(const ContestoProgOr& c, const QByteArray& r)
{
    return Esegui_Carico("FrmProgOr.UpEccezioni", c.strCodiceImp, [&](Database& db) {
        // The count comes from the caller's context, not from GenPO, and may be 0: then no row
        // changes and the column is stamped all the same.
        const int n = c.intNumEnti;
        if (n < 0 || n > Max_Gruppi(c.strTipoCentrale))
            Fallisci(errori::kValore, QStringLiteral("%1 entities are no count of a %2").arg(n).arg(c.strTipoCentrale));
        if (r.size() < kEccezione * n)
            Fallisci(errori::kRisposta, QStringLiteral("The replies hold %1 bytes, the exceptions of %2 entities need %3")
                                            .arg(r.size()).arg(n).arg(kEccezione * n));
        Recordset rs = Righe(db, "Eccezioni", QStringLiteral("NumeroEnte IS NOT NULL"), {}, QStringLiteral("NumeroEnte"));
        Richiedi_Righe(rs, n, "Eccezioni");
        for (int k = 0; k < n; ++k, rs.moveNext()) {
            rs.edit();
            // The two leading bytes of each entity's part are skipped and not compared with the
            // row: for k = 2 the data starts at offset 52 × 2 + 2 = 106.
            rs.setField(QStringLiteral("Dati"), r.mid(kEccezione * k + 2, 2 * kSlotEccezioni));
            rs.update();
        }
        return QStringLiteral("UpEccezioni");
    });
}

RisultatoScarico DownOrariComandi(const ContestoProgOr& c, int ente, int tipologia)
{
    return downLista("FrmProgOr.DownOrariComandi", c, orari(ente, tipologia), [&](const Dimensioni&, const QByteArray&, QByteArray& out) {
        // These two bytes follow the entity count and the commands a day, which puts the block
        // count at position 5, where UpOrariComandi looks for it.
        out += Car(Campo(ente, 8, "intEnteSel"));
        out += Car(Campo(tipologia, 8, "intTipologiaSel"));
    });
}

RisultatoScarico DownGiornoCorrente(const ContestoProgOr& c, int ente)
{
    return downLista("FrmProgOr.DownGiornoCorrente", c, corrente(ente), [&](const Dimensioni&, const QByteArray&, QByteArray& out) {
        // One byte less than for the hourly lists, so the block count stands at position 4.
        out += Car(Campo(ente, 8, "intEnteSel"));
    });
}

RisultatoScarico DownGiornoTemporaneo(const ContestoProgOr& c, int giorno)
{
    return downLista("FrmProgOr.DownGiornoTemporaneo", c, temporaneo(giorno), [&](const Dimensioni& d, const QByteArray& dati, QByteArray& out) {
        out += Car(d.giorni);
        out += Car(Campo(giorno, 8, "intGiornoTemp"));
        // Checked here because this head is built before blocchi measures the list; left(2) on a
        // shorter field would send fewer bytes and shift all that follows.
        if (dati.size() < 2) Fallisci(errori::kValore, QStringLiteral("Temporary day %1 has no date bytes").arg(giorno));
        out += dati.left(2);
    });
}

RisultatoCarico UpOrariComandi(const ContestoProgOr& c, int ente, int tipologia, const QByteArray& r)
{
    return Esegui_Carico("FrmProgOr.UpOrariComandi", c.strCodiceImp, [&](Database& db) {
        // listaLetta is evaluated before scriviLista touches the row, so a refused reply leaves
        // the stored list as it was.
        scriviLista(db, orari(ente, tipologia), listaLetta(r, 5, dimensioni(db)));
        return QStringLiteral("UpComandi");
    });
}

RisultatoCarico UpGiornoCorrente(const ContestoProgOr& c, int ente, const QByteArray& r)
{
    return Esegui_Carico("FrmProgOr.UpGiornoCorrente", c.strCodiceImp, [&](Database& db) {
        scriviLista(db, corrente(ente), listaLetta(r, 4, dimensioni(db)));
        return QStringLiteral("UpGiornoCor");
    });
}

RisultatoCarico UpGiorniStraordinari(const ContestoProgOr& c, int giorno, const QByteArray& r)
{
    return Esegui_Carico("FrmProgOr.UpGiorniStraordinari", c.strCodiceImp, [&](Database& db) {
        // Must come before the date bytes are taken: it requires at least 7 bytes, so positions 5
        // and 6 are there for mid(4, 2). With a block count of 0 the row keeps just those two
        // bytes.
        const QByteArray lista = listaLetta(r, 7, dimensioni(db));
        scriviLista(db, temporaneo(giorno), r.mid(4, 2) + lista);
        return QStringLiteral("UpGiornoTemp");
    });
}

bool Eco_Valida(const QByteArray& r, int posizione, int atteso)
{
    // The length test comes first so that At never reads past a short reply. `posizione` counts
    // from 1, and a reply too short to hold it is simply no valid echo.
    return r.size() >= posizione && At(r, posizione) == atteso;
}
