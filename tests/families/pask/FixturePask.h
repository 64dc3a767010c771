#pragma once
// Fixture of the wireless store and codec tests: a program folder with the English dictionary, the registry
// with one `Pask` installation and its database made from the model's definition, a fresh error log and the
// images at their start values; helpers to set and read rows and count error-log lines.

#include "families/pask/stores/RecordPask.h"
#include "support/Leggibili.h"
#include "support/TestFolder.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>


namespace pasktest {

inline const QString kCodice = QStringLiteral("00004321");

// The wireless panel's command codes that the whole-call tests answer and count.
inline constexpr int kUpModem = 34, kDnModem = 66, kUpNodoIO = 49, kUpConfig = 98, kUpStatoSettori = 117;

class FixturePask : public testsupport::FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Another installation of the registry with its database (the fixture's is made by SetUp).
    void impianto(const QString& codice, const QString& modello);
    void esegui(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodice);
    QVariant valore(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodice) const;
    // Values of the first column of a query, joined by "|" (empty columns as "<null>").
    QString colonna(const QString& sql, const QVariantList& parametri = {}, const QString& codice = kCodice) const;
    QVariant anagrafe(const QString& sql, const QVariantList& parametri = {}) const;
    // Error-log lines naming `procedura`.
    int righeLog(const QString& procedura) const;
    // A node row of line 1.
    void nodo(int nodo, int classe, int tipo, int ingressi, int uscite, const QString& nome = {});

    PaskImmagini immagini;  // the images the store's calls go through
};

// Dictionary text n without its blanks.
QString T(int n);

// A communicator block `b` with the default per-event tables a download carries at positions 22 to 71 (A)
// and 72 to 121 (B).
QByteArray Con_TabellePredefinite(QByteArray b);

// The wireless windows' tests: the prepared archives, no update check at the port window's start, and operator
// "Anna" at level 1 with installer rights and every installation.
void Prepara_FinestrePask();

}  // namespace pasktest
