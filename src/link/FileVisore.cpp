/*
 * Builds one-line alarm records and writes each to a file named from the current minute and a
 * running number. Both public writers hand Scrivi_FileAlmRiga a function that makes the line, so
 * the time in the name and the time in the line come from one clock reading. The binary form turns
 * its record into digits and then uses the text form, which keeps the field layout in one place.
 */
#include "link/FileVisore.h"

#include "common/StatiCondivisi.h"
#include "platform/PlatformError.h"
#include "storage/Formati.h"
#include "storage/Percorsi.h"

#include <QDateTime>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>

namespace {
// Running number of the viewer's alarm files; only Scrivi_FileAlmRiga moves it on.
qint16 gNumFileAlm = 0;
const RegistraStato registraNumFileAlm([] { gNumFileAlm = 0; });
}  // namespace

QByteArray Riga_FileAlm(const QDateTime& quando, const QString& codiceImp, const QString& idCliente,
                        const QString& famiglia, int codiceAllarme, const QByteArray& info)
{
    QByteArray cifre;
    static const char kEsa[] = "0123456789ABCDEF";
    for (char c : info) {
        // Plain char may be signed; without the cast a byte from 0x80 up would give a negative
        // index.
        const auto b = static_cast<unsigned char>(c);
        // Adds the character's code, not the digit: byte 0xA5 gives 'A' and '5', so "6553". Each
        // byte takes four characters.
        cifre += QByteArray::number(int(kEsa[b >> 4]));
        cifre += QByteArray::number(int(kEsa[b & 15]));
    }
    return Riga_FileAlmTesto(quando, codiceImp, idCliente, famiglia, codiceAllarme, QString::fromLatin1(cifre));
}

QByteArray Riga_FileAlmTesto(const QDateTime& quando, const QString& codiceImp, const QString& idCliente,
                             const QString& famiglia, int codiceAllarme, const QString& campoInfo)
{
    bool numero = false;
    const qlonglong cliente = idCliente.trimmed().toLongLong(&numero);
    // " 42 " becomes "0042" and 12345 stays whole; an id that is not a number goes in untrimmed.
    const QString campoCliente = numero ? QStringLiteral("%1").arg(cliente, 4, 10, QLatin1Char('0')) : idCliente;
    const QStringList campi{
        QLocale::system().toString(quando, QStringLiteral("dd-MMM-yyyy hh:mm")),
        Codice_PerTesto(codiceImp),
        campoCliente,
        famiglia.leftJustified(6, QLatin1Char(' '), true),
        QStringLiteral("%1").arg(codiceAllarme, 4, 10, QLatin1Char('0')),
        campoInfo,
    };
    QByteArray riga;
    for (const QString& campo : campi) {
        // The quotes make even an empty field add bytes, so `riga` is empty only before the first
        // field.
        if (!riga.isEmpty()) riga += ',';
        riga += '"' + campo.toLatin1() + '"';
    }
    return riga + "\r\n";
}

void Scrivi_FileAlm(const QString& codiceImp, const QString& idCliente, const QString& famiglia, int codiceAllarme,
                    const QByteArray& info)
{
    Scrivi_FileAlmRiga([&](const QDateTime& ora) {
        return Riga_FileAlm(ora, codiceImp, idCliente, famiglia, codiceAllarme, info);
    });
}

void Scrivi_FileAlmTesto(const QString& codiceImp, const QString& idCliente, const QString& famiglia,
                         int codiceAllarme, const QString& campoInfo)
{
    Scrivi_FileAlmRiga([&](const QDateTime& ora) {
        return Riga_FileAlmTesto(ora, codiceImp, idCliente, famiglia, codiceAllarme, campoInfo);
    });
}

qint16 Numero_FileAlm() { return gNumFileAlm; }
void Imposta_NumeroFileAlm(qint16 numero) { gNumFileAlm = numero; }

void Scrivi_FileAlmRiga(const std::function<QByteArray(const QDateTime&)>& riga)
{
    qint16& numero = gNumFileAlm;
    // After file 9999 the number stands at 10000 until the next call brings it back to 0 here.
    if (numero > 9999 || numero < 0) numero = 0;
    const QDateTime ora = QDateTime::currentDateTime();
    const QString nome = ora.toString(QStringLiteral("yyyyMMddHHmm")) +
                         QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0')) + QStringLiteral(".ALM");
    // QSaveFile puts the file under its final name only at commit(), so a failed write leaves no
    // partial .ALM file. The throw also skips the increment, and the next call uses the same
    // number.
    QSaveFile file(Percorso_Dati(nome));
    if (!file.open(QIODevice::WriteOnly) || file.write(riga(ora)) < 0 || !file.commit())
        throw platform::PlatformError(75, QStringLiteral("The viewer alarm file %1 cannot be written: %2")
                                              .arg(nome, file.errorString()));
    ++numero;
}
