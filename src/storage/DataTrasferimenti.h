#pragma once
// The transfer date stamps and the last-call stamp of an installation's registry row (`Impianti`).

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

enum TipoChiamata : qint16 {
    tcNessuna = 0,     // no call yet
    tcDaCentrale = 1,  // the panel called the workstation (alarm call or programming call)
    tcDaPC = 2,        // the workstation called the panel
};

// The download-stamp column of a window's page: by window name (compared exactly), the section (the tab on
// show), and for the bus-line windows the line `strSeriale` ("1".."3"), for the time programmers the group
// kind `intTipoGruppo` (0..3). Empty when the window or page has no stamp.
QString Colonna_DataDown(const QString& finestra, int sezione, const QString& strSeriale = {}, int intTipoGruppo = 0);

// After a successful download: stamps the page's column of the installation's row with the current date and
// time. Returns the text the window shows in its `LblUSD`: the stamp as "dd/mm/yyyy     hh:mm", the empty
// text when the page has no column, or nothing when the label stays as it was (no registry row for the
// code, or a failure, written to the error log as "Kest.DataDown").
std::optional<QString> DataDown(const QString& finestra, int sezione, const QString& strCodiceImp,
                                const QString& strSeriale = {}, int intTipoGruppo = 0);

// A stamp column of the installation's row as it stands (a null value for none), and the same put back, for
// a page whose blocks stamp one by one and whose upload failed part-way. Nothing for no registry row or a
// failure (written to the error log as "General.Timbro_Impianto"); the put-back says whether it was written.
std::optional<QVariant> Timbro_Impianto(const QString& strCodiceImp, const QString& colonna);
[[nodiscard]] bool Riporta_Timbro(const QString& strCodiceImp, const QString& colonna, const QVariant& valore);
// Every upload stamp of the row ("Up..." columns) as it stands, and the same put back in one transaction, for
// a whole upload that may fail after some blocks stamped. Failures as for the single stamp.
std::optional<QVariantMap> Timbri_Carico(const QString& strCodiceImp);
[[nodiscard]] bool Riporta_Timbri(const QString& strCodiceImp, const QVariantMap& timbri);

// The two stamp columns a window's date labels show (`LblUCD`, `LblUSD`), from the installation's registry
// row: as stored (a null value for none) and as a date (invalid when Null or not a date). A column named
// empty is not read. `trovato` is false without a row. Nothing after a failure, written to the error log
// under `procedura`, the caller's name.
struct TimbriPagina {
    bool trovato = false;
    QVariant carico, scarico;
    QDateTime dataCarico, dataScarico;
};
std::optional<TimbriPagina> Timbri_Pagina(const QString& strCodiceImp, const QString& colCarico, const QString& colScarico,
                                          const QString& procedura);

// Records the last call with an installation: `DateLastCall` = now, `TypeLastCall` = the call type. A code
// without a registry row writes nothing; a failure goes to the error log as "General.Aggiorna_Data_Ora".
void Aggiorna_Data_Ora(const QString& codice, int tipoChiamata);

// A transfer stamp as the date labels show it: "dd/mm/yyyy     hh:mm" (five blanks). The dates an operator
// types and reads in a field (the card's installation and test dates) take the form below.
QString Testo_Etichetta_Data(const QDateTime& quando);
// A date on the screens: "dd-mm-yyyy" in every language, as the date fields take it (digits only: no
// month name of another language).
QString Data_Schermo(const QDate& data);
