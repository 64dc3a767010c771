/*
 * Keeps the logged-in operator's rights in one shared object and fills it at log-in.
 * Crea_ParamOper builds the object and loads the installation codes into the shared state; the
 * typed code is then put in strCodiceLogin, and AbilMain looks for its operator and copies that
 * row into the object. Other code reads it through objParamOper(). The codes must be loaded before
 * AbilMain runs, since they set how many slots it takes from the operator's lists.
 */
#include "operators/ParamOper.h"

#include "common/LogErrore.h"
#include "common/StatiCondivisi.h"
#include "operators/CodiceOperatore.h"
#include "operators/ListeCentrali.h"
#include "operators/Operatori.h"
#include "platform/db/Database.h"
#include "storage/Operazioni.h"
#include "storage/Percorsi.h"

#include <memory>

namespace {
std::unique_ptr<c_ParamOper>& istanza()
{
    static std::unique_ptr<c_ParamOper> p;
    return p;
}

}  // namespace

// Touches neither the database nor the shared state, which lets objParamOper() create an object at
// any moment.
c_ParamOper::c_ParamOper(Vuoto) : aCentAss{QString()}, aSectAss{QString(8, ' ')} {}

c_ParamOper::c_ParamOper() : c_ParamOper(Vuoto{})
{
    OperatoriStato& s = Operatori();
    // Put back to the lone blank first, so a failed read leaves zero installations and not an
    // earlier list.
    s.aCentraliDorvo = QStringList{QString()};
    try {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        s.aCentraliDorvo = Leggi_CentraliDorvo(db);
        s.aCentraliDorvo << QString();
    } catch (const std::exception& e) {
        Scrivi_LogErrore("c_ParamOper.Class_Initialize", e);
    }
    Dimensiona(int(s.aCentraliDorvo.size()));
}

// Existing entries keep their place; the arrays are cut or padded only at the end. The size
// includes the spare blank, so three installations need 4.
void c_ParamOper::Dimensiona(int elementi)
{
    elementi = qMax(1, elementi);
    while (aCentAss.size() > elementi) aCentAss.removeLast();
    while (aSectAss.size() > elementi) aSectAss.removeLast();
    while (aCentAss.size() < elementi) aCentAss << QString();
    while (aSectAss.size() < elementi) aSectAss << QString(8, ' ');
    // Dropped whenever the codes may have changed, as in the strCentAss setter; the sector setter
    // leaves it alone.
    assegnate_.reset();
}

QString c_ParamOper::strCentAss(int i) const { return i >= 0 && i < aCentAss.size() ? aCentAss[i] : QString(); }

void c_ParamOper::strCentAss(int i, const QString& strNewValue)
{
    if (i >= 0 && i < aCentAss.size()) {
        aCentAss[i] = strNewValue;
        assegnate_.reset();
    }
}

QString c_ParamOper::strSectAss(int i) const { return i >= 0 && i < aSectAss.size() ? aSectAss[i] : QString(); }

void c_ParamOper::strSectAss(int i, const QString& strNewValue)
{
    // Padded or cut to exactly eight characters: "4095" is stored with four blanks after it.
    if (i >= 0 && i < aSectAss.size()) aSectAss[i] = strNewValue.leftJustified(8, ' ', true);
}

c_ParamOper& objParamOper()
{
    if (!istanza()) istanza() = std::make_unique<c_ParamOper>(c_ParamOper::Vuoto{});
    // The reference holds until Crea_ParamOper or Azzera_ParamOper replaces the object; a log-in
    // assigns into it and keeps it valid.
    return *istanza();
}

void Crea_ParamOper() { istanza() = std::make_unique<c_ParamOper>(); }
void Azzera_ParamOper() { istanza().reset(); }

int AbilMain()
{
    // 0 means no operator matched or an error occurred, 1 a match that is disabled or has level 0,
    // 2 logged in.
    int risultato = 0;
    OperatoriStato& s = Operatori();
    const QString codice = s.strCodiceLogin;
    s.strCodiceLogin.clear();  // the typed code is not kept: only the stored form of the operator found
    try {
        platform::db::Database db(Percorso_Dati(kDbAnagraf), platform::db::OpenMode::ReadOnly);
        platform::db::Recordset rs = db.openTable("Operator", "ID <> -1");
        bool trovato = false;
        // The break leaves the recordset on the matching row, and the reads below depend on that.
        for (; !rs.eof(); rs.moveNext())
            if (Verifica_Codice(codice, rs.text("Login"))) {
                trovato = true;
                break;
            }
        if (!trovato) return 0;
        s.strCodiceLogin = rs.text("Login");
        if (!rs.boolean("Abilitato") || rs.integer("Livello") == 0) return 1;

        // Filled aside and taken over whole, so that a failure half way leaves the object as it was.
        c_ParamOper nuovo = objParamOper();
        nuovo.booAbilitato = rs.boolean("Abilitato");
        nuovo.intLivello = qint16(rs.integer("Livello"));
        nuovo.intNumOper = qint16(rs.integer("ID"));
        nuovo.strNome = rs.text("Nome");
        nuovo.strLogin = s.strCodiceLogin;
        nuovo.booAllCentrali = rs.boolean("CentraleAss");
        nuovo.Dimensiona(int(s.aCentraliDorvo.size()));
        // A null list gives eight dots in every slot, while a list that is merely too short gives
        // empty codes and blank sectors for the slots it lacks.
        const bool nulla = rs.field("ListaCentrali").isNull();
        const QString centrali = rs.text("ListaCentrali");
        const QString settori = rs.text("ListaSettori");
        for (int i = 0; i < Numero_CentraliDorvo(); ++i) {
            nuovo.strCentAss(i, nulla ? QStringLiteral("........") : Slot_Lista(centrali, i));
            nuovo.strSectAss(i, nulla ? QStringLiteral("........") : Slot_Lista(settori, i));
        }
        objParamOper() = nuovo;
        s.booInstallatore = nuovo.intLivello < 5;
        risultato = 2;
    } catch (const std::exception& e) {
        Scrivi_LogErrore("Kest.AbilMain", e);
    }
    return risultato;
}

namespace {
const RegistraStato registraStatoParamOper([] { Azzera_ParamOper(); });
}  // namespace

namespace {
// The operations log names the operator logged in.
const bool operatoreOperazioni = (Installa_OperatoreOperazioni([] { return int(objParamOper().intNumOper); }), true);
}  // namespace
