#include "operators/ListeCentrali.h"

#include "common/LogErrore.h"
#include "operators/Operatori.h"
#include "operators/ParamOper.h"
#include "platform/PlatformError.h"
#include "platform/db/Database.h"
#include "shell/Descrittore.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <algorithm>

bool Centrale_Dorvo(const QString& modello)
{
    return bool(Descrittore_Famiglia(Famiglia_Modello(modello)).registro.tuttiSettori);
}

namespace {
// Every sector of model `modello` as a sector list ("" for a model outside the lists).
QString Settori_Tutti(const QString& modello)
{
    const auto& tutti = Descrittore_Famiglia(Famiglia_Modello(modello)).registro.tuttiSettori;
    return tutti ? tutti(modello) : QString();
}
}  // namespace

QString Codice_Otto(const QString& codice)
{
    // Up to eight digits, as the registry holds nearly every code: padded with zeros, without a formatted
    // text for each of the thousands a start and the alarm list look at.
    if (!codice.isEmpty() && codice.size() <= 8 &&
        std::all_of(codice.cbegin(), codice.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return codice.size() == 8 ? codice : codice.rightJustified(8, u'0');
    bool numero = false;
    const qlonglong n = codice.trimmed().toLongLong(&numero);
    return numero && n >= 0 ? QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) : codice;
}

QStringList Leggi_CentraliDorvo(platform::db::Database& db)
{
    QVariantList modelli;
    for (const QString& m : Modelli_Famiglie())
        if (Centrale_Dorvo(m)) modelli << m;
    if (modelli.isEmpty()) return {};
    const QStringList segnaposti(modelli.size(), QStringLiteral("?"));
    QStringList codici;
    // Read row by row, without a recordset, and the codes stored as integers written out without a text of
    // their own: every start reads this over a registry of thousands. From the index of the model and the
    // code, then sorted (the unary + keeps SQLite from walking the code's index instead, looking up each row).
    db.forEachRow(
        QStringLiteral("SELECT CodiceImp FROM Impianti WHERE Centrale IN (%1) ORDER BY +CodiceImp").arg(segnaposti.join(", ")),
        modelli, [&codici](const platform::db::RowReader& r) {
            if (!r.isInteger(0)) {
                codici << Codice_Otto(r.text(0));
                return;
            }
            const qint64 n = r.integer(0);
            const QString otto = Codice_Da_Numero(n);
            codici << (otto.isEmpty() ? Codice_Otto(QString::number(n)) : otto);
        });
    return codici;
}

int Trova_Slot(const QString& lista, const QString& codice)
{
    for (int j = 0; 9 * j < lista.size(); ++j)
        if (Slot_Lista(lista, j) == codice) return j;
    return -1;
}

ListeOperatore Ricostruisci_Liste(const ListeOperatore& vecchie, const QStringList& codici, const QString& codice,
                                  const ListeOperatore& slotCodice)
{
    ListeOperatore nuove;
    for (const QString& c : codici) {
        QString centrale = kCentraleNonAssegnata;
        QString settori = kSettoriVuoti;
        if (!codice.isEmpty() && c == codice) {
            centrale = slotCodice.centrali;
            settori = slotCodice.settori;
        } else if (const int j = Trova_Slot(vecchie.centrali, c); j >= 0) {
            centrale = c;
            settori = Slot_Lista(vecchie.settori, j);
        }
        // Slices are padded so that a short stored text cannot shift the slots after it.
        nuove.centrali += centrale.leftJustified(8, ' ', true) + '|';
        nuove.settori += settori.leftJustified(8, ' ', true) + '|';
    }
    return nuove;
}

ListeOperatore Elimina_Slot(const ListeOperatore& vecchie, int p)
{
    const int n = int(vecchie.centrali.size() / 9);
    ListeOperatore nuove;
    for (int i = 0; i < n; ++i) {
        if (i == p) continue;
        nuove.centrali += Slot_Lista(vecchie.centrali, i) + '|';
        nuove.settori += Slot_Lista(vecchie.settori, i).leftJustified(8, ' ', true) + '|';
    }
    if (nuove.centrali.isEmpty()) nuove = {kCentraleNonAssegnata, kSettoriVuoti};
    return nuove;
}

// --- c_ParamOper: visibility test and list upkeep

namespace {
using platform::db::Database;
using platform::db::Recordset;
using platform::db::Transaction;

// Sets the code list (with its spare) and sizes the in-memory lists to it, every entry cleared.
void Imposta_Codici(c_ParamOper& p, const QStringList& codici)
{
    Operatori().aCentraliDorvo = codici;
    Operatori().aCentraliDorvo << QString();
    p.Dimensiona(0);
    p.strCentAss(0, QString());
    p.strSectAss(0, QString());
    p.Dimensiona(int(codici.size()) + 1);
}

ListeOperatore Liste_Riga(const Recordset& rs) { return {rs.text("ListaCentrali"), rs.text("ListaSettori")}; }

void Scrivi_Liste(Recordset& rs, const ListeOperatore& l)
{
    rs.edit();
    rs.setField("ListaCentrali", l.centrali);
    rs.setField("ListaSettori", l.settori);
    rs.update();
}
}  // namespace

bool c_ParamOper::booConfronta_Centrali(const QString& strTipoCen, const QString& strCodCentrale) const
{
    if (!Centrale_Dorvo(strTipoCen)) return true;
    const QString codice = Codice_Otto(strCodCentrale);
    if (codice.isEmpty()) return false;  // cleared entries grant nothing
    if (!assegnate_) assegnate_.emplace(aCentAss.cbegin(), aCentAss.cend());
    return assegnate_->contains(codice);
}

void c_ParamOper::Carica_ListeOperatore(Database& db)
{
    Recordset rs = db.openTable("Operator", "ID = ?", {intNumOper});
    if (rs.eof())
        throw platform::PlatformError(platform::db::errors::kNoCurrentRecord,
                                      QStringLiteral("No current record (operator %1)").arg(intNumOper));
    const bool nulla = rs.field("ListaCentrali").isNull();
    const QString centrali = rs.text("ListaCentrali");
    const QString settori = rs.text("ListaSettori");
    for (int i = 0; i < Numero_CentraliDorvo(); ++i) {
        strCentAss(i, nulla ? kCentraleNonAssegnata : Slot_Lista(centrali, i));
        strSectAss(i, nulla ? kSettoriVuoti : Slot_Lista(settori, i));
    }
}

void c_ParamOper::Gestisci_NuovaCentrale(Database& db, const QString& strAppCodImp, const QString& StrTipoC)
{
    if (!Centrale_Dorvo(StrTipoC)) return;
    const QString codice = Codice_Otto(strAppCodImp);
    const QString tutti = Settori_Tutti(StrTipoC);
    const QStringList codici = Leggi_CentraliDorvo(db);
    Recordset rs = db.openTable("Operator", "ID <> -1", {}, "Nome");
    for (; !rs.eof(); rs.moveNext()) {
        // A row never filled gets the new installation in its own slot, so slot i stays entry i.
        const ListeOperatore vecchie = rs.field("ListaCentrali").isNull() ? ListeOperatore{} : Liste_Riga(rs);
        Scrivi_Liste(rs, Ricostruisci_Liste(vecchie, codici, codice, {codice, tutti}));
    }
}

void c_ParamOper::Gestisci_CambioCodice(const QString& strAppCodImp, const QString& strAppOldImp)
{
    const QString codice = Codice_Otto(strAppCodImp);
    const QString vecchio = Codice_Otto(strAppOldImp);
    try {
        Database db(Percorso_Dati(kDbAnagraf));
        const QStringList codici = Leggi_CentraliDorvo(db);
        Operatori().aCentraliDorvo = codici;
        Operatori().aCentraliDorvo << QString();
        Dimensiona(int(codici.size()) + 1);
        Transaction t(db);
        Recordset rs = db.openTable("Operator", "ID <> -1", {}, "Nome");
        for (; !rs.eof(); rs.moveNext()) {
            ListeOperatore vecchie;
            ListeOperatore slot{kCentraleNonAssegnata, kSettoriVuoti};
            if (rs.field("ListaCentrali").isNull()) {
                slot = {codice, kSettoriVuoti};
            } else {
                vecchie = Liste_Riga(rs);
                if (const int j = Trova_Slot(vecchie.centrali, vecchio); j >= 0)
                    slot = {codice, Slot_Lista(vecchie.settori, j)};
            }
            Scrivi_Liste(rs, Ricostruisci_Liste(vecchie, codici, codice, slot));
        }
        t.commit();
        Carica_ListeOperatore(db);
    } catch (const std::exception& e) {
        Scrivi_LogErrore("c_ParamOper.Gestisci_CambioCodice", e);
    }
}

void c_ParamOper::Elimina_CentraleAssociata(const QString& strAppCodImp)
{
    const QString codice = Codice_Otto(strAppCodImp);
    QStringList prima = Operatori().aCentraliDorvo;  // the code list as it stood before the deletion
    if (!prima.isEmpty()) prima.removeLast();
    try {
        Database db(Percorso_Dati(kDbAnagraf));
        const QStringList codici = Leggi_CentraliDorvo(db);
        Imposta_Codici(*this, codici);
        const QString riferimento = db.scalar("SELECT ListaCentrali FROM Operator WHERE ID = 0").toString();
        // The slot the reference operator holds the code in. When it does not hold it, the slot is found from
        // the code list as it stood before the deletion; when that list was already reloaded (one call for
        // each installation of a deleted customer), a list with one slot more than the registry's Dorvo
        // installations still has the code's slot where the code falls in code order.
        int pRiferimento = -1;
        for (int i = 0; 9 * i < riferimento.size(); ++i)
            if (Slot_Lista(riferimento, i) == codice) {
                pRiferimento = i;
                break;
            }
        const bool registrato = codici.contains(codice);
        const int pPrima = registrato ? -1 : int(prima.indexOf(codice));
        int pOrdine = 0;
        for (const QString& c : codici)
            if (c < codice) ++pOrdine;
        const auto slotDaTogliere = [&](int n) {
            if (pRiferimento >= 0) return pRiferimento < n ? pRiferimento : -1;
            if (registrato) return -1;
            if (pPrima >= 0) return pPrima < n ? pPrima : -1;
            return Codice_Impianto_Valido(codice) && n == int(codici.size()) + 1 ? pOrdine : -1;
        };
        Transaction t(db);
        Recordset rs = db.openTable("Operator", "ID <> -1", {}, "Nome");
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.field("ListaCentrali").isNull()) continue;
            const ListeOperatore vecchie = Liste_Riga(rs);
            Scrivi_Liste(rs, Elimina_Slot(vecchie, slotDaTogliere(int(vecchie.centrali.size() / 9))));
        }
        t.commit();
        Carica_ListeOperatore(db);
    } catch (const std::exception& e) {
        Scrivi_LogErrore("c_ParamOper.Elimina_CentraleAssociata", e);
    }
}

void c_ParamOper::Gestisci_Ripristino(Database& db)
{
    try {
        const QStringList codici = Leggi_CentraliDorvo(db);
        if (codici.isEmpty()) return;
        Imposta_Codici(*this, codici);
        Carica_ListeOperatore(db);
    } catch (const std::exception& e) {
        Scrivi_LogErrore("c_ParamOper.Gestisci_Ripristino", e);
    }
}
