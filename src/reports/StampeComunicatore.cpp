// The communicator sections every family but the wireless one prints: telephone numbers, voice dialler and
// test calls; and the dialler section of Kest and Dorvo.

#include "reports/RigheStampa.h"
#include "storage/StatoArchivi.h"

namespace stampe {

using namespace righe;

namespace {

// The event classes of a number, in flag order, with their texts.
struct Classe {
    const char* colonna;
    int testo;
};
constexpr Classe kClassi[] = {{"Manomissione", 352}, {"Furto", 353},        {"Incendio", 354}, {"Tecnologico", 355},
                              {"Panico", 356},       {"Telesoccorso", 357}, {"On_Off", 358},   {"Guasto", 359}};

// Hours of the Lirnu/Tuvio test-call interval codes 1 to 9.
constexpr int kOreIntervalloLirnu[] = {1, 2, 4, 8, 12, 24, 48, 72, 168};
constexpr int kTestoEventiSegnalati = 815;  // the heading of the event classes a number reports

// `perCodici`: the numbers' protocol, the telesurveillance class and the test call and its interval as
// codes (Lirnu, Tuvio).
void Numeri(Documento& doc, Database& db, bool perCodici)
{
    Sezione(doc, "StampaTel", [&] {
        int k = 0;
        for (Recordset n = Tabella(db, QStringLiteral("NumTel")); !n.eof(); n.moveNext(), ++k) {
            const Record record(doc);
            const QVariant numero = Campo(n, QStringLiteral("Numero"));
            if (!numero.isNull() && numero.toString() == QLatin1String("FF")) continue;
            Etichetta(doc, T(339 + k), 32);
            doc.tab(33);
            Valore(doc, numero);
            doc.endLine();
            Etichetta(doc, T(346), 32);
            const auto protocollo = Intero(Campo(n, QStringLiteral("Protocollo")));
            const std::optional<QString> tipo =
                perCodici ? Scelta(protocollo, {{0, D(195)}, {1, D(349)}, {2, D(350)}})
                        : Scelta(protocollo, {{1, D(195)}, {2, D(349)}, {3, D(350)}});
            if (tipo) Al(doc, 33, *tipo);
            doc.endLine();
            Etichetta(doc, T(kTestoEventiSegnalati), 32);  // the event classes it reports (567 names sectors)
            doc.tab(33);
            int conto = 0, indice = 0;
            for (const Classe& c : kClassi) {
                const bool telesoccorso = QLatin1String(c.colonna) == QLatin1String("Telesoccorso");
                if (telesoccorso && perCodici) continue;
                const int posto = indice++;
                if (!NonZero(Campo(n, QLatin1String(c.colonna)))) continue;
                const QString voce = T(c.testo) + QLatin1Char('-');
                conto += int(D(c.testo).size()) + 1;
                if (posto < 3 || conto < 45) {
                    doc.text(voce);
                } else {
                    doc.endLine();
                    Al(doc, 33, voce);
                    conto = 0;
                }
            }
            doc.endLine();
        }
    });
}

}  // namespace

void StampaTel(Documento& doc, Database& db) { Numeri(doc, db, false); }
void StampaTelLirnu(Documento& doc, Database& db) { Numeri(doc, db, true); }

void StampaVocale(Documento& doc, Database& db)
{
    Sezione(doc, "StampaVocale", [&] {
        Recordset m = Tabella(db, QStringLiteral("Modem"));
        Etichetta(doc, T(364), 31);
        if (Bits(Campo(m, QStringLiteral("Abil")), 64) == 0) {
            Fine(doc, 32, D(318));
        } else {
            Fine(doc, 32, D(317));
            Etichetta(doc, T(367), 31);
            doc.tab(32);
            if (const auto v = Bits(Campo(m, QStringLiteral("Numvoc")), 15)) doc.number(double(*v));
            doc.endLine();
        }
        Etichetta(doc, T(365), 31);
        if (Falso(Campo(m, QStringLiteral("AbiRisp")))) {
            Fine(doc, 32, D(318));
            Etichetta(doc, T(366), 31);
            doc.tab(32);
            if (const auto v = Bits(Campo(m, QStringLiteral("NRisp")), 7)) doc.number(double(*v));
            doc.endLine();
        } else {
            Fine(doc, 32, D(317));
        }
    });
}

void StampaVocaleLirnu(Documento& doc, Database& db)
{
    Sezione(doc, "StampaVocaleLirnu", [&] {
        Recordset m = Tabella(db, QStringLiteral("Modem"));
        for (const auto& [etichetta, bit] : {std::pair{365, 4}, std::pair{762, 8}}) {
            Etichetta(doc, T(etichetta), 25);
            doc.text(D(Bits(Campo(m, QStringLiteral("Abil")), bit).value_or(0) != 0 ? 317 : 318));
            doc.endLine();
        }
    });
}

namespace {

// `versione`: the installation's firmware flag (the codes' test call from 1).
void Chiamata_Test(Documento& doc, Database& db, bool perCodici, int versione)
{
    Sezione(doc, "StampaTest", [&] {
        Recordset m = Tabella(db, QStringLiteral("Modem"));
        const QVariant test = perCodici && versione >= 1 ? Campo(m, QStringLiteral("TestTelLin")) : QVariant();
        if (perCodici && versione >= 1) {
            // The choices in the order the communicator window gives them: off, every 24 hours, the OR and
            // the AND of the sectors.
            const auto scelta = [](const std::optional<qint64>& v) {
                return Scelta(v, {{0, D(318)},
                                  {1, D(371)},
                                  {2, T(288) + QLatin1Char(' ') + T(326)},
                                  {3, T(272) + QLatin1Char(' ') + T(326)}});
            };
            Etichetta(doc, T(369), 31);
            Fine(doc, 32, scelta(Bits(test, 3)));
            Etichetta(doc, T(401) + QLatin1Char(' ') + T(480), 31);
            Fine(doc, 32, D(Bits(test, 4) == 4 ? 578 : 579));
            Etichetta(doc, T(373), 31);
            const auto ciclica = Bits(test, 48);
            Fine(doc, 32, scelta(ciclica ? std::optional<qint64>(*ciclica / 16) : std::nullopt));
        } else {
            for (const auto& [etichetta, abil, tipo] : {std::tuple{369, "AbiTest", "TipoTest"},
                                                        std::tuple{373, "AbiChCicl", "TipoChCicl"}}) {
                Etichetta(doc, T(etichetta), 31);
                Al(doc, 32, D(Falso(Campo(m, QLatin1String(abil))) ? 318 : 317));
                Al(doc, 48, D(Falso(Campo(m, QLatin1String(tipo))) ? 371 : 372));
                doc.endLine();
            }
        }
        const bool ciclica = NonZero(Campo(m, QStringLiteral("AbiChCicl")))
                             || (perCodici && versione == 1 && Bits(test, 48).value_or(0) != 0);
        if (!ciclica) return;
        // The interval prints in hours: as stored for Kest and Dorvo, the hours of the stored code for
        // Lirnu and Tuvio.
        Etichetta(doc, T(374), 31);
        const QVariant intervallo = Campo(m, QStringLiteral("RipChCicl"));
        doc.tab(32);
        if (!perCodici) {
            Valore(doc, intervallo);
            doc.endLine();
            return;
        }
        const auto codice = Intero(intervallo);
        doc.text(codice && *codice >= 1 && *codice <= 9 ? QString::number(kOreIntervalloLirnu[*codice - 1])
                                                        : Testo(intervallo));
        doc.endLine();
        Etichetta(doc, T(782), 31);
        doc.tab(32);
        if (const auto ora = Intero(Campo(m, QStringLiteral("OraChCicl")))) doc.text(QStringLiteral("%1").arg(*ora, 2, 10, QLatin1Char('0')));
        doc.endLine();
    });
}

}  // namespace

void StampaTest(Documento& doc, Database& db) { Chiamata_Test(doc, db, false, 0); }
void StampaTestLirnu(Documento& doc, Database& db, const ImpiantoScelto& impianto)
{
    Chiamata_Test(doc, db, true, StatoArchivi(impianto).intVersioneNota);
}

namespace {

// `perBit`: the network and the options packed by bits (Kest).
void Combinatore(Documento& doc, Database& db, bool perBit)
{
    Sezione(doc, "StampaModem", [&] {
        Recordset m = Tabella(db, QStringLiteral("Modem"));
        Etichetta(doc, T(329), 31);
        const QVariant rete = Campo(m, QStringLiteral("Rete"));
        // The Dorvo window stores 1 to 10 for the networks "I", "F", "A", "D", then six of newer central
        // units, which have no text of their own: their codes print as the window lists them.
        std::optional<QString> testoRete = Scelta(Bits(rete, 7), {{1, D(211)}, {2, D(212)}, {3, D(213)}, {4, D(214)}});
        if (!perBit) {
            static const char* const kNuove[] = {"GB", "GR", "E", "P", "CZ", "PL"};
            const auto r = Intero(rete);
            testoRete = Scelta(r, {{1, D(211)}, {2, D(212)}, {3, D(213)}, {4, D(214)}});
            if (r && *r >= 5 && *r <= 10) testoRete = QLatin1String(kNuove[*r - 5]);
        }
        Fine(doc, 32, testoRete);
        Etichetta(doc, T(334), 31);
        doc.tab(32);
        Valore(doc, Campo(m, QStringLiteral("TRit")));
        doc.endLine();
        Etichetta(doc, T(335), 31);
        doc.tab(32);
        if (const auto p = Bits(Campo(m, QStringLiteral("Tpausa")), 15)) doc.number(double(*p));
        doc.endLine();
        const auto sel = Bits(Campo(m, QStringLiteral("Sel")), 3);
        Etichetta(doc, T(331), 31);
        Fine(doc, 32, D(sel == 0 ? 332 : 333));
        const QVariant abil = Campo(m, QStringLiteral("Abil"));
        Etichetta(doc, T(330), 31);
        Fine(doc, 32, D(Bits(abil, 4) == 0 ? 318 : 317));
        if (perBit) {
            Etichetta(doc, T(336), 31);
            Fine(doc, 32, D(Bits(abil, 32) == 0 ? 318 : 317));
        } else {
            Etichetta(doc, T(547), 31);
            Fine(doc, 32, Testo_Risposta(m));
        }
    });
}

}  // namespace

void StampaModem(Documento& doc, Database& db) { Combinatore(doc, db, false); }
void StampaModemKest(Documento& doc, Database& db) { Combinatore(doc, db, true); }

}  // namespace stampe
