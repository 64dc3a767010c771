#pragma once
// An alarm message from its acceptance to its store, what a family's decoder reads in it, and what the
// messages of a call brought. A message keeps the installation, the family and the customer its call was
// accepted with: its decoder, its store and its place in the queue take them from it, never again from a
// session that may have ended meanwhile.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

struct MessaggioAllarme {
    QString codiceImp;  // the installation that sent it, eight digits ("" when its call named none)
    QString famiglia;   // its call's family text (RegoleLinea::famigliaChiamata): the `Tipo` of its alarms
    QString idCliente;  // the installation's customer in the registry ("" when the registry names none)
    QByteArray dati;    // as received, one char per byte, code byte first
    QString modello;    // the installation's model in the registry (`Centrale`), as stored
};

// One alarm of a message: its code and its record as received.
struct AllarmeRicevuto {
    int codice = 0;
    QByteArray info;
};

// What a family's decoder reads in a message, storing nothing and waiting for nothing: its alarms in record
// order, and the steps the message asks for once they are stored (a notice, a pause, a window), in order.
struct AllarmiMessaggio {
    std::vector<AllarmeRicevuto> allarmi;
    // booAllarmiRicevuti as the message leaves it; none: as it was.
    std::optional<bool> ricevuti;
    std::vector<std::function<void()>> passi;
    // Decoding stopped at a record too short for its mapping: the alarms before it are stored and the steps
    // run, then the alarm-call handler reports it.
    std::exception_ptr errore;
};

// What the alarm messages handled together brought, as the link tells it once they are handled. The
// installation, family and customer are those of the latest message that was accepted.
struct AllarmiChiamata {
    QString codiceImp;
    QString famiglia;
    QString idCliente;
    int memorizzati = 0;    // alarms stored from the messages
    int manuali = 0;        // of them, those that need manual handling
    bool ricevuti = false;  // booAllarmiRicevuti as the messages left it
    // The latest message of the call was refused (not stored): the panel sends it again, and the call goes on
    // for it.
    bool ripetizioneAttesa = false;
    // The latest alarm that needs manual handling: its text, its code and its `Info` as stored.
    QString testoManuale;
    int codiceManuale = 0;
    QVariant infoManuale;
    // What the stored alarms lack, each once, as the alarm window tells it (the panel's status not read,
    // the installation's programming unreadable).
    QStringList mancanze;
};

// Adds the texts of `altre` that `mancanze` does not hold yet, in order.
inline void Mancanze_Aggiungi(QStringList& mancanze, const QStringList& altre)
{
    for (const QString& t : altre)
        if (!mancanze.contains(t)) mancanze << t;
}
