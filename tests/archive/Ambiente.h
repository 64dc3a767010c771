#pragma once
// The fixture of the archive tests: a program folder with every database, a level-1 operator logged in, a
// registry of three installations with rows in every archive, and a snapshot of the data folder that
// compares every table of every database.

#include "support/AmbienteApp.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

class FrmSistema;

// Every database of a folder: file name (lower case) -> table -> its rows in key order, each as text.
using Istantanea = QMap<QString, QMap<QString, QStringList>>;

class AmbienteArchivio : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    void Accedi(int livello);
    // Customers 5 "Neri" (installations 12 Dorvmini and 345 Kest) and 6 "Gialli" (7 Dorvmaxim), their
    // databases and alarm histories, alarms, events, log entries and service visits of each, two operators
    // with lists for the two Dorvo installations.
    void Popola();
    static Istantanea Fotografa(const QString& cartella);
    static QString Dati();
    // The files of `cartella` that another local user could read or write.
    static QStringList Aperti_AdAltri(const QString& cartella);
    // The window as the navigation opens it.
    FrmSistema* Apri();
    // Backs up through the window into `cartella`: every installation, or the codes given.
    QString Salva(const QString& cartella, const QStringList& codici = {});
    // Answers the passphrase dialog: types `frase` (and `conferma` in the second box of a new passphrase),
    // then clicks `pulsante`; `dopo` inspects the dialog when the click left it open.
    static void Accoda_Frase(const QString& frase, const QString& conferma = QString(),
                             const QString& pulsante = "CmdOkNo_0", std::function<void(QDialog&)> dopo = {});
    static void Esegui(const QString& db, const QString& sql, const QVariantList& params = {});
    static QVariant Valore(const QString& db, const QString& sql, const QVariantList& params = {});
};
