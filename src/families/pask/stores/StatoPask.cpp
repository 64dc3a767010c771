#include "families/pask/stores/StatoPask.h"

#include "common/Dizionario.h"
#include "families/pask/VocabolarioPask.h"
#include "families/pask/stores/FramePask.h"

using namespace pask;

bool PaskUpStatoInput(const QString& codice, PaskImmagini& immagini, const QByteArray& r, std::optional<qint16> chiesto)
{
    if (r.isEmpty()) return false;
    const int nodo = static_cast<unsigned char>(r.at(0));
    if (chiesto && nodo != *chiesto) return false;  // another device's states are not this one's
    const qint16 linea = nodo > 0 ? 1 : 0;
    const std::optional<PaskNodoRec> nodoLetto = PaskDbNodoGet(codice, linea, qint16(nodo));
    if (!nodoLetto) return false;
    const PaskNodoRec& rec = *nodoLetto;
    if (rec.Seriale < 0 || rec.InpNum <= 0 || r.size() < 2 * rec.InpNum + 1) return false;
    const int k = std::min<int>(rec.InpNum, 4);
    PaskInputClearImage(immagini);
    auto& img = immagini.aPaskInput;
    for (int i = 1; i <= k; ++i) {
        PaskInputRec& in = img[size_t(i - 1)];
        in.Seriale = linea;
        in.Nodo = qint16(nodo);
        in.InpIndex = qint16(i);
        const int stato = static_cast<unsigned char>(r.at(2 * i - 1));
        in.AlarmIsOn = (stato & 1) ? 1 : 0;
        in.AlarmWasOn = (stato & 2) ? 1 : 0;
    }
    return PaskDbInputSaveState(codice, immagini, linea, qint16(nodo));
}

bool PaskDbInputSaveState(const QString& codice, const PaskImmagini& immagini, qint16 linea, qint16 nodo)
{
    bool fatto = false;
    const bool ok = Esegui("PaskDbInputSaveState", codice, true, [&](Database& db) {
        const int k = std::min<int>(Conteggio_Nodo(db, linea, nodo, "InpNum"), 4);
        if (k <= 0) return;
        db.execute(QStringLiteral("UPDATE Zone SET AlarmIsOn = 0, AlarmWasOn = 0 WHERE Seriale = ? AND Nodo = ?"), {linea, nodo});
        const auto& img = immagini.aPaskInput;
        for (int i = 0; i < k; ++i)
            db.execute(QStringLiteral("UPDATE Zone SET AlarmIsOn = ?, AlarmWasOn = ? WHERE Seriale = ? AND Nodo = ? AND InpIndex = ?"),
                       {img[size_t(i)].AlarmIsOn, img[size_t(i)].AlarmWasOn, linea, nodo, img[size_t(i)].InpIndex});
        fatto = true;
    });
    return ok && fatto;
}

QList<qint16> PaskDbNodoLoadList(const QString& codice, qint16 linea, qint16 classe, bool* letto)
{
    QList<qint16> out;
    const bool ok = Esegui("PaskDbNodoLoadList", codice, false, [&](Database& db) {
        for (Recordset rs = Righe(db, "Nodo_IO", QStringLiteral("Seriale = ?"), {linea}); !rs.eof(); rs.moveNext())
            if (classe == 0 || Int16(rs, "DevClass") == classe) out << Int16(rs, "Nodo");
    });
    if (letto) *letto = ok;
    return ok ? out : QList<qint16>{};
}

ListaPask PaskDbOutputLoadListServizio(const QString& codice)
{
    ListaPask out;
    out.ok = Esegui("PaskDbOutputLoadListServizio", codice, false, [&](Database& db) {
        auto rs = db.openRecordset(
            QStringLiteral("SELECT * FROM Uscite WHERE Seriale = 0 AND Nodo = 0 AND OutIndex > 0 ORDER BY OutIndex"));
        for (; !rs.eof(); rs.moveNext()) {
            bool servizio = Int16(rs, "OutProgOne") == 13;
            for (int k = 1; k <= 16 && !servizio; ++k)
                servizio = Int16(rs, QStringLiteral("OutProgMany%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1().constData()) == 13;
            if (!servizio) continue;
            QString codiceUscita;
            Testo(rs, "OutCode", codiceUscita);
            const qint16 modo = Int16(rs, "HoldMode");
            const QString tenuta = modo == 2 ? Leggi_Dizionario(307).trimmed() : modo == 1 ? Leggi_Dizionario(306).trimmed() : QString();
            out.righe << PaskGetDevCode(Int16(rs, "DevClass"), Int16(rs, "DevType"), Int16(rs, "Nodo"), 0, 0) +
                             QLatin1Char('\t') + codiceUscita + QLatin1Char('\t') + tenuta;
        }
    });
    return out;
}
