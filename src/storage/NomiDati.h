#pragma once
// The data folder's names, listed once for the steps of a start that look at its thousands of files.

#include <QSet>
#include <QString>

#include <vector>

// The names of the data folder's files as one listing gives them: the installation databases and their alarm
// histories (thousands of them) by their codes, every other name as it is.
class NomiDati {
public:
    bool contains(const QString& nome) const;
    // Whether "<code of eight digits>.mdb", or "ALL<code>.mdb", is there.
    bool impianto(qint64 codice) const { return cerca(impianti_, codice); }
    bool storico(qint64 codice) const { return cerca(storici_, codice); }
    // Every name that is not of those two forms.
    const QSet<QString>& altri() const { return altri_; }

private:
    friend class ElencoDati;
    static bool cerca(const std::vector<qint32>& codici, qint64 codice);
    std::vector<qint32> impianti_, storici_;  // in order
    QSet<QString> altri_;
};
// Listed once, and again only when a name was added, removed or renamed since (the folder's modification
// time), or the folder was put in another's place: the guard recovery and every step of the start share one
// listing.
const NomiDati& Nomi_Dati();
// Starts listing the data folder on a thread of its own, for the next Nomi_Dati, which takes that listing if
// the folder has not changed since it began: the start lists it while it reads its settings.
void Avvia_ElencoDati();
