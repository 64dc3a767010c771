// Build step: turns a dictionary source (lines "id<TAB>text", UTF-8) into the dictionary file the program
// reads: one 52-byte record per text id from 0 to the highest, in id order, each a 16-bit little-endian
// length and 50 bytes of Windows-1252 text (the unused tail blank). Ids without a text get an empty record.
#include "common/Dizionario.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {
constexpr int kTextBytes = 50;

int fail(const QString& message)
{
    std::fprintf(stderr, "mkdic: %s\n", qPrintable(message));
    return 1;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return fail("usage: mkdic SOURCE.txt TARGET.dic");
    const QString source = QString::fromLocal8Bit(argv[1]);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return fail("cannot read " + source);
    const QStringList lines = QString::fromUtf8(in.readAll()).split('\n');

    QMap<int, QByteArray> texts;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        const QString where = QStringLiteral("%1:%2: ").arg(source).arg(n + 1);
        const int tab = line.indexOf('\t');
        bool numeric = false;
        const int id = (tab > 0 ? line.left(tab) : line).toInt(&numeric);
        if (!numeric || id < 0 || id > 65535) return fail(where + "a line must be \"id<TAB>text\"");
        // The program refuses a whole file that reaches past its last id: every caption would be blank.
        if (id > kDizionarioUltimoId)
            return fail(where + QStringLiteral("text id %1 is above the last id, %2").arg(id).arg(kDizionarioUltimoId));
        if (texts.contains(id)) return fail(where + QStringLiteral("text id %1 appears twice").arg(id));
        bool fits = false;
        const QByteArray bytes = platform::text::toCp1252(tab > 0 ? line.mid(tab + 1) : QString(), &fits);
        if (!fits) return fail(where + "a character outside Windows-1252");
        if (bytes.size() > kTextBytes)
            return fail(where + QStringLiteral("text longer than %1 characters").arg(kTextBytes));
        texts.insert(id, bytes);
    }

    const int count = texts.isEmpty() ? 0 : texts.lastKey() + 1;
    QByteArray out;
    out.reserve(count * (kTextBytes + 2));
    for (int id = 0; id < count; ++id) {
        const QByteArray text = texts.value(id);
        const auto len = static_cast<quint16>(text.size());
        out.append(char(len & 0xFF)).append(char(len >> 8));
        out.append(text).append(QByteArray(kTextBytes - text.size(), ' '));
    }
    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size() || !target.commit())
        return fail(QStringLiteral("cannot write %1").arg(argv[2]));
    return 0;
}
