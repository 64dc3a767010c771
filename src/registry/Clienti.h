#pragma once
// Customers: the rows of table `Clienti` of the registry, their numbering, save and deletion (with every
// installation of the customer and what is stored for it), and the printed customer card.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace platform::db { class Database; }
namespace platform::printer { class PrintDocument; }

// The columns of the customer card, as text ("" for a null column).
struct DatiCliente {
    QString ID, Nome, Gruppo, Indirizzo, Citta, Provincia, CAP, CodiceFiscale, PartitaIVA, Telefono1, Telefono2,
        Annotazioni;
};

constexpr int kMassimoNumeroCliente = 32767;

// The next customer number from the numbers in use: 1 for none; else the highest free number below the
// highest in use; else the highest + 1. Nothing when every number up to 32767 is taken.
std::optional<int> Prossimo_NumeroCliente(const QList<int>& usati);
// The same on the registry. Throws platform::PlatformError.
std::optional<int> Prossimo_NumeroCliente();

// A customer as the lists show it.
struct VoceCliente {
    QString id;  // the number as stored, as text
    qint64 numero = 0;
    QString nome, gruppo, telefono1, indirizzo;
};
// Every customer of the registry in name order; customers of one name by number. Throws
// platform::PlatformError on a failure, after the rows read so far.
void Leggi_Clienti(const std::function<void(const VoceCliente&)>& riga);

// The customer with number `id` (bound as a number); nothing when there is none or `id` is not a number.
// Throws platform::PlatformError on a database failure.
std::optional<DatiCliente> Leggi_Cliente(const QString& id);
// Inserts the row, or updates the row with that number, whole: empty fields as empty texts, the province in
// upper case. Throws platform::PlatformError (also for an empty name or a number that is not 1..32767).
void Salva_Cliente(const DatiCliente& cliente);

struct EsitoEliminaCliente {
    bool riuscita = false;  // everything of the customer is gone
    bool eliminato = false; // the customer's and installations' rows are gone (the rest may have failed)
    int testo = 0;          // dictionary text for the status panel: 429 deleted, else why not / what failed
    QStringList impianti;   // installation codes removed with the customer (eight digits)
};
// Deletes customer `id` with every installation of theirs. Refused (nothing touched) while a panel session
// is up with one of those installations. The customer's row and the installations' rows go in one
// transaction; then, per installation, the operators' slots (Dorvo), its database and the engine's side
// files, and its records in the archives (CancellaImpianto). A failure after the commit is logged as
// "FrmDatiC.CmdElimina_Click" and reported, and the remaining steps still run.
EsitoEliminaCliente Elimina_Cliente(const QString& id);

// The printed customer card of a stored row: title, name line, ten labelled lines, the notes.
void Stampa_SchedaCliente(platform::printer::PrintDocument& doc, const QString& titolo, const DatiCliente& c);
