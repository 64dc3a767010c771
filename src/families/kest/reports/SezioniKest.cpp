// The Kest central-unit sections and the Kest receiver protocol.

#include "families/kest/reports/SezioniKest.h"

#include "reports/RigheStampa.h"
#include "shell/Vocabolario.h"

namespace stampe {

using namespace righe;

namespace {

// The output types of the relay and of the three outputs "TC1", "TC2", "TCS" (code 1 differs).
std::optional<QString> Testo_TipoUscitaKest(const QVariant& prog, int uno, bool sette)
{
    std::optional<QString> t = Scelta(Bits(prog, 7), {{1, D(uno)}, {2, D(356)}, {3, D(354)}, {4, D(355)},
                                                      {5, D(302)}, {6, D(357)}});
    if (!t && sette && Bits(prog, 7) == 7) t = D(445);
    return t;
}

// The output rows of the panel by their code, in the order given: a code the table lacks prints nothing, and
// the table's own row order plays no part.
void Per_Sigla(Database& db, std::initializer_list<const char*> sigle,
               const std::function<void(const QString& sigla, const QVariant& prog)>& riga, Documento& doc)
{
    for (const char* sigla : sigle) {
        Recordset u = db.openRecordset(QStringLiteral("SELECT Prog FROM Uscite WHERE Sigla = ? ORDER BY IdRiga LIMIT 1"),
                                       {QLatin1String(sigla)});
        if (u.eof()) continue;
        const Record record(doc);  // an output and its lines stay on one page
        riga(QLatin1String(sigla), Campo(u, QStringLiteral("Prog")));
    }
}

}  // namespace

void StampaZone(Documento& doc, Database& db)
{
    Sezione(doc, "StampaZone", [&] {
        // The chime and light marks share a column ("X-X"): one heading over both, its words joined as the
        // attribute words of every report are, with the room the two words take before the sector's.
        doc.text(T(267));
        Al(doc, 18, T(268));
        Al(doc, 34, T(269));
        Al(doc, 51, T(270) + QLatin1Char('/') + T(247));
        Al(doc, 68, T(271));  // over the sector's own column
        doc.endLine();
        doc.endLine();
        for (Recordset z = Tabella(db, QStringLiteral("Zone")); !z.eof(); z.moveNext()) {
            doc.tab(6);
            Valore(doc, Campo(z, QStringLiteral("Zona")));
            Al(doc, 19, Falso(Campo(z, QStringLiteral("NC_NO"))) ? T(522) : T(523));
            Al(doc, 30, Testo_ZonaKest(qint16(Numero(Campo(z, QStringLiteral("TipoIngresso")), "TipoIngresso"))));
            Al(doc, 54, NonZero(Campo(z, QStringLiteral("Gong"))) ? QStringLiteral("X") : QStringLiteral(" "));
            Al(doc, 56, QStringLiteral("-"));
            Al(doc, 58, NonZero(Campo(z, QStringLiteral("LuceCortesia"))) ? QStringLiteral("X") : QStringLiteral(" "));
            Al(doc, 68, Zero(Campo(z, QStringLiteral("Settore"))) ? QStringLiteral("1") : QStringLiteral("2"));
            doc.endLine();
        }
        doc.endLine();
        Recordset c = Prima_Riga(db, QStringLiteral("Centrale"));
        Etichetta(doc, T(287), 23);
        doc.tab(25);
        Valore(doc, Campo(c, QStringLiteral("Ritardo")));
        doc.endLine();
        for (const char* colonna : {"AND1", "AND2"}) {
            Etichetta(doc, T(272) + QLatin1Char(colonna[3]), 23);
            doc.tab(25);
            if (const auto v = Intero(Campo(c, QLatin1String(colonna)))) {
                doc.number(double((*v & 240) / 16));
                doc.text(QStringLiteral("-"));
                doc.number(double(*v & 15));
            }
            doc.endLine();
        }
    });
}

void StampaOutCentrale(Documento& doc, Database& db)
{
    Sezione(doc, "StampaOutCentrale", [&] {
        Per_Sigla(db, {"SI", "SE", "RELE", "TC1", "TC2", "TCS"}, [&](const QString& s, const QVariant& prog) {
            if (s == QLatin1String("SI") || s == QLatin1String("SE")) {
                const bool si = s == QLatin1String("SI");
                const QString a = T(si ? 276 : 280), b = T(si ? 277 : 292), c = T(si ? 278 : 281), d = T(293);
                Etichetta(doc, T(si ? 275 : 279), 32);
                Fine(doc, 33, Scelta(Intero(prog), {{0, a + ' ' + c}, {1, b + ' ' + c}, {2, a + ' ' + d}, {3, b + ' ' + d}}));
            } else if (s == QLatin1String("RELE")) {
                Etichetta(doc, T(282), 32);
                Fine(doc, 33, Testo_TipoUscitaKest(prog, 126, false));
                Etichetta(doc, T(287), 32);
                Fine(doc, 33, Scelta(Bits(prog, 224), {{0, "0"}, {32, "30"}, {64, "60"}, {96, "90"}}));
                Etichetta(doc, T(452), 32);
                if (Bits(prog, 8).value_or(0)) Al(doc, 33, QStringLiteral("X"));
                doc.endLine();
                Etichetta(doc, T(289), 32);
                if (Bits(prog, 16).value_or(0)) Al(doc, 33, QStringLiteral("X"));
                doc.endLine();
            } else if (s == QLatin1String("TC1") || s == QLatin1String("TC2") || s == QLatin1String("TCS")) {
                const int n = s == QLatin1String("TC1") ? 0 : s == QLatin1String("TC2") ? 1 : 2;
                Etichetta(doc, T(283 + n), 32);
                Fine(doc, 33, Testo_TipoUscitaKest(prog, n == 0 ? 434 : n == 1 ? 443 : 444, true));
            }
        }, doc);
        Recordset c = Prima_Riga(db, QStringLiteral("Centrale"));
        Etichetta(doc, T(286), 32);
        const auto tempo = Intero(Campo(c, QStringLiteral("TempoDiAlla")));
        std::optional<QString> testo;
        if (tempo == 3) testo = QStringLiteral("30 ") + T(290);
        else if (tempo && *tempo >= 6 && *tempo <= 48 && *tempo % 6 == 0) testo = QString::number(*tempo / 6) + QStringLiteral(" ") + T(291);
        else if (tempo == 56) testo = QStringLiteral("9 ") + T(291);
        Fine(doc, 33, testo);
    });
}

void StampaOutExp(Documento& doc, Database& db)
{
    Sezione(doc, "StampaOutExp", [&] {
        Per_Sigla(db, {"US1", "US2", "RELEA", "RELEB"}, [&](const QString& s, const QVariant& valore) {
            const auto prog = Intero(valore);
            const auto due = [&](int a, int b) {
                Al(doc, 33, T(a));
                doc.endLine();
                Al(doc, 33, T(b));
                doc.endLine();
            };
            const auto uno = [&](int id) {
                Al(doc, 33, D(id));
                doc.endLine();
            };
            if (s == QLatin1String("US1") || s == QLatin1String("US2")) {
                const bool primo = s == QLatin1String("US1");
                Etichetta(doc, T(primo ? 295 : 298), 32);
                uno(prog == 0 ? (primo ? 297 : 300) : (primo ? 296 : 299));
            } else if (s == QLatin1String("RELEA")) {
                Etichetta(doc, T(301), 32);
                if (prog == 0) due(302, 303);
                else if (prog == 1) due(305, 306);
                else if (prog == 2) due(302, 304);
                else if (prog == 3) due(305, 307);
                else doc.endLine();
            } else if (s == QLatin1String("RELEB")) {
                Etichetta(doc, T(308), 32);
                if (prog == 0) uno(309);
                else if (prog == 1) due(305, 306);
                else if (prog == 3) due(305, 307);
                else doc.endLine();
            }
        }, doc);
    });
}

void StampaBuzzer(Documento& doc, Database& db)
{
    Sezione(doc, "StampaBuzzer", [&] {
        Recordset c = Prima_Riga(db, QStringLiteral("Centrale"));
        // Each setting after its label, as the output sections print theirs: the option texts ("Entry beep")
        // read as labels of their own when they stand alone under a heading.
        const auto buzzer = Intero(Campo(c, QStringLiteral("Buzzer")));
        const Record record(doc);  // the buzzer's two lines stay on one page
        Etichetta(doc, T(311), 32);
        if (buzzer && *buzzer >= 0 && *buzzer <= 3) {
            Al(doc, 33, D(*buzzer & 2 ? 313 : 312));
            doc.endLine();
            Al(doc, 33, D(*buzzer & 1 ? 315 : 314));
        }
        doc.endLine();
        Etichetta(doc, T(316), 32);
        Fine(doc, 33, D(Zero(Campo(c, QStringLiteral("Masking"))) ? 318 : 317));
    });
}

void StampaInseritori(Documento& doc, Database& db)
{
    Sezione(doc, "StampaInseritori", [&] {
        Al(doc, 3, T(439));
        Al(doc, 20, T(269));
        doc.endLine();
        doc.endLine();
        int n = 0;
        for (Recordset r = Tabella(db, QStringLiteral("Inseritori")); !r.eof(); r.moveNext(), ++n) {
            // The inserter as the programming window captions it ("Inserter 0" to "Inserter 3").
            Al(doc, 3, T(439) + QLatin1Char(' ') + QString::number(n));
            Fine(doc, 19, Scelta(Intero(Campo(r, QStringLiteral("Tipo"))), {{6, Testo_ImpiantoIntero()}, {7, D(321)}, {8, D(322)}}));
        }
    });
}

void StampaProto(Documento& doc, Database& db)
{
    Sezione(doc, "StampaProto", [&] {
        Recordset m = Tabella(db, QStringLiteral("Modem"));
        Intestazione_Canali(doc);
        for (int i = 1; i <= 8; ++i) {
            const auto v = Intero(Campo(m, QStringLiteral("Priorita%1").arg(i, 2, 10, QLatin1Char('0'))));
            if (v && *v >= 1 && *v <= 8) Riga_Canale(doc, i, D(351 + int(*v)));
        }
        doc.endLine();
        doc.text(T(377) + QStringLiteral(": "));
        Valore(doc, Campo(m, QStringLiteral("TTFVers")));
        doc.endLine();
        static const char* const kProtocolli[] = {nullptr, "ADF", "S1400", "C200B", "SRIE", "STEL", "SRTC", "TARVIK"};
        const int proto = int(Bits(Campo(m, QStringLiteral("Proto")), 7).value_or(0));
        doc.text(T(378) + QStringLiteral(": "));
        if (kProtocolli[proto]) {
            doc.text(QLatin1String(kProtocolli[proto]));
            doc.endLine();
        }
        doc.endLine();
        const auto codici = [&](const QString& colonna, std::initializer_list<int> testi) {
            Al(doc, 5, T(381));
            doc.endLine();
            int k = 1;
            for (int id : testi) {
                Valore(doc, Campo(m, colonna + QString::number(k++)));
                Al(doc, 6, QStringLiteral("-") + D(id));
                doc.endLine();
            }
        };
        if (proto == 3) codici(QStringLiteral("Cesa"), {353, 352, 354, 355, 356, 357, 358, 359, 362, 363});
        if (proto == 6) codici(QStringLiteral("SurCesa"), {353, 352, 354, 355, 356, 357, 358, 359});
        if (proto != 7) return;
        Al(doc, 5, T(381));
        doc.endLine();
        for (int k = 0; k < 16; ++k) {
            doc.text(QStringLiteral("%1%2").arg(k % 8 + 1).arg(k < 8 ? 'A' : 'B'));
            Al(doc, 5, QStringLiteral("-"));
            doc.tab(10);
            if (const auto c = Intero(Campo(m, QStringLiteral("CodAll%1").arg(k)))) doc.text(QString::number(*c, 16).toUpper());
            doc.endLine();
        }
        for (const auto& [id, colonna] : {std::pair{361, "IDCentro"}, std::pair{360, "IDPeriferico"}}) {
            const QString etichetta = T(id);
            doc.text(etichetta);
            Al(doc, int(etichetta.size()) + 3, QStringLiteral("="));
            const QVariant v = Campo(m, QLatin1String(colonna));
            const auto n = Intero(v);
            doc.text(n ? QStringLiteral("%1").arg(*n, 4, 10, QLatin1Char('0')) : Testo(v));
            doc.endLine();
        }
    });
}

void Sezione_ReportKest(Documento& doc, int titolo, const ImpiantoScelto& impianto)
{
    using Corpo = void (*)(Documento&, Database&);
    struct Voce {
        int titolo;
        const char* nome;
        Corpo corpo;
    };
    static const Voce kVoci[] = {
        {186, "StampaZone", StampaZone},   {187, "StampaOutCentrale", StampaOutCentrale},
        {188, "StampaOutExp", StampaOutExp}, {189, "StampaBuzzer", StampaBuzzer},
        {190, "StampaInseritori", StampaInseritori}, {191, "StampaKey", StampaKey},
        {192, "StampaModem", StampaModemKest}, {193, "StampaTel", StampaTel},
        {195, "StampaVocale", StampaVocale}, {196, "StampaTest", StampaTest},
        {197, "StampaProto", StampaProto}};
    if (titolo == 381) {
        Con_Anagrafica(doc, QStringLiteral("StampaCod"), [&](Database& db) { StampaCod(doc, db, impianto); });
        return;
    }
    for (const Voce& v : kVoci)
        if (v.titolo == titolo) {
            Con_Impianto(doc, impianto, QLatin1String(v.nome), [&](Database& db) { v.corpo(doc, db); });
            return;
        }
}

}  // namespace stampe
