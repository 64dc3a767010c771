#pragma once
// The 3D viewer's alarm files (".ALM" in the data folder, one line of six quoted fields each), written for the
// alarms of the families whose rules say so and by the Dorvo live status, under one running number.

#include <QByteArray>
#include <QString>
#include <functional>

class QDateTime;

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
