/*
 * Loads a time programme from the installation database into a ProgrammaOrario, changes it in
 * memory and writes it back in one transaction. The entity count gives the budget of commands and
 * temporary days, the budget gives `intExpCom`, and both set the layout of the packed schedules,
 * so limits, `intExpCom` and array sizes must be settled in that order before anything is decoded.
 * A schedule is `intExpCom` bytes of two-bit attributes followed by three bytes per command. The
 * helpers report failures by throwing; the functions that open the database catch, log and return
 * a failure value.
 */
#include "families/dorvo/stores/ModelloProgOr.h"

#include "codecs/structure/CodecFrame.h"
#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "programming/TestoDizionario.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

using namespace codec::frame;
using platform::db::OpenMode;
using platform::db::Transaction;

namespace {

using testo_dizionario::T;

// The type alone marks a slot as unused: the packing and checking code looks at no other field to
// decide that.
ComandoRec vuoto() { return {kComandoVuoto, 0, 0, QString()}; }

// The hours and minutes of a command time, one or two digits each side of a point, up to the limits.
std::optional<std::pair<int, int>> ora(const QString& testo, int maxOre, int maxMinuti)
{
    const QString t = testo.trimmed();
    const int punto = t.indexOf(QLatin1Char('.'));
    // The position of the point is also the count of hour digits, so this accepts one or two of
    // them and refuses a text without a point.
    if (punto < 1 || punto > 2) return std::nullopt;
    const QString h = t.left(punto), mm = t.mid(punto + 1);
    if (mm.isEmpty() || mm.size() > 2) return std::nullopt;
    // Digits are checked by hand because `toInt` would also take a sign. With that excluded, the
    // upper limits below are the only range tests needed.
    for (const QString& parte : {h, mm})
        for (const QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int ore = h.toInt(), minuti = mm.toInt();
    if (ore > maxOre || minuti > maxMinuti) return std::nullopt;
    // The part after the point is a plain number of minutes: "7.5" is five past seven, not half
    // past.
    return std::pair{ore, minuti};
}

// The rows of a group table in their numbers' order, those without a number left out.
Recordset gruppiModelloProgOr(Database& db, const char* tabella, const char* numero)
{
    return Righe(db, tabella, QStringLiteral("\"%1\" IS NOT NULL").arg(QLatin1String(numero)), {},
                 QString::fromLatin1(numero));
}

// The one row of a keyed table (`where` with its parameters), positioned; a missing row fails.
Recordset riga(Database& db, const char* tabella, const QString& where, const QVariantList& p)
{
    // Used where the programme cannot do without the row, so one missing schedule row makes the
    // whole load or save fail.
    Recordset rs = Righe(db, tabella, where, p);
    if (rs.eof())
        Fallisci(errori::kRiga, QStringLiteral("%1 has no row where %2 (%3)")
                                    .arg(QLatin1String(tabella), where, QVariant(p).toStringList().join(", ")));
    return rs;
}

qint16 intero16(const Recordset& rs, const char* colonna)
{
    const qint64 v = Intero(rs, colonna);
    // Refused instead of narrowed: 40000 would otherwise turn into -25536.
    if (v < -32768 || v > 32767) Fallisci(errori::kValore, QStringLiteral("%1 = %2").arg(QLatin1String(colonna)).arg(v));
    return qint16(v);
}

bool presenza(const Recordset& rs) { return SiNo(rs, "Presenza") != 0; }

QString nomeLetto(const Recordset& rs, const char* colonna) { return Nome_Fisso16(rs.text(QLatin1String(colonna))); }

// One group table into its array: rows in number order up to the limit.
template <typename Rec, std::size_t N, typename F>
void leggiGruppiModelloProgOr(Database& db, const char* tabella, const char* numero, int limite, std::array<Rec, N>& out, F campi)
{
    Recordset rs = gruppiModelloProgOr(db, tabella, numero);
    if (rs.eof()) Fallisci(errori::kRiga, QStringLiteral("Table %1 has no row").arg(QLatin1String(tabella)));
    // The position in number order picks the slot, not the number itself. scriviGruppi walks the
    // rows in the same way, so each record goes back to the row it came from.
    for (std::size_t k = 0; !rs.eof() && k < N; rs.moveNext(), ++k) {
        // The rows come in ascending order, so every later one would be over the limit too.
        if (Intero(rs, numero) > limite) break;
        campi(rs, out[k]);
    }
}

template <typename Rec, std::size_t N, typename F>
void scriviGruppi(Database& db, const char* tabella, const char* numero, int limite, const std::array<Rec, N>& in,
                  F campi)
{
    Recordset rs = gruppiModelloProgOr(db, tabella, numero);
    if (rs.eof()) Fallisci(errori::kRiga, QStringLiteral("Table %1 has no row").arg(QLatin1String(tabella)));
    for (std::size_t k = 0; !rs.eof() && k < N; rs.moveNext(), ++k) {
        if (Intero(rs, numero) > limite) break;
        // Only the fields that `campi` sets are changed; the other columns of the row keep what is
        // stored.
        rs.edit();
        campi(rs, in[k]);
        rs.update();
    }
}

void leggi(Database& db, ProgrammaOrario& m)
{
    {
        Recordset g = Righe(db, "GenPO");
        if (!g.eof()) {
            // The stored total and the working count start out equal; Imposta_NumEnti brings them
            // together again when a new count is confirmed.
            m.intNumTotEnti = m.intNumEnti = intero16(g, "NumTotEnti");
            m.intNumTotTecno = m.intNumTecno = intero16(g, "NumTotTecno");
            m.intNumTotRonde = m.intNumRonde = intero16(g, "NumTotRonde");
            m.intNumCA = m.intNumCoAccessi = intero16(g, "NumCA");
            // Checked here because the count later sizes the command arrays and bounds the loop
            // that reads one row per entity and day type.
            if (m.intNumEnti < 0 || m.intNumEnti > m.intMaxEnti)
                Fallisci(errori::kValore, QStringLiteral("NumTotEnti = %1: a %2 holds 0 to %3 entities")
                                              .arg(m.intNumEnti).arg(m.strTipoCentrale).arg(m.intMaxEnti));
            m.aNumMeseOra[0] = intero16(g, "NumMeseS");
            m.aNumMeseOra[1] = intero16(g, "NumMeseL");
            // A first month of 0 means the feature is off. Otherwise the month names are built
            // from the numbers, month 3 from dictionary text 704, and the stored name columns are
            // not read.
            if (m.aNumMeseOra[0] != 0) {
                m.intAbilOraL = 1;
                for (int i = 0; i < 2; ++i)
                    if (m.aNumMeseOra[i] >= 1 && m.aNumMeseOra[i] <= 12)
                        m.aMesiOra[i] = Nome_Fisso16(T(701 + m.aNumMeseOra[i]), kLungMese);
            } else {
                m.intAbilOraL = 0;
                m.aMesiOra = {QString(kLungMese, QLatin1Char(' ')), QString(kLungMese, QLatin1Char(' '))};
            }
            // A Null leaves the value the model was created with, instead of going through the
            // integer conversion.
            if (!g.field(QStringLiteral("SettimanaS")).isNull()) m.intSettimanaS = intero16(g, "SettimanaS");
            if (!g.field(QStringLiteral("SettimanaL")).isNull()) m.intSettimanaL = intero16(g, "SettimanaL");
            m.intAbilPasqua = intero16(g, "Stato1");
            m.intNumMaxComando = intero16(g, "NumMaxComando");
            m.intNumMaxGiorni = intero16(g, "NumMaxGiorni");
        }
    }
    // Stored limits are taken as they are; a fresh installation (no entity yet) has no budget and no
    // schedules until an entity count is confirmed.
    if ((m.intNumMaxComando == 0 || m.intNumMaxGiorni == 0) && !Calcola_Limiti(m, m.intNumEnti))
        m.intNumMaxComando = m.intNumMaxGiorni = 0;
    // The budget is tested before Dimensiona_Comandi allocates by it and before the schedules are
    // cut up by it.
    if (m.intNumMaxComando < 0 || m.intNumMaxComando > kMaxComandi || m.intNumMaxGiorni < 0 || m.intNumMaxGiorni > 255)
        Fallisci(errori::kValore, QStringLiteral("NumMaxComando = %1, NumMaxGiorni = %2 are no budget")
                                      .arg(m.intNumMaxComando).arg(m.intNumMaxGiorni));
    {
        Recordset t = Righe(db, "Tipologia", QStringLiteral("NumTipologia IS NOT NULL"), {}, QStringLiteral("NumTipologia"));
        for (int k = 0; !t.eof(); t.moveNext(), ++k) {
            // Tested before the write, since `k` is the index into the fixed array of day types.
            if (k >= kNumTipologie) Fallisci(errori::kValore, QStringLiteral("Tipologia holds more than five day types"));
            m.aTipologie[k].NumTipologia = intero16(t, "NumTipologia");
            m.aTipologie[k].Tipologia = nomeLetto(t, "Tipologia");
        }
    }
    leggiGruppiModelloProgOr(db, "Ente", "Numero", m.intMaxEnti, m.aEnti, [&](const Recordset& rs, EnteRec& e) {
        e = {intero16(rs, "Numero"), nomeLetto(rs, "Nomina"), qint32(Intero(rs, "Settori")), presenza(rs)};
    });
    // The week and exception records take their names from the entities, so this has to come after
    // `Ente` is read.
    for (int k = 0; k < m.intMaxEnti; ++k) m.aSettimanaTipo[k].Nomina = m.aEccezioni[k].Nomina = m.aEnti[k].Nomina;
    leggiGruppiModelloProgOr(db, "Ronda", "Numero", m.intMaxEnti, m.aRonde, [&](const Recordset& rs, EnteRec& e) {
        e = {intero16(rs, "Numero"), nomeLetto(rs, "Nomina"), qint32(Intero(rs, "Settori")), presenza(rs)};
    });
    leggiGruppiModelloProgOr(db, "Tecno", "Numero", m.intMaxEnti, m.aTecno, [&](const Recordset& rs, TecnoRec& e) {
        e = {intero16(rs, "Numero"), nomeLetto(rs, "Nomina"), Campo_Fisso(rs.bytes("Dati"), kLungTecno), presenza(rs)};
    });
    leggiGruppiModelloProgOr(db, "CoAccessi", "Numero", m.intMaxCA, m.aCoAccessi, [&](const Recordset& rs, CoAccessiRec& e) {
        e = {intero16(rs, "Numero"), nomeLetto(rs, "Nomina"), Campo_Fisso(rs.bytes("Dati"), kLungCoAccessi), presenza(rs)};
    });
    // Fields are set one by one here and for the exceptions: assigning a whole record, as the
    // tables above do, would wipe the name copied in just before.
    leggiGruppiModelloProgOr(db, "SettimamaTipo", "NumeroEnte", m.intMaxEnti, m.aSettimanaTipo, [&](const Recordset& rs, SettimanaTipoRec& e) {
        e.NumeroEnte = intero16(rs, "NumeroEnte");
        e.Dati = Campo_Fisso(rs.bytes("Dati"), kLungSettimana);
        e.Presenza = presenza(rs);
    });
    leggiGruppiModelloProgOr(db, "Eccezioni", "NumeroEnte", m.intMaxEnti, m.aEccezioni, [&](const Recordset& rs, EccezioniRec& e) {
        e.NumeroEnte = intero16(rs, "NumeroEnte");
        e.Dati = Campo_Fisso(rs.bytes("Dati"), kLungEccezioni);
        e.Presenza = presenza(rs);
    });
    // Both calls need the final budget, and the decoding below needs both results.
    Calcola_ExpCom(m);
    Dimensiona_Comandi(m);
    const int n = m.intNumMaxComando, e = m.intExpCom;
    // Entities and temporary days are indexed from 1; element 0 of these arrays is not filled from
    // a table.
    for (int ente = 1; ente <= m.intNumEnti; ++ente)
        for (int t = 0; t < kNumTipologie; ++t) {
            const Recordset rs = riga(db, "OrariComandi", QStringLiteral("NumeroEnte = ? AND NumeroTipologia = ?"), {ente, t});
            m.aComandi[ente][t] = Decodifica_Comandi(rs.bytes("Dati"), 0, n, e);
        }
    for (int d = 1; d <= m.intNumMaxGiorni; ++d) {
        const Recordset rs = riga(db, "Temporanei", QStringLiteral("NumeroGiorno = ?"), {d});
        const QByteArray dati = rs.bytes("Dati");
        // A temporary day has two date bytes ahead of its schedule, hence the offset 2. A row too
        // short for that is taken as a free day with all its slots empty, not as an error.
        if (dati.size() >= 2 + m.Lunghezza_Schedule()) {
            m.aDateTemporanei[d] = Data_GiornoTemp(quint8(dati[0]), quint8(dati[1]));
            m.aTemporanei[d] = Decodifica_Comandi(dati, 2, n, e);
        } else {
            m.aDateTemporanei[d] = {kGiornoLibero, kGiornoLibero, kGiornoLibero};
            m.aTemporanei[d] = ComandiGiorno(n, vuoto());
        }
    }
}

// The normalised packed text of a schedule row: a stored text of another length is refilled with 255.
QByteArray normalizzato(const QByteArray& stored, int lunghezza)
{
    // The length depends on the budget, so a row stored under another budget no longer fits.
    // Filled with 255, it decodes as nothing but empty slots.
    return stored.size() == lunghezza ? stored : QByteArray(lunghezza, char(0xFF));
}

void scriviComandi(Database& db, const char* tabella, const QString& where, const QVariantList& p,
                   const ComandiGiorno& comandi, const ProgrammaOrario& m)
{
    Recordset rs = riga(db, tabella, where, p);
    // Packs over the stored bytes instead of into a new text, because Codifica_Comandi leaves part
    // of an empty slot as it finds it.
    QByteArray dati = normalizzato(rs.bytes("Dati"), m.Lunghezza_Schedule());
    if (!Codifica_Comandi(dati, 0, comandi, m.intNumMaxComando, m.intExpCom))
        Fallisci(errori::kValore, QStringLiteral("A command of %1 (%2) cannot be packed").arg(QLatin1String(tabella), QVariant(p).toStringList().join(", ")));
    rs.edit();
    rs.setField(QStringLiteral("Dati"), dati);
    rs.update();
}

void scrivi(Database& db, const ProgrammaOrario& m)
{
    {
        Recordset g = Righe(db, "GenPO");
        if (!g.eof()) {
            g.edit();
            // The two month numbers are written as 0 unless `intAbilOraL` is 1, which leggi reads
            // back as switched off.
            const auto set = [&](const char* c, const QVariant& v) { g.setField(QLatin1String(c), v); };
            set("NumTotEnti", m.intNumTotEnti);
            set("NumTotTecno", m.intNumTotTecno);
            set("NumTotRonde", m.intNumTotRonde);
            set("NumCA", m.intNumCA);
            set("MeseS", Nome_Fisso16(m.aMesiOra[0], kLungMese));
            set("MeseL", Nome_Fisso16(m.aMesiOra[1], kLungMese));
            set("NumMeseS", m.intAbilOraL == 1 ? m.aNumMeseOra[0] : 0);
            set("NumMeseL", m.intAbilOraL == 1 ? m.aNumMeseOra[1] : 0);
            set("SettimanaS", m.intSettimanaS);
            set("SettimanaL", m.intSettimanaL);
            set("Stato1", m.intAbilPasqua);
            set("NumMaxComando", m.intNumMaxComando);
            set("NumMaxGiorni", m.intNumMaxGiorni);
            g.update();
        }
    }
    {
        Recordset t = Righe(db, "Tipologia", QStringLiteral("NumTipologia IS NOT NULL"), {}, QStringLiteral("NumTipologia"));
        for (int k = 0; !t.eof(); t.moveNext(), ++k) {
            if (k >= kNumTipologie) Fallisci(errori::kValore, QStringLiteral("Tipologia holds more than five day types"));
            t.edit();
            t.setField(QStringLiteral("Tipologia"), Nome_Fisso16(m.aTipologie[k].Tipologia));
            t.update();
        }
    }
    const auto nome = [](Recordset& rs, const QString& n) { rs.setField(QStringLiteral("Nomina"), Nome_Fisso16(n)); };
    const auto settori = [&](Recordset& rs, const EnteRec& e) {
        nome(rs, e.Nomina);
        rs.setField(QStringLiteral("Settori"), e.Settori);
    };
    // Number and `Presenza` columns are not written for any of the group tables; names, sectors
    // and packed data are.
    scriviGruppi(db, "Ente", "Numero", m.intMaxEnti, m.aEnti, settori);
    scriviGruppi(db, "Ronda", "Numero", m.intMaxEnti, m.aRonde, settori);
    scriviGruppi(db, "Tecno", "Numero", m.intMaxEnti, m.aTecno, [&](Recordset& rs, const TecnoRec& e) {
        nome(rs, e.Nomina);
        rs.setField(QStringLiteral("Dati"), Campo_Fisso(e.Dati, kLungTecno));
    });
    scriviGruppi(db, "CoAccessi", "Numero", m.intMaxCA, m.aCoAccessi, [&](Recordset& rs, const CoAccessiRec& e) {
        nome(rs, e.Nomina);
        rs.setField(QStringLiteral("Dati"), Campo_Fisso(e.Dati, kLungCoAccessi));
    });
    scriviGruppi(db, "SettimamaTipo", "NumeroEnte", m.intMaxEnti, m.aSettimanaTipo, [&](Recordset& rs, const SettimanaTipoRec& e) {
        rs.setField(QStringLiteral("Dati"), Campo_Fisso(e.Dati, kLungSettimana));
    });
    scriviGruppi(db, "Eccezioni", "NumeroEnte", m.intMaxEnti, m.aEccezioni, [&](Recordset& rs, const EccezioniRec& e) {
        rs.setField(QStringLiteral("Dati"), Campo_Fisso(e.Dati, kLungEccezioni));
    });
    for (int ente = 1; ente <= m.intNumEnti; ++ente)
        for (int t = 0; t < kNumTipologie; ++t)
            scriviComandi(db, "OrariComandi", QStringLiteral("NumeroEnte = ? AND NumeroTipologia = ?"), {ente, t},
                          m.aComandi.at(ente).at(t), m);
    for (int d = 1; d <= m.intNumMaxGiorni; ++d) {
        Recordset rs = riga(db, "Temporanei", QStringLiteral("NumeroGiorno = ?"), {d});
        QByteArray dati = normalizzato(rs.bytes("Dati"), 2 + m.Lunghezza_Schedule());
        const DataTempRec& data = m.aDateTemporanei.at(d);
        // Freeing a day marks both date bytes and the first byte of each command, and leaves the
        // other bytes as stored. With `intExpCom` 4 the first two commands are marked at bytes 6
        // and 9.
        if (data.IndiceEnte == kGiornoLibero) {
            dati[0] = dati[1] = char(0xFF);
            for (int i = 0; i < m.intNumMaxComando; ++i) dati[2 + m.intExpCom + 3 * i] = char(0xFF);
        } else {
            const auto [b1, b2] = Byte_GiornoTemp(data);
            dati[0] = Car(b1);
            dati[1] = Car(b2);
            if (!Codifica_Comandi(dati, 2, m.aTemporanei.at(d), m.intNumMaxComando, m.intExpCom))
                Fallisci(errori::kValore, QStringLiteral("A command of temporary day %1 cannot be packed").arg(d));
        }
        rs.edit();
        rs.setField(QStringLiteral("Dati"), dati);
        rs.update();
    }
}

}  // namespace

int Max_Gruppi(const QString& modello)
{
    // An unknown model gets 0, so leggi refuses any stored entity count above 0 for it.
    return modello == QLatin1String("Dorvmini") ? 12 : modello == QLatin1String("Dorvmaxim") ? 24 : 0;
}

int Max_CoAccessi(const QString& modello)
{
    return modello == QLatin1String("Dorvmini") ? 8 : modello == QLatin1String("Dorvmaxim") ? 32 : 0;
}

std::optional<LimitiProgOr> Calcola_Limiti(const QString& modello, int n, LimitiProgOr l)
{
    // Guards the division by `n` below.
    if (n <= 0) return std::nullopt;
    int b = 0, d = 0;
    // For another model `b` stays 0 and the limits passed in are kept, apart from the cap at the
    // end.
    if (modello == QLatin1String("Dorvmini")) b = 3180, d = 1375;
    else if (modello == QLatin1String("Dorvmaxim")) b = 6360, d = 2750;
    if (b > 0) {
        // The largest c with 5n(1 + 13c/4) <= B, in whole numbers: a floating evaluation gives 15 for 16.
        const int c = 4 * (b - 5 * n) / (65 * n);
        l.intNumMaxComando = c;
        // For "Dorvmini" with 12 entities `c` is 4 * 3120 / 780 = 16, and the days are 1375 / 55 =
        // 25.
        l.intNumMaxGiorni = d / (3 * c + 7);
    }
    // Applied after the days are worked out, so those follow from the uncapped number of commands.
    l.intNumMaxComando = std::min(l.intNumMaxComando, kMaxComandi);
    return l;
}

// Changes the two limits and nothing else, and leaves the model alone when it returns false.
// Calcola_ExpCom and Dimensiona_Comandi must follow before schedules are touched.
bool Calcola_Limiti(ProgrammaOrario& m, int n)
{
    const auto l = Calcola_Limiti(m.strTipoCentrale, n, {m.intNumMaxComando, m.intNumMaxGiorni});
    if (!l) return false;
    m.intNumMaxComando = qint16(l->intNumMaxComando);
    m.intNumMaxGiorni = qint16(l->intNumMaxGiorni);
    return true;
}

// One attribute byte serves four commands, rounded up: 16 commands need 4 bytes, 17 need 5.
void Calcola_ExpCom(ProgrammaOrario& m) { m.intExpCom = qint16((m.intNumMaxComando + 3) / 4); }

// Discards whatever the arrays held. The extra element in the entity and day arrays is what lets
// them be indexed from 1.
void Dimensiona_Comandi(ProgrammaOrario& m)
{
    const int n = std::max<int>(0, m.intNumMaxComando);
    m.aComandi.assign(std::max<int>(0, m.intNumEnti) + 1, {});
    for (auto& e : m.aComandi)
        for (auto& t : e) t.assign(n, ComandoRec{});
    m.aGiornoCorrente.assign(n, ComandoRec{});
    const int g = std::max<int>(0, m.intNumMaxGiorni) + 1;
    m.aTemporanei.assign(g, ComandiGiorno(n, ComandoRec{}));
    m.aDateTemporanei.assign(g, DataTempRec{});
}

// Fills the arrays at their present size, so Dimensiona_Comandi has to run first or slots added
// later would miss the empty mark.
void Inizializza_Gruppi(ProgrammaOrario& m)
{
    const QString blank(kLungNome, QLatin1Char(' '));
    QByteArray tecno, acc(kSlotGruppo, char(0x80)), ecc;
    // The length is given explicitly because the second byte is zero and would end a plain C
    // string. These fillers are the free marks that the Leggi functions below test for.
    for (int i = 0; i < kSlotGruppo; ++i) tecno += QByteArray("\x80\x00", 2);
    for (int i = 0; i < kSlotEccezioni; ++i) ecc += QByteArray("\x40\x00", 2);
    for (int i = 0; i < m.intMaxEnti && i < 25; ++i) {
        m.aEnti[i].Nomina = m.aRonde[i].Nomina = blank;
        m.aEnti[i].Settori = m.aRonde[i].Settori = 0;
        m.aTecno[i].Nomina = blank;
        m.aTecno[i].Dati = Campo_Fisso(tecno, kLungTecno);
        m.aEccezioni[i].Nomina = blank;
        m.aEccezioni[i].Dati = ecc;
        m.aSettimanaTipo[i].Nomina = blank;
        // Read through Tipologia_Settimana, this gives days 0 to 4 day type 0, day 5 type 1 and
        // day 6 type 2.
        m.aSettimanaTipo[i].Dati = Campo_Fisso(QByteArray("\x00\x00\x01\x20", 4), kLungSettimana);
    }
    for (int i = 0; i < m.intMaxCA && i < 33; ++i) {
        m.aCoAccessi[i].Nomina = blank;
        m.aCoAccessi[i].Dati = Campo_Fisso(acc, kLungCoAccessi);
    }
    for (auto& e : m.aComandi)
        for (auto& t : e) std::fill(t.begin(), t.end(), vuoto());
    // Starts at 1, as element 0 stands for no day.
    for (std::size_t d = 1; d < m.aTemporanei.size(); ++d) {
        std::fill(m.aTemporanei[d].begin(), m.aTemporanei[d].end(), vuoto());
        m.aDateTemporanei[d] = {kGiornoLibero, kGiornoLibero, kGiornoLibero};
    }
    std::fill(m.aGiornoCorrente.begin(), m.aGiornoCorrente.end(), vuoto());
}

bool Imposta_NumEnti(ProgrammaOrario& m)
{
    if (m.intNumEnti < 1 || m.intNumEnti > m.intMaxEnti) return false;
    // Works on a copy, so a refusal leaves the caller's programme untouched. On success the names,
    // group data and all commands are back to their initial state, because a new count changes the
    // size of every schedule.
    ProgrammaOrario nuovo = m;
    nuovo.intNumTotEnti = nuovo.intNumEnti;
    if (!Calcola_Limiti(nuovo, nuovo.intNumEnti)) return false;
    Calcola_ExpCom(nuovo);
    Dimensiona_Comandi(nuovo);
    Inizializza_Gruppi(nuovo);
    m = std::move(nuovo);
    return true;
}

QByteArray Campo_Fisso(const QByteArray& b, int n)
{
    // Longer data is cut and shorter data is filled with blanks, byte 0x20 and not zero.
    QByteArray out = b.left(n);
    out.append(n - out.size(), ' ');
    return out;
}

QString Nome_Fisso16(const QString& s, int n) { return s.left(n).leftJustified(n, QLatin1Char(' ')); }

// The strict reading, up to 23.59. Codifica_Comandi uses the wider limits that the packed bits can
// hold.
std::optional<std::pair<int, int>> Ora_Comando(const QString& testo) { return ora(testo, 23, 59); }

QString Testo_Ora(int ore, int minuti)
{
    return QStringLiteral("%1.%2").arg(ore, 2, 10, QLatin1Char('0')).arg(minuti, 2, 10, QLatin1Char('0'));
}

// The inverse of Codifica_Comandi. `inizio` skips what precedes the schedule: 0 for entity
// schedules, 2 for temporary days.
ComandiGiorno Decodifica_Comandi(const QByteArray& dati, int inizio, int n, int e)
{
    ComandiGiorno out(std::max(0, n), vuoto());
    // Data too short for `n` commands gives all slots empty and no error, so a caller that has to
    // tell the difference must check the length itself.
    if (dati.size() < inizio + e + 3 * n) return out;
    const auto at = [&](int i) { return int(quint8(dati[i])); };
    for (int i = 0; i < n; ++i) {
        const int p = inizio + e + 3 * i;
        const int a = at(p);
        // 255 in the first byte alone marks the slot as empty; its other two bytes and its
        // attribute are ignored.
        if (a == 0xFF) continue;
        const int b = at(p + 1);
        ComandoRec& c = out[i];
        // The type is split over two bytes, three bits above the hour and two above the minutes.
        // Bytes 71 and 158 give type 2 * 4 + 2 = 10 at 07.30.
        c.Tipo = qint16(((a >> 5) & 7) * 4 + ((b >> 6) & 3));
        c.Param = qint16(at(p + 2));
        // The bit fields reach 31 and 63, so the text may be no real time of day; Errore_Comandi
        // is the function that looks for that.
        c.Ora = Testo_Ora(a & 31, b & 63);
        // Four attributes share a byte, the first in the top bits: the command at index 5 is in
        // byte 1, shifted by 4.
        c.Attributo = qint16((at(inizio + i / 4) >> (6 - 2 * (i % 4))) & 3);
    }
    return out;
}

// Returns an empty text when all is in order. `slot` may be null; it is set only when an error is
// found, and it counts from 1.
QString Errore_Comandi(const QByteArray& dati, int inizio, int n, int e, int* slot)
{
    const ComandiGiorno comandi = Decodifica_Comandi(dati, inizio, n, e);
    for (size_t i = 0; i < comandi.size(); ++i)
        if (comandi[i].Tipo != kComandoVuoto && !Ora_Comando(comandi[i].Ora)) {
            if (slot) *slot = int(i) + 1;
            return QStringLiteral("Command %1 is at %2, no time of day").arg(i + 1).arg(comandi[i].Ora);
        }
    return {};
}

bool Codifica_Comandi(QByteArray& dati, int inizio, const ComandiGiorno& comandi, int n, int e)
{
    // The buffer must already have its full size, since it is not enlarged here.
    if (dati.size() < inizio + e + 3 * n || int(comandi.size()) < n) return false;
    // All commands are packed into a copy, so a refused one leaves the caller's data as it was.
    QByteArray out = dati;
    for (int i = 0; i < n; ++i) {
        const ComandoRec& c = comandi[i];
        const int p = inizio + e + 3 * i;
        if (c.Tipo == kComandoVuoto) {
            out[p] = char(0xFF);
            continue;
        }
        // A time as the panel sent it goes back as stored: the download refuses it, naming the slot.
        const auto hm = ora(c.Ora, 31, 63);
        if (!hm || c.Tipo < 0 || c.Tipo > 31 || c.Param < 0 || c.Param > 255 || c.Attributo < 0 || c.Attributo > 3)
            return false;
        // Type 10 at 07.30 becomes 2 * 32 + 7 = 71 and 2 * 64 + 30 = 158, the values the decoder
        // takes apart.
        out[p] = Car((c.Tipo / 4) * 32 | hm->first);
        out[p + 1] = Car((c.Tipo & 3) * 64 | hm->second);
        out[p + 2] = Car(c.Param);
        const int shift = 6 - 2 * (i % 4);
        const int a = inizio + i / 4;
        // Clears just this slot's two bits before setting them, so the other three attributes in
        // the byte survive.
        out[a] = Car((quint8(out[a]) & ~(3 << shift)) | (c.Attributo << shift));
    }
    dati = out;
    return true;
}

// The day needs five bits: the highest goes into the top of the first byte, beside the entity, the
// rest above the month. Day 25, month 12, entity 3 gives 128 + 3 = 131 and 9 * 16 + 12 = 156.
std::pair<int, int> Byte_GiornoTemp(const DataTempRec& d)
{
    if (d.IndiceEnte == kGiornoLibero) return {0xFF, 0xFF};
    return {(d.Giorno >= 16 ? 128 : 0) + (d.IndiceEnte & 31), (d.Giorno % 16) * 16 + (d.Mese & 15)};
}

DataTempRec Data_GiornoTemp(int b1, int b2)
{
    // The first byte alone decides that the day is free.
    if (b1 == 0xFF) return {kGiornoLibero, kGiornoLibero, kGiornoLibero};
    return {qint16((b1 & 128 ? 16 : 0) + (b2 & 240) / 16), qint16(b2 & 15), qint16(b1 & 31)};
}

// Two days share a byte, the even one in the high half. A day outside 0 to 6 and data that is too
// short both read as type 0.
int Tipologia_Settimana(const QByteArray& dati, int giorno)
{
    if (giorno < 0 || giorno > 6 || dati.size() <= giorno / 2) return 0;
    const int b = quint8(dati[giorno / 2]);
    return giorno % 2 == 0 ? (b >> 4) & 7 : b & 7;
}

void Imposta_TipologiaSettimana(QByteArray& dati, int giorno, int tipologia)
{
    if (giorno < 0 || giorno > 6) return;
    // Makes sure that byte `k`, at most 3, exists before it is read.
    if (dati.size() < 4) dati = Campo_Fisso(dati, kLungSettimana);
    const int k = giorno / 2;
    int b = quint8(dati[k]);
    // Replaces one half of the byte and keeps the other, which belongs to the neighbouring day.
    b = giorno % 2 == 0 ? (b & 0x0F) | ((tipologia & 7) << 4) : (b & 0xF0) | (tipologia & 7);
    // Seven days leave the low half of the fourth byte without an owner, so it is kept at 0.
    if (k == 3) b &= 0xF0;
    dati[k] = Car(b);
}

Eccezione Leggi_Eccezione(const QByteArray& dati, int slot)
{
    if (slot < 0 || slot >= kSlotEccezioni || dati.size() < 2 * slot + 2) return {};
    const int b1 = quint8(dati[2 * slot]), b2 = quint8(dati[2 * slot + 1]);
    // The free mark is this exact byte value; a slot outside the range or beyond the data gives
    // the same default record.
    if (b1 == 64) return {};
    // Bytes 57 and 196 read as kind 1, day 25, month 12 and day type 4.
    return {false, (b1 >> 5) & 3, b1 & 31, b2 >> 4, b2 & 15};
}

QString Errore_Eccezioni(const QByteArray& dati, int* slot)
{
    for (int s = 0; s < kSlotEccezioni; ++s)
        if (Leggi_Eccezione(dati, s).tipo == 3) {
            if (slot) *slot = s + 1;
            return QStringLiteral("Exception slot %1 holds %2, no kind of day").arg(s + 1).arg(QString::fromLatin1(dati.mid(2 * s, 2).toHex()));
        }
    return {};
}

// Values are masked to their bit fields and not refused, so the caller must pass them in range: a
// kind of 4 would be stored as 0.
void Scrivi_Eccezione(QByteArray& dati, int slot, const Eccezione& e)
{
    if (slot < 0 || slot >= kSlotEccezioni) return;
    if (dati.size() < kLungEccezioni) dati = Campo_Fisso(dati, kLungEccezioni);
    dati[2 * slot] = e.libera ? char(64) : Car(((e.tipo & 3) << 5) | (e.giorno & 31));
    dati[2 * slot + 1] = e.libera ? char(0) : Car(((e.mese & 15) << 4) | (e.tipologia & 15));
}

UscitaTecno Leggi_UscitaTecno(const QByteArray& dati, int slot)
{
    if (slot < 0 || slot >= kSlotGruppo || dati.size() < 2 * slot + 2) return {};
    const int b1 = quint8(dati[2 * slot]), b2 = quint8(dati[2 * slot + 1]);
    // The top bit marks a free output, whatever the other bits hold.
    if (b1 & 128) return {};
    return {false, b1 & 3, b2 >> 4, b2 & 15};
}

// Pads short data to its full length first, so any valid slot can be written even into an empty
// text.
void Scrivi_UscitaTecno(QByteArray& dati, int slot, const UscitaTecno& u)
{
    if (slot < 0 || slot >= kSlotGruppo) return;
    if (dati.size() < kLungTecno) dati = Campo_Fisso(dati, kLungTecno);
    dati[2 * slot] = u.libera ? char(0x80) : Car(u.linea & 3);
    dati[2 * slot + 1] = u.libera ? char(0) : Car(((u.nodo & 15) << 4) | (u.uscita & 15));
}

LettoreAccesso Leggi_LettoreAccesso(const QByteArray& dati, int slot)
{
    if (slot < 0 || slot >= kSlotGruppo || dati.size() <= slot) return {};
    const int b = quint8(dati[slot]);
    if (b & 128) return {};
    return {false, (b >> 4) & 3, b & 15};
}

void Scrivi_LettoreAccesso(QByteArray& dati, int slot, const LettoreAccesso& l)
{
    if (slot < 0 || slot >= kSlotGruppo) return;
    if (dati.size() < kLungCoAccessi) dati = Campo_Fisso(dati, kLungCoAccessi);
    dati[slot] = l.libero ? char(0x80) : Car(((l.linea & 3) << 4) | (l.nodo & 15));
}

std::optional<ProgrammaOrario> Leggi_ProgOr(const QString& codice, const QString& modello)
{
    ProgrammaOrario m;
    m.strTipoCentrale = modello;
    // Set before leggi runs, which checks the entity count and bounds the group tables with these
    // limits.
    m.intMaxEnti = qint16(Max_Gruppi(modello));
    m.intMaxCA = qint16(Max_CoAccessi(modello));
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        leggi(db, m);
        return m;
    } catch (const std::exception& e) {
        // A failure anywhere in the load drops the partly filled programme; callers get a complete
        // one or nothing.
        Scrivi_LogErrore(QStringLiteral("FrmProgOr.Db_Generale"), e);
        return std::nullopt;
    }
}

