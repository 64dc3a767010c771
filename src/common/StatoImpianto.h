#pragma once
// What belongs to one installation besides its database: the images of its data, its limits and its counts,
// read and written by the windows, the session and the steps that work on it. One object an installation for
// as long as something holds it (a window opened for it, the selection naming it, the session with its
// panel, a step under way): made when something first needs that installation, freed when the last holder
// lets it go, so that a window opened again reads its installation afresh. Two installations never share
// one, and choosing another installation changes which object the next window gets, never what one held
// already holds.
//
// Each subsystem keeps its struct in the object as a part of its own type (StatoImpianto::Parte), made at its
// start values when first asked for: this layer needs to know none of them.

#include <QString>
#include <memory>
#include <typeindex>
#include <unordered_map>

class StatoImpianto {
public:
    explicit StatoImpianto(QString codice) : codice_(std::move(codice)) {}
    StatoImpianto(const StatoImpianto&) = delete;
    StatoImpianto& operator=(const StatoImpianto&) = delete;

    // The installation's code (eight digits; "" for the object of no installation).
    const QString& Codice() const { return codice_; }

    // The part of type T, at its start values when first asked for.
    template <class T>
    T& Parte()
    {
        std::shared_ptr<void>& p = parti_[std::type_index(typeid(T))];
        if (!p) p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }

private:
    friend void Rinomina_StatoImpianto(const QString& vecchio, const QString& nuovo);
    QString codice_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> parti_;
};

// The object of installation `codice` that something holds, or a new one when nothing does. An empty code
// gives a new object each time, for no installation.
std::shared_ptr<StatoImpianto> Stato_Impianto(const QString& codice);
// Installation `vecchio` took code `nuovo`: its object, if one lives, is `nuovo`'s from now on.
void Rinomina_StatoImpianto(const QString& vecchio, const QString& nuovo);

// The object of the installation the selection names (registry/Selezione.h installs it; without it, one
// object of no installation). Only for what still reads "the selected installation's" state: what works on an
// installation takes its own (Finestra::Stato, the session's, a step's ImpiantoScelto).
StatoImpianto& Stato_Selezione();
void Installa_StatoSelezione(StatoImpianto& (*stato)());
