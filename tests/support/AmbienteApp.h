#pragma once
// The common fixture of the tests that run the program's windows and modules: a program folder with the
// shipped dictionaries (English loaded), the shared state of every subsystem at its start values
// (Azzera_Stati), dialogs answered only from the
// queue, and helpers that fill the registry and read what the program left.

#include "support/Leggibili.h"
#include "support/TestFolder.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace testsupport {

// A window of the installation menus saved after another installation was chosen (a row of each family's table).
struct SalvataggioAltrove {
    const char* finestra;
    const char* marca;   // a value of the window's installation that its save writes back
    const char* valore;  // where the save writes it
    const char* voce;    // the log entry of the save
};

class AmbienteApp : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an operator row (the code stored as its salted hash; an empty code stores none).
    void AggiungiOperatore(int id, const QString& nome, const QString& codice, int livello, bool abilitato = true,
                           const QVariant& listaCentrali = QVariant(), const QVariant& listaSettori = QVariant(),
                           bool centraleAss = false);
    void AggiungiCliente(int id, const QString& nome, const QVariantMap& altri = {});
    void AggiungiImpianto(int codice, const QString& modello, int idCliente = 0, const QVariantMap& altri = {});
public:
    // The programming windows' tests: the prepared archives, no update check at the port window's start, and
    // operator "Anna" at level 1 with installer rights and every installation.
    static void Prepara_Installatore();

protected:
    // Every database a first start makes (the model templates included) in the data folder: prepared once
    // for the build of the tests, then copied (support/Preparati.h).
    static void Archivi_PrimoAvvio();
    // The bytes of installation `codice`'s database file: the same before and after, no step wrote into it.
    static QByteArray Contenuto_Impianto(const QString& codice);
    // The first value `sql` reads from installation `codice`'s database.
    static QVariant Valore_Impianto(const QString& codice, const QString& sql);
    // Rows of the operations log in key order, the given columns joined by "/".
    static QStringList RigheOperaz(const QStringList& colonne);
    // The error log of the run ("" when nothing was written).
    static QString LogErrori();
    // Runs the posted events (activations, deferred deletions).
    static void Elabora();
    // What another local user could read or write below `radici` (files and folders, their whole trees), but
    // the files the test folder itself placed there (the dictionaries, the XDG folders file).
    static QStringList Aperti_AdAltri_Sotto(const QStringList& radici);
    // The full-size windows on screen, by name (one, after any road).
    static QStringList Finestre_AVista();
    // A picture of `w` for a look by eye, only when TRAVINEL_SCHERMATE names a folder (`nome`.png), and under a
    // window manager the whole screen with the window's frame (`nome`-schermo.png).
    static void Foto(QWidget* w, const QString& nome);
    // Runs `stampa` with the print target set to a PDF file in the test folder; the PDF's text (pdftotext).
    // `scegliendo` runs while the print chooser waits (another installation chosen meanwhile, say).
    QString Testo_StampaPdf(const QString& nome, const std::function<void()>& stampa,
                            const std::function<void()>& scegliendo = {});
};

}  // namespace testsupport

