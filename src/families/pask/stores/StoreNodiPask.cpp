// Device nodes (`Nodo_IO`) of the wireless store, and the lists drawn from them.

#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/FramePask.h"
#include "families/pask/stores/StorePask.h"

using namespace pask;

std::optional<PaskNodoRec> PaskDbNodoGet(const QString& codice, qint16 linea, qint16 nodo)
{
    PaskNodoRec r = PaskNodoNew();
    if (!Esegui("PaskDbNodoGet", codice, false, [&](Database& db) {
            const Recordset rs = Righe_Nodo(db, "Nodo_IO", linea, nodo);
            if (!rs.eof()) Leggi_Nodo(rs, r);
        }))
        return std::nullopt;
    return r;
}

qint16 PaskDbNodoIsAny(const QString& codice, qint16 linea, qint16 nodo)
{
    qint16 n = 0;
    Esegui("PaskDbNodoIsAny", codice, false, [&](Database& db) {
        const Recordset rs = nodo >= 0 ? Righe_Nodo(db, "Nodo_IO", linea, nodo)
                                       : Righe(db, "Nodo_IO", QStringLiteral("Seriale = ?"), {linea});
        n = static_cast<qint16>(rs.recordCount());
    });
    return n;
}

void pask::NodoAddDb(Database& db, const PaskNodoRec& nodo)
{
    Recordset rs = Righe(db, "Nodo_IO", QStringLiteral("Seriale = ?"), {nodo.Seriale});
    rs.addNew();
    Scrivi_Nodo(rs, nodo);
    rs.update();
}

bool PaskDbNodoAdd(const QString& codice, const PaskNodoRec& nodo)
{
    return Esegui("PaskDbNodoAdd", codice, true, [&](Database& db) { NodoAddDb(db, nodo); });
}

bool PaskDbNodoEdit(const QString& codice, const PaskNodoRec& nodo)
{
    bool trovato = false;
    const bool ok = Esegui("PaskDbNodoEdit", codice, true, [&](Database& db) {
        Recordset rs = Righe_Nodo(db, "Nodo_IO", nodo.Seriale, nodo.Nodo);
        if (rs.eof()) return;
        rs.edit();
        Scrivi_Nodo(rs, nodo);
        rs.update();
        trovato = true;
    });
    return ok && trovato;
}

bool PaskDbNodoDelete(const QString& codice, qint16 linea, qint16 nodo, bool tuttiDispositivi)
{
    return Esegui("PaskDbNodoDelete", codice, true, [&](Database& db) {
        if (tuttiDispositivi) {
            for (Recordset rs = Righe(db, "Nodo_IO", QStringLiteral("Seriale > 0")); !rs.eof(); rs.moveNext()) rs.remove();
        } else {
            Recordset rs = Righe_Nodo(db, "Nodo_IO", linea, nodo);
            if (!rs.eof()) rs.remove();
        }
    });
}

bool PaskDbNodoSaveTail(const QString& codice, qint16 linea, qint16 nodo, const QString& testo)
{
    bool fatto = false;
    const bool ok = Esegui("PaskDbNodoSaveTail", codice, true,
                           [&](Database& db) { fatto = NodoEditDescDb(db, linea, nodo, testo, false); });
    return ok && fatto;
}

QString PaskDbNodoGetDesc(const QString& codice, qint16 linea, qint16 nodo)
{
    QString t;
    Esegui("PaskDbNodoGetDesc", codice, false, [&](Database& db) { t = NodoGetDescDb(db, linea, nodo); });
    return t;
}

bool PaskDbNodoEditDesc(const QString& codice, qint16 linea, qint16 nodo, const QString& testo, bool rigaDispositivo)
{
    bool fatto = false;
    const bool ok = Esegui("PaskDbNodoEditDesc", codice, true,
                           [&](Database& db) { fatto = NodoEditDescDb(db, linea, nodo, testo, rigaDispositivo); });
    return ok && fatto;
}

QString PaskDbPlantGetRelease(const QString& codice)
{
    QString v;
    Esegui("PaskDbPlantGetRelease", codice, false, [&](Database& db) {
        const Recordset rs = Righe_Nodo(db, "Nodo_IO", 0, 0);
        if (!rs.eof()) Testo(rs, "Versione", v);
    });
    return v.trimmed();
}

namespace {

// The node rows of a line, narrowed by class and then type when they are not 0.
Recordset dispositivi(Database& db, qint16 linea, qint16 classe, qint16 tipo)
{
    QString where = QStringLiteral("Seriale = ?");
    QVariantList p{linea};
    if (classe != 0) {
        where += QStringLiteral(" AND DevClass = ?");
        p << classe;
        if (tipo != 0) {
            where += QStringLiteral(" AND DevType = ?");
            p << tipo;
        }
    }
    return db.openTable(QStringLiteral("Nodo_IO"), where, p, QStringLiteral("Seriale, Nodo"));
}

}  // namespace

std::optional<qint16> PaskDbConfGetDeviceSize(const QString& codice, qint16 linea, qint16 classe, qint16 tipo)
{
    qint16 n = 0;
    if (!Esegui("PaskDbConfGetDeviceSize", codice, false,
                [&](Database& db) { n = static_cast<qint16>(dispositivi(db, linea, classe, tipo).recordCount()); }))
        return std::nullopt;
    return n;
}

std::optional<QList<qint16>> PaskDbConfGetDeviceList(const QString& codice, qint16 linea, qint16 classe, qint16 tipo)
{
    QList<qint16> nodi;
    if (!Esegui("PaskDbConfGetDeviceList", codice, false, [&](Database& db) {
            for (Recordset rs = dispositivi(db, linea, classe, tipo); !rs.eof(); rs.moveNext()) nodi << Int16(rs, "Nodo");
        }))
        return std::nullopt;
    return nodi;
}

ListaPask PaskDbLoadListDeviceDesc(const QString& codice, qint16 classe, qint16 base, bool conTipo)
{
    ListaPask out;
    out.ok = Esegui("PaskDbLoadListDeviceDesc", codice, false, [&](Database& db) {
        Recordset rs = db.openTable(QStringLiteral("Nodo_IO"), QStringLiteral("Seriale <> 0 AND DevClass = ?"), {classe},
                                    QStringLiteral("Seriale, Nodo"));
        for (; !rs.eof(); rs.moveNext()) {
            QString riga = Due_Cifre_Pask(Int16(rs, "Nodo") - base);
            if (conTipo) riga += QStringLiteral(" - ") + PaskDevTypeText(classe, Int16(rs, "DevType"));
            out.righe << riga;
        }
    });
    return out;
}
