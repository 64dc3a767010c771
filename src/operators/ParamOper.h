#pragma once
// The operator-parameter object: the operator who last logged in (name, level, number, enabled flag, code in
// its stored form, installation and sector lists), read by every window; and the log-in check AbilMain.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db { class Database; }

class c_ParamOper {
public:
    // Class_Initialize: loads aCentraliDorvo (the Dorvo installations of the registry) and sizes the lists.
    c_ParamOper();
    // An object without the registry (before start-up made the real one).
    struct Vuoto {};
    explicit c_ParamOper(Vuoto);

    QString strNome;
    qint16 intLivello = 0;
    bool booAbilitato = false;
    qint16 intNumOper = 0;
    QString strLogin;            // the operator code in stored form
    bool booAllCentrali = false; // assigned every Dorvo installation

    // Slot i of the operator's ListaCentrali: an 8-digit installation code or "........" ("" past the bounds).
    QString strCentAss(int i) const;
    void strCentAss(int i, const QString& strNewValue);
    // Slot i of the operator's ListaSettori, always 8 characters (padded with blanks or cut).
    QString strSectAss(int i) const;
    void strSectAss(int i, const QString& strNewValue);
    // Bounds shared with aCentraliDorvo: elements 0..n, element n spare.
    int Elementi() const { return int(aCentAss.size()); }
    void Dimensiona(int elementi);

    // Whether the logged-in operator may see the installation: always for a model outside the Dorvo family,
    // else when one of the operator's slots holds the code (any text form; compared as eight digits).
    bool booConfronta_Centrali(const QString& strTipoCen, const QString& strCodCentrale) const;

    // Upkeep of every operator's stored lists (slot i belongs to entry i of aCentraliDorvo) and reload of the
    // logged-in operator's lists. Each rewrites all the rows in one transaction; a failure is logged and
    // leaves every stored list as it was.
    // A Dorvo installation is being added to the registry: inside the caller's transaction on `db`, which
    // holds its row already, every operator's lists get it with all its sectors. Another model changes
    // nothing. Nothing in memory changes: once the caller committed, Gestisci_Ripristino reloads the lists,
    // so that a failure before the commit leaves the stored and the in-memory slots as they were. Throws.
    void Gestisci_NuovaCentrale(platform::db::Database& db, const QString& strAppCodImp, const QString& StrTipoC);
    // An installation's code changed from strAppOldImp to strAppCodImp (the registry holds the new one).
    void Gestisci_CambioCodice(const QString& strAppCodImp, const QString& strAppOldImp);
    // An installation was deleted from the registry: its slot is dropped from every operator's lists.
    void Elimina_CentraleAssociata(const QString& strAppCodImp);
    // The registry was restored or merged: the code list and the logged-in operator's lists are reloaded
    // from `db` (left open). The stored lists are not rewritten.
    void Gestisci_Ripristino(platform::db::Database& db);

private:
    // Refills the in-memory lists from the stored row of intNumOper (throws when there is none).
    void Carica_ListeOperatore(platform::db::Database& db);

    QStringList aCentAss;
    QStringList aSectAss;
    // The slots as a set, made at the first check after a change: lists of thousands of installations are
    // checked row by row.
    mutable std::optional<QSet<QString>> assegnate_;
};

// The one instance (an empty one until start-up creates it with Crea_ParamOper).
c_ParamOper& objParamOper();
void Crea_ParamOper();
void Azzera_ParamOper();  // tests

// Checks Operatori().strCodiceLogin: 0 no operator has this code (or the check failed), 1 the operator is
// disabled or has level 0, 2 accepted (objParamOper holds the operator).
int AbilMain();
