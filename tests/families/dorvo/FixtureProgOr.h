#pragma once
// Fixture of the time-programmer tests: the Dorvo fixture's Dorvmaxim installation 42 and a Dorvmini
// installation 43, a realistic programme (every kind of data filled) and a text of a whole model that two
// models can be compared by.

#include "FixtureDorvo.h"

#include "families/dorvo/stores/ModelloProgOr.h"

namespace dorvotest {

inline const QString kCodiceMini = QStringLiteral("00000043");

class FixtureProgOr : public FixtureDorvo {
protected:
    void SetUp() override;

    // Fills the model of installation 42 (selected) with three entities and everything they can hold, and saves it.
    void Programma_Realistico();
    // The same for a suite that tests something else on it, right after this fixture's SetUp: the saved
    // database is made once for the build of the tests and copied, the two saves' entries logged.
    void Programma_Realistico_Preparato();
    // A query on installation 43.
    void EseguiMini(const QString& sql, const QVariantList& p = {});
    QVariant ValoreMini(const QString& sql, const QVariantList& p = {});

private:
    void Realistico(bool preparato);
};

// The model of the selection's installation: the one a time programmer window opened there edits.
inline ProgrammaOrario& ProgOr_Selezione() { return ProgOr(Stato_Selezione()); }

// Every value of a model, one line each (the schedules included), for comparisons.
QStringList Descrivi(const ProgrammaOrario& m);
// A command of the schedules.
ComandoRec Cmd(int tipo, const char* ora, int param, int attributo);

}  // namespace dorvotest
