#pragma once
// The fixture of the archive tests: a program folder with every database, a level-1 operator logged in, a
// registry of three installations with rows in every archive, and a snapshot of the data folder that
// compares every table of every database.

#include "support/AmbienteApp.h"

#include <QMap>
#include <QString>
#include <QStringList>

class FrmSistema;

// Every database of a folder: file name (lower case) -> table -> its rows in key order, each as text.
using Istantanea = QMap<QString, QMap<QString, QStringList>>;

class AmbienteArchivio : public testsupport::AmbienteApp {
protected:
    void SetUp() override;

    void Accedi(int livello);
    // Customers 5 "Neri" (installations 12 Dorvmini and 345 Kest) and 6 "Gialli" (7 Dorvmaxim), their
    // databases and alarm histories, alarms, events, log entries and service visits of each, two operators
    // with lists for the two Dorvo installations.
    void Popola();
    static Istantanea Fotografa(const QString& cartella);
    static QString Dati();
    // The window as the navigation opens it.
    FrmSistema* Apri();
    // Backs up through the window into `cartella`: every installation, or the codes given.
    QString Salva(const QString& cartella, const QStringList& codici = {});
    static void Esegui(const QString& db, const QString& sql, const QVariantList& params = {});
    static QVariant Valore(const QString& db, const QString& sql, const QVariantList& params = {});
};
