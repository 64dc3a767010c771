#pragma once
// The alarms of an alarm call: the decoders of the four record formats, the store of one alarm in the alarm
// archive (with the 3D viewer's alarm file), and the copy of the stored alarms into the installation
// histories. Everything runs on the GUI thread inside the alarm-call handling.
//
// A message is the panel's text as received, one char per byte, beginning with its message code.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QDateTime;

// Record counts: the body length divided by the record length, rounded to the nearest whole number with
// halves to the even one (a trailing fragment longer than half a record counts as a record).
int Conta_Record(int lunghezza, int record);

// Byte n (from 1) of an alarm record. A record too short for the byte a family's mapping needs throws
// platform::PlatformError (5): the decoder stops there, and the alarm-call handler reports it.
int Byte_Allarme(const QByteArray& record, int n);

// The families' decoders (each in its family's folder, named by its rules) store the alarms of a message in
// record order through Memorizza_Allarmi; the answers are OR-ed into booAllarmeManuale, and each returns
// whether it is set afterwards. An empty message, or one longer than the frame layer assembles
// (kMaxMessaggio), returns false at once. What they share is here.
struct AllarmeRicevuto {
    int codice = 0;
    QByteArray info;
};
// Whether a message is to be decoded at all: not empty, not longer than a message holds (error-log line).
bool Messaggio_Decodificabile(const QByteArray& messaggio);
// The message box of a message nobody knows (text 832), modal.
void Messaggio_NonRiconosciuto();
// The session's booAllarmeManuale, as the decoders return it.
bool Allarme_Manuale();
// booAllarmiRicevuti: an alarm came in this session (the decoders mark it as their family requires).
void Segna_AllarmiRicevuti(bool ricevuti);
// The messages of records: a first byte of 18, then records of `lunghezza` bytes, each mapped to its alarm code
// by `codiceDi` (rounded counts with Conta_Record when `arrotonda`); the records are stored in one unit, then
// the line rests `pausa` seconds for each (a record too short for its mapping ends the decoding after the
// records before it are stored). Another first byte shows the box of an unknown message and stores nothing.
bool Decodifica_Record(const QByteArray& messaggio, int lunghezza, bool arrotonda, double pausa,
                       const std::function<int(const QByteArray& record)>& codiceDi);
// The alarms between two actions of a message, stored together (each store opens the archive, and a message may
// hold thousands of records); what is left is stored when it goes.
// What a family of records stores for each alarm: the record's bytes unchanged, zeros included
// (RegoleLinea::infoAllarmi).
std::function<QVariant(const AllarmeRicevuto&)> Info_Record(const QString& codiceImp);
class RaccoltaAllarmi {
public:
    void aggiungi(int codice, const QByteArray& info) { allarmi_.push_back({codice, info}); }
    // Stores what was gathered (one transaction) and starts a new gathering.
    void memorizza();
    ~RaccoltaAllarmi() { memorizza(); }

private:
    std::vector<AllarmeRicevuto> allarmi_;
};

// Stores one alarm of the session's installation in Allarmi.mdb and answers 1 when its description marks
// manual handling, else 0. A failure shows the storage-failure text in the status panel, takes back the
// acknowledgement of the frame when it is not written yet, reports the alarm (Segnala_AllarmeNonMemorizzato)
// and answers 0.
int Memorizza_Allarme(int codice, const QByteArray& info);
// The alarms of one message, stored the same way in one transaction: all of them, or after a failure none
// (the acknowledgement is taken back, so the panel sends the message again). 1 when one marks manual handling.
// The session's family rules give what each alarm stores (RegoleLinea::infoAllarmi, tipoAllarme, fileVisore).
// The session counts the alarms that need manual handling and keeps the latest for the alarm window.
int Memorizza_Allarmi(const std::vector<AllarmeRicevuto>& allarmi);

// Whether the alarm archive can take alarms: the file opens and its table has the columns an alarm fills.
// False with the reason in *motivo. Checked before an alarm message is acknowledged.
bool Archivio_AllarmiPronto(QString* motivo = nullptr);
// An alarm of the session's installation that could not be stored: one error-log line, and the link tells
// (NotizieLinea::allarmeNonMemorizzato); the call goes on meanwhile.
void Segnala_AllarmeNonMemorizzato(int numero, const QString& motivo);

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
