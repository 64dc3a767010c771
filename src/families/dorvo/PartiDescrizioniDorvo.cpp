// The Dorvo description tables (by bus line and node) and times-and-cycles rows.

#include "families/dorvo/PartiDescrizioniDorvo.h"

#include "common/Dizionario.h"
#include "common/LogErrore.h"
#include "families/dorvo/codecs/TempiCicliDorvo.h"
#include "platform/db/Database.h"
#include "platform/printer/PrintDocument.h"
#include "programming/PartiDescrizioni.h"
#include "shell/Vocabolario.h"
#include "storage/Percorsi.h"

using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Recordset;
using namespace descrizioni;
using namespace tempicicli;

namespace {

QString T(int id) { return Leggi_Dizionario(id).trimmed(); }

// ---- descriptions

QString Indirizzo(const Recordset& rs, const char* separatore, const char* numero)
{
    const qint64 seriale = Numero(rs, "Seriale");
    return (seriale == 0 ? QStringLiteral("UC") : QStringLiteral("UR")) + QString::number(seriale) +
           QStringLiteral("%1").arg(Numero(rs, "Nodo"), 2, 10, QLatin1Char('0')) + QLatin1String(separatore) +
           QString::number(Numero(rs, numero));
}

VoceDescritta Voce_Uscita(const Recordset& rs, int settori)
{
    return {Indirizzo(rs, "-U", "Num_Uscita"), Settori_Maschera(rs, settori),
            Testo_OutDorvo(qint16(Numero(rs, "Tipo")), quint8(Numero(rs, "Prog") & 0xFF)), "Descrizione"};
}

VoceDescritta Voce_Zona(const Recordset& rs, int settori)
{
    return {Indirizzo(rs, "-Z", "Zona"), Settori_Maschera(rs, settori), Testo_IngDorvo(qint16(Numero(rs, "TipoIngresso"))),
            "Descrizione"};
}

void Celle_Uscita(const Recordset& rs, const AmbitoDescrizioni& ambito, RigaDescrizione& r) { Celle_Voce(rs, Voce_Uscita(rs, ambito.settori), r); }
void Celle_Zona(const Recordset& rs, const AmbitoDescrizioni& ambito, RigaDescrizione& r) { Celle_Voce(rs, Voce_Zona(rs, ambito.settori), r); }
void Blocco_Uscita(platform::printer::PrintDocument& doc, const Recordset& rs, const AmbitoDescrizioni& ambito)
{
    Blocco_Voce(doc, rs, T(613), Voce_Uscita(rs, ambito.settori), 22);
}
void Blocco_Zona(platform::printer::PrintDocument& doc, const Recordset& rs, const AmbitoDescrizioni& ambito)
{
    Blocco_Voce(doc, rs, T(82), Voce_Zona(rs, ambito.settori));
}

DescrizioniFamiglia Tabelle()
{
    DescrizioniFamiglia t;
    t.uscite = {QStringLiteral(" ORDER BY Seriale, Nodo, Num_Uscita, rowid"),
                Colonne_UsciteSettori(), false, Celle_Uscita, Blocco_Uscita};
    t.zone = {QStringLiteral(" ORDER BY Seriale, Nodo, Zona, rowid"), Colonne_Zone(4700), false, Celle_Zona, Blocco_Zona};
    t.nomeCelle = QStringLiteral("Dorvo");
    t.nomeListato = QStringLiteral("Dorvo");
    return t;
}

const DescrizioniFamiglia kTabelle = Tabelle();

// ---- times and cycles

constexpr CampiTempiCicli kCampi{};

QString Testo_Tipo(int tipo)
{
    switch (tipo) {
    case ttEntrata: return T(686);
    case ttUscita: return T(687);
    case ttGenerale: return T(634);
    case ttTerzo: return T(635);
    case ttQuarto: return T(636);
    default: return {};
    }
}

QStringList Lista(const QString&, int tipo)
{
    switch (tipo) {
    case ttEntrata:
    case ttUscita: return Voci_Tempi({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180});
    case ttGenerale: return Voci_Tempi({30, 60, 180, 240, 300, 360, 420, 480, 540});
    case ttTerzo:
    case ttQuarto: return Voci_Tempi({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90});
    default: return {};
    }
}

QString Unita(int tipo)
{
    switch (tipo) {
    case ttEntrata:
    case ttUscita:
    case ttGenerale: return Leggi_Dizionario(290);
    case ttTerzo:
    case ttQuarto: return Leggi_Dizionario(291);
    default: return {};
    }
}

qint16* Campo(TempiSettore& s, int tipo)
{
    switch (tipo) {
    case ttEntrata: return &s.Tempo_E;
    case ttUscita: return &s.Tempo_O;
    case ttGenerale: return &s.AllGenerale;
    case ttTerzo: return &s.AllIncendio;
    case ttQuarto: return &s.AllTecno;
    default: return nullptr;
    }
}

TempiCicliFamiglia Tempi()
{
    TempiCicliFamiglia t;
    t.leggi = [](const QString& codice, int settori, int, TempiCicliDati& d) { return DB_TempiCicli(codice, kCampi, settori, d); };
    t.salva = [](const QString& codice, int, const TempiCicliDati& d) { return Salva_TempiCicli(codice, kCampi, d); };
    t.tipi = [](bool) { return QList<int>{ttEntrata, ttUscita, ttGenerale, ttTerzo, ttQuarto}; };
    t.testoTipo = Testo_Tipo;
    t.lista = Lista;
    t.unita = Unita;
    t.campo = Campo;
    t.testoTempo = [](int, qint16 v) { return QString::number(v); };
    t.cicli = {QStringLiteral(" 0"), QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4"), QStringLiteral(" 5"),
               QStringLiteral(" 6"), QStringLiteral(" 7"), QStringLiteral(" 8"), QStringLiteral(" 9")};
    t.carico = [](const ContestoCodec& c, const QString& didascalia) {
        return std::vector<PassoCarico>{
            {didascalia, QStringLiteral("UP_TEMPICICLI"), [c](const QByteArray& r) { return UpTempiCicli(c, r); }, {}}};
    };
    t.scarico = [](const ContestoCodec& c, const QString& didascalia) {
        return std::vector<PassoScarico>{{didascalia, QStringLiteral("DN_TEMPICICLI"), [c] { return DownTempiCicli(c); }, {}, {}}};
    };
    t.stampa = [](platform::printer::PrintDocument& doc, const ContestoCodec& c, int settori) {
        Stampa_TempCicl(doc, c.strCodiceImp, settori);
    };
    t.settoriOltre = true;
    t.tipoReset = true;
    return t;
}

const TempiCicliFamiglia kTempi = Tempi();

}  // namespace

