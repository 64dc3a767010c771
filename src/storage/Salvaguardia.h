#pragma once
// The guard of a step that replaces much of an installation's database at once (a configuration capture, a
// store that replaces every row of a kind): the database is copied when the guard starts, the copy dropped
// when the step confirms, and put back in one step otherwise (the guard left without confirmation), so that
// a step that fails part way leaves the database exactly as it was. Failures are logged under `procedura`.

#include <QString>

class Salvaguardia {
public:
    // Copies the installation's database; pronta() says whether the copy exists (the step must not start
    // without it).
    Salvaguardia(const QString& codice, const QString& procedura);
    ~Salvaguardia();
    Salvaguardia(const Salvaguardia&) = delete;
    Salvaguardia& operator=(const Salvaguardia&) = delete;

    [[nodiscard]] bool pronta() const { return !copia_.isEmpty(); }
    // The step succeeded: the copy is dropped.
    void conferma();
    // The step failed: the copy is put back now (also what the destructor does). True when the database is
    // as it was when the guard started; a copy that cannot be put back stays beside it, logged.
    [[nodiscard]] bool ripristina();

private:
    void rimetti();
    QString percorso_, copia_, procedura_;
    bool ripristinata_ = false;
};

// At start-up: a guard's copy left by a step cut short (the program killed) puts its installation's database
// back as it was before the step, and goes; a copy whose installation has no database is removed; a copy that
// cannot be put back stays for the next start. Each is written to the error log. Copies of guards alive in
// this process are left alone.
void Recupera_Ricostruzioni();
