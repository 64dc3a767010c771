#include "storage/Salvaguardia.h"

#include "platform/db/FileOps.h"
#include "shell/LogErrore.h"
#include "storage/Percorsi.h"

#include <QFile>

Salvaguardia::Salvaguardia(const QString& codice, const QString& procedura) : procedura_(procedura)
{
    try {
        percorso_ = Percorso_Impianto(codice);
        const QString copia = Percorso_Dati(codice + QStringLiteral(".ricostruzione"));
        platform::db::replaceDatabase(percorso_, copia);
        copia_ = copia;
    } catch (const std::exception& e) {
        Scrivi_LogErrore(procedura_, e);
    }
}

Salvaguardia::~Salvaguardia() { rimetti(); }

void Salvaguardia::conferma()
{
    if (!pronta()) return;
    QFile::remove(copia_);
    copia_.clear();
}

bool Salvaguardia::ripristina()
{
    rimetti();
    return ripristinata_;
}

void Salvaguardia::rimetti()
{
    if (!pronta()) return;
    try {
        platform::db::replaceDatabase(copia_, percorso_);
        QFile::remove(copia_);
        ripristinata_ = true;
    } catch (const std::exception& e) {
        // The copy stays beside the database, for the operator to put back.
        Scrivi_LogErrore(procedura_, e);
    }
    copia_.clear();
}