const PartiDescrizioni* Parti_DescrizioniDorvo()
{
    static const PartiDescrizioni parti{&kTabelle, &kTempi};
    return &parti;
}

void Stampa_TempCicl(platform::printer::PrintDocument& doc, const QString& codice, int settori)
{
    try {
        Database db(Percorso_Impianto(codice), OpenMode::ReadOnly);
        {
            Recordset rs = Settori(db);
            doc.text(T(326));
            const int colonne[] = {10, 27, 42, 55, 65};
            const int testi[] = {686, 687, 634, 635, 636};
            for (int k = 0; k < 5; ++k) {
                doc.tab(colonne[k]);
                doc.text(Dopo_Spazio(testi[k]));
            }
            doc.endLine();
            const std::pair<int, int> unita[] = {{14, 290}, {30, 290}, {42, 290}, {57, 291}, {68, 291}};
            for (const auto& [colonna, id] : unita) {
                doc.tab(colonna);
                doc.text(T(id));
            }
            doc.endLine();
            const std::pair<int, const char*> campi[] = {
                {13, "Tempo_E"}, {28, "Tempo_O"}, {43, "AllGenerale"}, {59, "AllIncendio"}, {70, "AllTecno"}};
            for (int n = 1; n <= std::clamp(settori, 0, 24); ++n, rs.moveNext()) {
                if (rs.eof()) Manca_Settore(n - 1);
                doc.tab(3);
                doc.number(n);
                for (const auto& [colonna, campo] : campi) {
                    const qint16 v = Intero(rs, campo);
                    doc.tab(colonna);
                    doc.number(v);
                }
                doc.endLine();
            }
            doc.endLine();
        }
        Recordset c = Centrale(db);
        doc.tab(3);
        doc.text(T(638) + QStringLiteral(" (") + T(291) + QLatin1Char(')'));
        doc.tab(30);
        doc.number(Intero(c, "OffRonda"));
        doc.endLine();
        doc.tab(3);
        doc.text(T(637) + QStringLiteral(" (") + T(116) + QLatin1Char(')'));
        doc.tab(30);
        doc.number(Intero(c, "Ronda1"));
        doc.endLine();
        doc.endLine();
        doc.text(Leggi_Dizionario(616));
        doc.endLine();
        const int righe[6] = {353, 352, 356, 354, 355, 357};
        for (int k = 0; k < 6; ++k) {
            doc.text(T(82) + QLatin1Char(' ') + T(righe[k]));
            doc.tab(24);
            doc.text(QStringLiteral(":"));
            doc.tab(26);
            doc.number(Intero(c, kCicli[k]));
            doc.endLine();
        }
        doc.text(T(199));
        const QVariant reset = c.field(QStringLiteral("Reset"));
        if (!reset.isNull()) {
            doc.tab(24);
            doc.text(QStringLiteral(":"));
            doc.tab(26);
            doc.text((reset.toLongLong() & 1) ? T(640) + QLatin1Char(' ') + T(641) : Leggi_Dizionario(640));
        }
        doc.endLine();
    } catch (const std::exception& e) {
        doc.endLine();
        Scrivi_LogErrore(QStringLiteral("FrmTempCicl.Stampa_TempCicl"), e);
    }
}
