#pragma once
// The fixture of the alarm archive tests: a program folder with the dictionaries and every database, an
// operator logged in, dialogs answered only from the queue, and helpers that fill the registry, the
// recent-alarm archive and the histories, open the window as the navigation does and read what it shows.

#include "support/AmbienteApp.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class FrmAllarmi;
class QAbstractButton;
class GrigliaAllarmi;

class AmbienteAllarmi : public testsupport::AmbienteApp {
protected:
    void SetUp() override;

    // The logged-in operator: level; `centrali` the Dorvo installations assigned (eight digits) and their
    // sector masks.
    void Accedi(int livello, const QStringList& centrali = {}, const QStringList& settori = {});
    // A registry row with its installation database and an empty alarm history.
    void Impianto(int codice, const QString& modello, int cliente, const QVariantMap& altri = {});
    // A row of the recent-alarm archive; returns its key.
    qint64 Allarme(int codice, int allarme, const QString& quando, const QVariant& info = {},
                   const QString& tipo = QStringLiteral("Kest"), const QVariant& flag = 0, const QVariant& cliente = {});
    // A row of an installation's history.
    void Storico(int codice, int allarme, const QString& quando, const QVariant& cliente = {});
    int Conta(const QString& file, const QString& sql = QStringLiteral("SELECT COUNT(*) FROM Allarmi"),
              const QVariantList& params = {});

    FrmAllarmi* Apri();
    // The texts of a grid's rows, cells joined by "|".
    static QStringList Righe(const GrigliaAllarmi* g);
    static QString Messaggio();
    static int Beep();  // beeps sounded since the last call
    // A click on a check or option button's caption, where a person clicks (not the middle of a wide box).
    static void Clic_Opzione(QAbstractButton* b);
};

// A date and time n minutes before now, as stored.
QString Minuti_Fa(int minuti);
