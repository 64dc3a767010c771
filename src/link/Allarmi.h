#pragma once
// The alarms of an alarm call: the decoders of the four record formats, the store of one alarm in the alarm
// archive (with the 3D viewer's alarm file), and the copy of the stored alarms into the installation
// histories. Everything runs on the GUI thread inside the alarm-call handling.
//
// A message is the panel's text as received, one char per byte, beginning with its message code.

#include "storage/TipiAllarme.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QDateTime;
class QMessageBox;

// Record counts: the body length divided by the record length, rounded to the nearest whole number with
// halves to the even one (a trailing fragment longer than half a record counts as a record).
int Conta_Record(int lunghezza, int record);

// Alarm code of one record, by the tables of each family. A record too short for the byte the mapping needs
// throws platform::PlatformError (5): the decoder stops there, and the alarm-call handler reports it.
int Codice_AllarmeDorvo(const QByteArray& record);
int Codice_AllarmeLirnu(const QByteArray& record, bool tuvio);

// The type of a stored record (event code byte 1, phase byte 2); 0 when it reads as none of the types.
int Tipo_AllarmePask(const QByteArray& record);

// The decoders: the alarms of a message are stored in record order by Memorizza_Allarmi; the answers are
// OR-ed into booAllarmeManuale, and each returns whether it is set afterwards. An empty message, or one
// longer than the frame layer assembles (kMaxMessaggio), returns false at once.
// A first byte other than 18 (D, L, P) or an unknown Kest code shows the message box with text 832 (once for a
// message, however many unknown codes it holds) and stores nothing for it. Throws as Codice_Allarme* do.
bool Decodifica_AllarmiKest(const QByteArray& messaggio);
bool Decodifica_AllarmiDorvo(const QByteArray& messaggio);
bool Decodifica_AllarmiLirnu(const QByteArray& messaggio, bool tuvio);
bool Decodifica_AllarmiPask(const QByteArray& messaggio);

// Stores one alarm of the session's installation in Allarmi.mdb and answers 1 when its description marks
// manual handling, else 0. A failure shows the storage-failure text in the status panel, takes back the
// acknowledgement of the frame when it is not written yet, reports the alarm (Segnala_AllarmeNonMemorizzato)
// and answers 0.
int Memorizza_Allarme(int codice, const QByteArray& info);
// The alarms of one message, stored the same way in one transaction: all of them, or after a failure none
// (the acknowledgement is taken back, so the panel sends the message again). 1 when one marks manual handling.
struct AllarmeRicevuto {
    int codice = 0;
    QByteArray info;
};
int Memorizza_Allarmi(const std::vector<AllarmeRicevuto>& allarmi);

// Whether the alarm archive can take alarms: the file opens and its table has the columns an alarm fills.
// False with the reason in *motivo. Checked before an alarm message is acknowledged.
bool Archivio_AllarmiPronto(QString* motivo = nullptr);
// An alarm of the session's installation that could not be stored: one error-log line, one operations-log
// entry, and a notice (objectName "AvvisoAllarme", button "CmdOK") that stays on screen over
// every window until the operator closes it; the call goes on meanwhile. While it is up, further failures of
// the same installation add nothing to it.
void Segnala_AllarmeNonMemorizzato(int numero, const QString& motivo);
// That notice while it is on screen, else nullptr.
QMessageBox* Avviso_AllarmeAperto();

// The Kest status text of an installation's database: the zones in alarm or tamper ("Z3-Z12-"), or for
// alarms 16 and 17 the arming state. Throws platform::PlatformError.
QString Testo_StatoKest(const QString& codiceImp, int codiceAllarme);

// One line of a viewer alarm file: six quoted fields, CR LF. The record becomes the decimal codes of its
// hexadecimal digits (byte 31 gives "4970").
QByteArray Riga_FileAlm(const QDateTime& quando, const QString& codiceImp, const QString& idCliente,
                        const QString& famiglia, int codiceAllarme, const QByteArray& info);
// Writes a new ".ALM" file in the data folder under the next running number; throws platform::PlatformError.
void Scrivi_FileAlm(const QString& codiceImp, const QString& idCliente, const QString& famiglia, int codiceAllarme,
                    const QByteArray& info);

// The same with the information field as it stands (the live status's zone files: line, node, point).
QByteArray Riga_FileAlmTesto(const QDateTime& quando, const QString& codiceImp, const QString& idCliente,
                             const QString& famiglia, int codiceAllarme, const QString& campoInfo);
void Scrivi_FileAlmTesto(const QString& codiceImp, const QString& idCliente, const QString& famiglia,
                         int codiceAllarme, const QString& campoInfo);
// Writes a new ".ALM" file with the line `riga` makes for the time of writing.
void Scrivi_FileAlmRiga(const std::function<QByteArray(const QDateTime&)>& riga);
// The running number of the next viewer alarm file (0 to 9999, then round again); set by test setups.
qint16 Numero_FileAlm();
void Imposta_NumeroFileAlm(qint16 numero);

// Copies every alarm not yet copied into its installation's history, flags it, warns about histories of
// more than 300 rows and trims the archive to its 100 newest rows plus those not yet copied. A history that
// is missing or cannot be written holds back only its own installation's rows (error-log line
// "General.Trasf_Allarmi"); the others are copied and the trim runs all the same.
void Trasf_Allarmi();
