// Transfer stamps of the wireless family's blocks and the installation's address, in the installation's row of
// the registry table `Impianti`.

#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

#include "storage/DataTrasferimenti.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QDateTime>

using namespace pask;

namespace {

struct Colonne {
    const char* su;
    const char* giu;
};

// The writer's sections.
Colonne colonne_scrittura(const QString& s)
{
    static const struct { const char* sezione; Colonne c; } kTabella[] = {
        {"Settori", {"UpSettori", "DownSettori"}}, {"Zone", {"UpZone", "DownZone"}},
        {"Uscite", {"UpUscite", "DownUscite"}},    {"Conc1", {"UpConc1", "DownConc1"}},
        {"Conc2", {"UpConc2", "DownConc2"}},       {"Conc3", {"UpConc3", "DownConc3"}},
        {"Tastiere", {"UpTastiere1", "DownTastiere1"}}, {"Telecomandi", {"UpInse1", "DownInse1"}},
        {"Modem", {"UpModem", "DownModem"}},
        // The registry keeps no download stamp of the live status: a download date given with it is ignored.
        {"StatoImp", {"UpStatoImp", nullptr}},
    };
    for (const auto& t : kTabella)
        if (s == QLatin1String(t.sezione)) return t.c;
    return {nullptr, nullptr};
}

// The reader's sections: the devices by class under "Device".
Colonne colonne_lettura(const QString& s, qint16 classe)
{
    if (s == QLatin1String("Device")) {
        switch (classe) {
        case cdIngresso: return {"UpConc1", "DownConc1"};
        case cdUscita: return {"UpConc2", "DownConc2"};
        case cdTastiera: return {"UpTastiere1", "DownTastiere1"};
        case cdTelecomando: return {"UpInse1", "DownInse1"};
        default: return {nullptr, nullptr};
        }
    }
    if (s == QLatin1String("Conc1") || s == QLatin1String("Conc2") || s == QLatin1String("Conc3") ||
        s == QLatin1String("Tastiere") || s == QLatin1String("Telecomandi"))
        return {nullptr, nullptr};
    return colonne_scrittura(s);
}

// The registry row of the installation, or none (a code that is not eight digits finds none and is logged).
Recordset riga(Database& db, const QString& codice)
{
    if (!Codice_Impianto_Valido(codice))
        Fallisci(3, QStringLiteral("'%1' is not an installation code of eight digits").arg(codice));
    return db.openTable(QStringLiteral("Impianti"), QStringLiteral("CodiceImp = ?"), {codice.toLongLong()});
}

QString etichetta(const QString& stamp)
{
    if (stamp.isEmpty()) return {};
    QDateTime t = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!t.isValid()) t = QDateTime::fromString(stamp, Qt::ISODate);
    return t.isValid() ? Testo_Etichetta_Data(t) : QString();
}

}  // namespace

QString Adesso_Pask() { return Testo_Data(QDateTime::currentDateTime()); }

PaskDateRec PaskDbPlantGetDate(const QString& codice, const QString& sezione, qint16 classe)
{
    PaskDateRec d = PaskDateNew();
    EseguiAnagrafe("PaskDbPlantGetDate", false, [&](Database& db) {
        const Recordset rs = riga(db, codice);
        if (rs.eof()) return;
        const Colonne c = colonne_lettura(sezione, classe);
        if (c.su) Testo(rs, c.su, d.DateUp);
        if (c.giu) Testo(rs, c.giu, d.DateDown);
    });
    return d;
}

bool PaskDbPlantSaveDate(const QString& codice, const QString& sezione, const PaskDateRec& date)
{
    bool fatto = false;
    const bool ok = EseguiAnagrafe("PaskDbPlantSaveDate", true, [&](Database& db) {
        Recordset rs = riga(db, codice);
        if (rs.eof()) return;
        const Colonne c = colonne_scrittura(sezione);
        rs.edit();
        if (c.su && !date.DateUp.isEmpty()) Imposta(rs, c.su, date.DateUp);
        if (c.giu && !date.DateDown.isEmpty()) Imposta(rs, c.giu, date.DateDown);
        rs.update();
        fatto = true;
    });
    return ok && fatto;
}

EtichetteDatePask PaskPlantShowDate(const QString& codice, const QString& sezione, qint16 classe)
{
    const PaskDateRec d = PaskDbPlantGetDate(codice, sezione, classe);
    return {etichetta(d.DateUp), etichetta(d.DateDown)};
}

QString PaskDbPlantGetAddress(const QString& codice)
{
    QString indirizzo;
    EseguiAnagrafe("PaskDbPlantGetAddress", false, [&](Database& db) {
        const Recordset rs = riga(db, codice);
        if (!rs.eof()) Testo(rs, "IndirizzoImp", indirizzo);
    });
    return indirizzo;
}
