#include "families/lirnu/StampeLirnu.h"

#include "families/lirnu/BusLirnu.h"
#include "families/lirnu/CentraleLirnu.h"
#include "families/lirnu/EditoriLirnu.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "registry/Selezione.h"
#include "registry/StampeRegistro.h"
#include "shell/Dizionario.h"
#include "shell/LogErrore.h"
#include "shell/Settori.h"
#include "storage/Percorsi.h"
#include "storage/StatoArchivi.h"

using platform::printer::PrintDocument;

namespace {

QString T(int n) { return Leggi_Dizionario(n).trimmed(); }

// One printed line of cells at fixed columns.
void Riga(PrintDocument& doc, const QStringList& celle, std::initializer_list<int> colonne)
{
    int k = 0;
    for (int c : colonne) {
        if (k >= celle.size()) break;
        doc.tab(c);
        doc.text(celle[k++]);
    }
    doc.endLine();
}

const auto kColonneZone = {1, 10, 32, 44, 62};
const auto kColonneUscite = {1, 10, 44, 62};

void Ingressi(PrintDocument& doc, const QString& strSeriale)
{
    const auto& sel = Selezione();
    const auto& a = StatoArchivi();
    Riga(doc, {T(36), T(269), T(567), T(24), T(327)}, kColonneZone);
    doc.endLine();
    if (strSeriale == QLatin1String("0")) {
        CentraleLirnu c;
        if (!DB_CentLirnu(c, sel.strCodiceImp, sel.strTipoCentrale, a.intVersioneNota, a.intVersione12)) return;
        for (int i = 0; i < c.intNumIngrCentrale; ++i) Riga(doc, Riga_ZonaLirnu(c.aZone[size_t(i)], c.variante, false), kColonneZone);
        return;
    }
    BusLirnu b;
    if (!Db_SerialeLirnu(b, sel.strCodiceImp, sel.strTipoCentrale, a.intVersioneNota)) return;
    for (const ZonaRec& z : b.aZone)
        if (z.Presente) Riga(doc, Riga_ZonaLirnu(z, b.variante, true), kColonneZone);
    doc.endLine();
    Riga(doc, {T(778), T(269), T(24)}, {1, 10, 44});
    for (const ZonaAusRec& z : b.aZoneAus)
        if (z.Presente) Riga(doc, Riga_AusLirnu(z), {1, 10, 44});
}

void Uscite(PrintDocument& doc, const QString& strSeriale)
{
    const auto& sel = Selezione();
    const auto& a = StatoArchivi();
    Riga(doc, {T(36), T(269), T(24), T(327)}, kColonneUscite);
    doc.endLine();
    if (strSeriale == QLatin1String("0")) {
        CentraleLirnu c;
        if (!DB_CentLirnu(c, sel.strCodiceImp, sel.strTipoCentrale, a.intVersioneNota, a.intVersione12)) return;
        for (int i = 0; i < c.intNumUscCentrale; ++i) Riga(doc, Riga_UscitaLirnu(c.aUscite[size_t(i)], false), kColonneUscite);
        doc.endLine();
        static const int kLpa[] = {376, 352, 356, 355, 354, 270, 359, 464};
        Riga(doc, {T(199) + QLatin1Char(' ') + T(382)}, {1});
        for (int k = 0; k < (c.tuvio() ? 8 : 7); ++k)
            Riga(doc, {T(kLpa[k]), Box_LPA(c, k) ? QStringLiteral("X") : QString()}, {3, 30});
        return;
    }
    BusLirnu b;
    if (!Db_SerialeLirnu(b, sel.strCodiceImp, sel.strTipoCentrale, a.intVersioneNota)) return;
    for (const UscitaRec& u : b.aUscite)
        if (u.Presente) Riga(doc, Riga_UscitaLirnu(u, true), kColonneUscite);
}

void Buzzer(PrintDocument& doc)
{
    try {
        platform::db::Database db(Percorso_Impianto(Selezione().strCodiceImp), platform::db::OpenMode::ReadOnly);
        auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Centrale"));
        if (rs.eof()) return;
        const auto si = [&](const char* col) { return rs.field(QLatin1String(col)).toInt() != 0; };
        const auto scelta = [&](int cornice, bool primo, int testo1, int testo2) {
            Riga(doc, {T(cornice), T(primo ? testo1 : testo2)}, {1, 30});
        };
        const bool tuvio = Selezione().strTipoCentrale == QLatin1String("Tuvio");
        scelta(tuvio ? 452 : 311, si("Buzzer"), 312, 313);
        scelta(316, si("Masking"), 317, 318);
        scelta(796, !si("TipoChiave"), 306, 307);
        if (tuvio) {
            scelta(932, si("Blocco"), 317, 318);
            scelta(254, si("Esclusione"), 317, 318);
            scelta(629, si("ProgOrario"), 317, 318);
            scelta(311, !si("AbilBuzzer"), 317, 318);
        }
    } catch (const std::exception& e) {
        Scrivi_LogErrore(QStringLiteral("Stampe.StampaBuzzerLirnu"), e);
    }
}

void Inseritori(PrintDocument& doc)
{
    const auto& sel = Selezione();
    BusLirnu b;
    if (!Db_SerialeLirnu(b, sel.strCodiceImp, sel.strTipoCentrale, StatoArchivi().intVersioneNota)) return;
    for (int n = 0; n < 4; ++n) {
        const QString nome = T(439) + QLatin1Char(' ') + QString::number(n + 1);
        const QString presente = b.inseritorePresente[size_t(n)] ? QStringLiteral("X") : QString();
        if (!b.tuvio()) {
            Riga(doc, {nome, presente, Testo_Settori(b.aSettoriInse[size_t(n)])}, {1, 20, 26});
            continue;
        }
        Riga(doc, {nome, presente}, {1, 20});
        const std::array<qint32, 5>* aree[] = {&b.aSettoriArea1, &b.aSettoriArea2, &b.aSettoriArea3};
        for (int a = 0; a < 3; ++a)
            Riga(doc, {QStringLiteral("A %1%2").arg(n + 1).arg(a + 1), Testo_Settori((*aree[a])[size_t(n)])}, {3, 26});
    }
}

}  // namespace

SezioniStampaLirnu& Sezioni_StampaLirnu()
{
    static SezioniStampaLirnu s{Ingressi, Uscite, Buzzer, Inseritori};
    return s;
}

void Titolo_StampaLirnu(PrintDocument& doc, const QString& titolo) { registro::StampaTitolo(doc, titolo); }
