#pragma once
// The fixture of the event tests: a program folder with every database, an operator logged in, dialogs
// answered only from the queue, the in-process line (virtual time) with the panel simulator and its panel
// image on the other end, and helpers that select an installation, bring up its session and
// read the event archive.

#include "platform/db/Database.h"
#include "support/AmbienteApp.h"
#include "support/PanelImage.h"
#include "support/PanelSimulator.h"
#include "support/LineaInterna.h"

#include <QString>
#include <QStringList>
#include <memory>

class FrmEventi;

class AmbienteEventi : public testsupport::AmbienteApp {
protected:
    void SetUp() override;
    void TearDown() override;

    static inline const QString kCodice = QStringLiteral("00000042");

    void Accedi(int livello);
    // The registry row (customer 7), the installation database of `modello` and the selection.
    void Impianto(const QString& modello, const QString& codice = kCodice);
    // The line open, the simulator answering from `image` in the family's framing,
    // and the session marked up with the selected installation.
    void Connetti();
    // The event window of the selection, opened through the navigation.
    FrmEventi* Apri();
    // The grid's rows, cells joined by "|".
    static QStringList Righe(FrmEventi* f);
    // Rows of `Eventi` of the installation in storing order, the given columns joined by "/".
    static QStringList Archivio(const QStringList& colonne, const QString& codice = kCodice);
    static int Conta(const QString& sql, const QVariantList& p = {});
    static void Esegui(const QString& db, const QString& sql, const QVariantList& p = {});
    // An archived event row: columns and values.
    static void Inserisci(const QVariantMap& valori);
    // A menu entry of the window chosen as the operator does.
    static void Scegli(QWidget* f, const char* voce);
    QString Messaggio() const;

    std::unique_ptr<testsupport::LineaInterna> linea;
    std::unique_ptr<testsupport::PanelSimulator> sim;
    testsupport::PanelImage image;
};

inline QByteArray Byte(int v) { return QByteArray(1, char(static_cast<unsigned char>(v))); }
