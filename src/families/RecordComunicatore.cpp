#include "families/RecordComunicatore.h"

#include "common/StatiCondivisi.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "storage/Percorsi.h"

void RecordComunicatore::Azzera() { *this = RecordComunicatore(); }

RecordComunicatore& Comunicazione()
{
    static RecordComunicatore r;
    return r;
}

qint16& Flag_Classe(NumTelRec& r, int k)
{
    qint16* const flag[kClassiEvento] = {&r.Manomissione, &r.Furto,        &r.Incendio, &r.Tecnologico,
                                         &r.Panico,       &r.Telesoccorso, &r.On_Off,   &r.Guasto};
    return *flag[k];
}

qint16 Flag_Classe(const NumTelRec& r, int k) { return Flag_Classe(const_cast<NumTelRec&>(r), k); }

const char* Colonna_Classe(int k)
{
    static const char* const kColonne[kClassiEvento] = {"Manomissione", "Furto",        "Incendio", "Tecnologico",
                                                        "Panico",       "Telesoccorso", "On_Off",   "Guasto"};
    return kColonne[k];
}

namespace {
const RegistraStatoImpianto registraStato([] { Comunicazione().Azzera(); });
}  // namespace

QList<qint64> Chiavi_Righe(platform::db::Database& db, const QString& tabella, int almeno)
{
    const QString chiave = db.keyColumn(tabella);
    QList<qint64> righe;
    for (auto rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(chiave, tabella)); !rs.eof(); rs.moveNext())
        righe << rs.integer(chiave);
    if (righe.size() < almeno)
        throw platform::PlatformError(3021, QStringLiteral("%1 has %2 rows of %3").arg(tabella).arg(righe.size()).arg(almeno));
    return righe;
}

std::optional<std::pair<QDateTime, QDateTime>> Timbri_Comunicatore(const QString& codice, const QString& su,
                                                                   const QString& giu)
{
    platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Impianti WHERE CodiceImp = ?"), {codice});
    if (rs.eof()) return std::nullopt;
    return std::pair{rs.dateTime(su), rs.dateTime(giu)};
}
