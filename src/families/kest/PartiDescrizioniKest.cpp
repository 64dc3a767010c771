// The Kest description tables: the outputs by their code names and relay programs, the zones with their
// sector; the operator edits the description as well as the note.

#include "families/kest/PartiDescrizioniKest.h"

#include "common/Dizionario.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/PartiDescrizioni.h"
#include "shell/Vocabolario.h"

using platform::db::Recordset;
using namespace descrizioni;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }
QString D(int id) { return Leggi_Dizionario(id); }
QString Coppia(int a, int b) { return T(a) + QLatin1Char(' ') + T(b); }

QString Nome_UscitaKest(const QString& sigla)
{
    static const std::pair<const char*, int> kNomi[] = {
        {"SI", 495},   {"SE", 496},   {"RELE", 457},   {"TC1", 490},     {"TC2", 491},   {"TCS", 492},   {"US1", 493},
        {"US2", 494},  {"RELEA", 458}, {"RELEB", 459}, {"GUASTO", 467}, {"TECNOL.", 487}, {"FUOCO", 465}, {"PANICO", 489}};
    for (const auto& [s, id] : kNomi)
        if (sigla == QLatin1String(s)) return D(id);
    return {};
}

// The program text of a Kest output; the printout spells out the relay options the grid shortens.
QString Prog_UscitaKest(const QString& sigla, qint64 prog, bool stampa)
{
    const auto tc = [&](int uno) -> QString {
        switch (prog & 7) {
        case 1: return D(uno);
        case 2: return D(356);
        case 3: return D(354);
        case 4: return D(355);
        case 5: return D(302);
        case 6: return D(357);
        case 7: return sigla == QLatin1String("RELE") ? QString() : D(445);
        default: return {};
        }
    };
    if (sigla == QLatin1String("SI")) {
        const int a[] = {276, 277, 276, 277}, b[] = {278, 278, 293, 293};
        return prog >= 0 && prog <= 3 ? Coppia(a[prog], b[prog]) : QString();
    }
    if (sigla == QLatin1String("SE")) {
        const int a[] = {280, 292, 280, 292}, b[] = {281, 281, 293, 293};
        return prog >= 0 && prog <= 3 ? Coppia(a[prog], b[prog]) : QString();
    }
    if (sigla == QLatin1String("RELE")) return tc(126);
    if (sigla == QLatin1String("TC1")) return tc(434);
    if (sigla == QLatin1String("TC2")) return tc(443);
    if (sigla == QLatin1String("TCS")) return tc(444);
    if (sigla == QLatin1String("US1")) return D(prog == 0 ? 297 : 296);
    if (sigla == QLatin1String("US2")) return D(prog == 0 ? 300 : 299);
    if (sigla == QLatin1String("RELEA")) {
        if (!stampa) return prog == 0 || prog == 2 ? D(302) : prog == 1 || prog == 3 ? D(305) : QString();
        const int a[] = {302, 305, 302, 305}, b[] = {303, 306, 304, 307};
        return prog >= 0 && prog <= 3 ? Coppia(a[prog], b[prog]) : QString();
    }
    if (sigla == QLatin1String("RELEB")) {
        if (prog == 0) return D(309);
        if (!stampa) return prog == 1 || prog == 3 ? D(305) : QString();
        return prog == 1 ? Coppia(305, 306) : prog == 3 ? Coppia(305, 307) : QString();
    }
    return {};
}

QString Settore_Kest(const Recordset& rs) { return QString::number((Numero(rs, "Settore") & 3) + 1); }

void Celle_Uscita(const Recordset& rs, const AmbitoDescrizioni&, RigaDescrizione& r)
{
    auto& c = r.celle;
    const QString sigla = Testo(rs, "Sigla");
    c[0] = Nome_UscitaKest(sigla);
    c[1] = Prog_UscitaKest(sigla, Numero(rs, "Prog"), false);
    c[2] = r.descrizione = Testo(rs, "Descrizione");
    c[3] = r.note = Testo(rs, "Note");
}

void Celle_Zona(const Recordset& rs, const AmbitoDescrizioni&, RigaDescrizione& r)
{
    auto& c = r.celle;
    c[0] = Testo(rs, "Zona");
    c[1] = Settore_Kest(rs);
    c[3] = r.descrizione = Testo(rs, "Descrizione");
    c[2] = Testo_ZonaKest(qint16(Numero(rs, "TipoIngresso")));
    c[4] = r.note = Testo(rs, "Note");
}

void Blocco_Uscita(platform::printer::PrintDocument& doc, const Recordset& rs, const AmbitoDescrizioni&)
{
    const auto desc = [&](const char* c) { return Testo(rs, c).trimmed(); };
    const QString sigla = Testo(rs, "Sigla");
    Riga(doc, T(613), Nome_UscitaKest(sigla));
    const bool descProg = sigla == QLatin1String("GUASTO") || sigla == QLatin1String("TECNOL.") ||
                          sigla == QLatin1String("FUOCO") || sigla == QLatin1String("PANICO");
    Riga(doc, T(199), descProg ? desc("DescProg") : Prog_UscitaKest(sigla, Numero(rs, "Prog"), true));
    Righe_Descrizione(doc, rs, "Descrizione");
}

void Blocco_Zona(platform::printer::PrintDocument& doc, const Recordset& rs, const AmbitoDescrizioni&)
{
    Riga(doc, T(82), Testo(rs, "Zona"), 22);
    Riga(doc, T(271), Settore_Kest(rs));  // as the zones window shows it
    Riga(doc, T(199), Testo_ZonaKest(qint16(Numero(rs, "TipoIngresso"))));
    Righe_Descrizione(doc, rs, "Descrizione");
}

DescrizioniFamiglia Tabelle()
{
    DescrizioniFamiglia t;
    t.uscite = {QStringLiteral(" ORDER BY rowid"),
                {{87, 900}, {199, 3600}, {kTestoDescrizione, 3700}, {28, 2000}},
                false, Celle_Uscita, Blocco_Uscita};
    t.zone = {QStringLiteral(" ORDER BY rowid"), Colonne_Zone(1000), false, Celle_Zona, Blocco_Zona};
    t.descrizioneModificabile = true;
    t.nomeListato = QStringLiteral("Kest");
    return t;
}

const DescrizioniFamiglia kTabelle = Tabelle();

}  // namespace

const PartiDescrizioni* Parti_DescrizioniKest()
{
    static const PartiDescrizioni parti{&kTabelle, nullptr};
    return &parti;
}
