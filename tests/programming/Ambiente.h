#pragma once
// The fixture of the codes and keys tests: a program folder with every database, an operator logged in at a
// level, one installation of a model with its registry row (access codes encrypted as the registry keeps
// them) and its database, and, for the transfer tests, the in-process line (virtual time: the link's timers
// and waits cost nothing and a busy machine changes nothing) with the panel simulator on the far end and the
// session marked up.

#include "platform/db/Database.h"
#include "support/AmbienteApp.h"
#include "support/PanelSimulator.h"
#include "support/LineaInterna.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

class AmbienteCodici : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    static inline const QString kCodice = QStringLiteral("00000042");
    void Accedi(int livello);
    // Installation 42 of the model, its database and selection; the two access codes stored encrypted.
    void Impianto(const QString& modello, const QString& codInstalla = QStringLiteral("123456"),
                  const QString& teleSorvegl = QStringLiteral("654321"), bool utente2 = false);
    void Esegui(const QString& sql, const QVariantList& p = {});
    QVariant Valore(const QString& file, const QString& sql, const QVariantList& p = {});
    QString Db() const;
    // The access code of a column in the clear ("?" when it does not decrypt).
    QString Codice(const QString& colonna, const QString& codice = kCodice);

    // The line and the session with installation 42; the simulator answers uploads from `risposte` (by
    // request bytes) and keeps every download.
    void Collega();
    // Serves the program on the virtual clock until `fatto` holds or `ms` nominal milliseconds have passed.
    bool Attendi(const std::function<bool()>& fatto, qint64 ms) { return testsupport::LineaInterna::attendi(fatto, ms); }
    QList<QByteArray> Richieste(quint8 codice) const;  // distinct complete requests of a code, in order

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<testsupport::PanelSimulator> sim;
    QMap<QByteArray, QList<QByteArray>> risposte;  // request -> replies in turn (the last one repeats)
    std::function<void(const QByteArray&)> scarico;  // sees every download request
};

inline QByteArray B(std::initializer_list<int> v)
{
    QByteArray out;
    for (int x : v) out += char(static_cast<unsigned char>(x));
    return out;
}