bool Db_Generale(ProgrammaOrario& m, const QString& codice, const QString& modello)
{
    if (auto letto = Leggi_ProgOr(codice, modello)) {
        m = std::move(*letto);
        return true;
    }
    // After a failed load the caller's programme is replaced by an empty one for the model instead
    // of keeping its old contents. This local hides the function of the same name.
    ProgrammaOrario vuoto;
    vuoto.strTipoCentrale = modello;
    vuoto.intMaxEnti = qint16(Max_Gruppi(modello));
    vuoto.intMaxCA = qint16(Max_CoAccessi(modello));
    Dimensiona_Comandi(vuoto);
    m = std::move(vuoto);
    return false;
}

bool DB_GiornoCorrente(ProgrammaOrario& m, const QString& codice, int ente)
{
    // Emptied first, so a failed read leaves no commands of the entity shown before. The budget
    // and `intExpCom` must already be loaded, as they set the size and the decoding.
    m.aGiornoCorrente.assign(std::max<int>(0, m.intNumMaxComando), vuoto());
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        const Recordset rs = riga(db, "GiornoCorrente", QStringLiteral("NumeroEnte = ?"), {ente});
        m.aGiornoCorrente = Decodifica_Comandi(rs.bytes("Dati"), 0, m.intNumMaxComando, m.intExpCom);
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmProgOr.DB_GiornoCorrente"), e);
        return false;
    }
}

bool Salva_ProgOr(const ProgrammaOrario& m, const ImpiantoScelto& impianto, int tab, int enteSel)
{
    try {
        {
            // The inner block ends the transaction and closes the database before the operation is
            // recorded below.
            Database db(Percorso_Impianto(impianto.strCodiceImp), OpenMode::Existing);
            Transaction tr(db);
            // Tab 6 saves the current day of the selected entity alone; any other tab saves the
            // whole programme, which does not include the current day.
            if (tab == 6) {
                if (enteSel < 1) Fallisci(errori::kValore, QStringLiteral("No entity's current day is shown"));
                scriviComandi(db, "GiornoCorrente", QStringLiteral("NumeroEnte = ?"), {enteSel}, m.aGiornoCorrente, m);
            } else {
                scrivi(db, m);
            }
            tr.commit();
        }
        // Reached only after the commit, so a failed save records no operation.
        MemOperazione_Impianto(74, kOggettoProgOr, impianto.strIdCliente, impianto.strCodiceImpLog);
        return true;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("FrmProgOr.CmdSalva_Click"), e);
        return false;
    }
}
