#pragma once
// The side records of an installation, read and written for the windows that show them: its contacts
// (`Annotaz` of its database), its sold articles (`Descriz` of its database) and its service visits
// (`Interventi` of the registry). A read hands every row to `riga` and throws on a failure, after the rows
// read so far; a write is one statement that stores nothing when a value cannot be taken; the update or
// deletion of a row that is no longer there throws kNoCurrentRecord.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

struct Contatto {
    qint64 chiave = 0;  // IdRiga
    QString nome, indirizzo, telefono, note;
};
// By name, or (`perNome` false) in the order they were stored; ties by key.
void Leggi_Contatti(const QString& codice, bool perNome, const std::function<void(const Contatto&)>& riga);
// Without a key: a new row.
void Scrivi_Contatto(const QString& codice, std::optional<qint64> chiave, const Contatto& c);
void Elimina_Contatto(const QString& codice, qint64 chiave);

struct Articolo {
    qint64 chiave = 0;
    QVariant data;  // DataVendita as stored (null: none)
    QString articolo, quantita, prezzo;
};
// Rows without a date first; rows of one date in the order they were stored.
void Leggi_Articoli(const QString& codice, const std::function<void(const Articolo&)>& riga);
void Scrivi_Articolo(const QString& codice, std::optional<qint64> chiave, const Articolo& a, const QDate& data);
void Elimina_Articolo(const QString& codice, qint64 chiave);

struct Visita {
    qint64 chiave = 0;
    QVariant data;       // DataIntervento as stored
    QDateTime quando;    // the same as a date and time (invalid when it reads as none)
    QVariant tecnico;    // ID_Operatore as stored (null: none)
    QString nomeTecnico; // the name of the first operator row with that number ("" for none)
    QString anomalia, ricambio, prezzo;
};
// The visits of installation `codice` in date order; visits of one day in the order they were stored.
void Leggi_Visite(const QString& codice, const std::function<void(const Visita&)>& riga);
// The technician must be an operator row (the placeholder -1 included); nothing is stored without one.
enum class EsitoVisita { Scritta, SenzaTecnico, TecnicoAssente };
EsitoVisita Scrivi_Visita(const QString& codice, std::optional<qint64> chiave, std::optional<qlonglong> tecnico,
                          const Visita& v, const QDate& data);
void Elimina_Visita(const QString& codice, qint64 chiave);
