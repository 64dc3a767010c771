#include "platform/profile/Profile.h"

#include "platform/text/Cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace platform::profile {

namespace {

// Profile files are 8-bit text in the Windows code page; lines are kept exactly as read unless rewritten.
QStringList readLines(const QString& file, bool* existed = nullptr)
{
    QFile f(file);
    if (existed) *existed = f.exists();
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = text::fromCp1252(f.readAll());
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool isSectionLine(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith('[')) return false;
    const int close = t.indexOf(']');
    if (close < 0) return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool keyOf(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';')) return false;
    const int eq = t.indexOf('=');
    if (eq < 0) return false;
    *key = t.left(eq).trimmed();
    if (value) *value = t.mid(eq + 1).trimmed();
    return true;
}

// Line index of key within section, and the range of the section ([first, end) lines after its header).
struct Place {
    int sectionHeader = -1;
    int sectionEnd = -1;  // first line after the section's last key line
    int keyLine = -1;
    QString value;
};

Place locate(const QStringList& lines, const QString& section, const QString& key)
{
    Place p;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSectionLine(lines[i], &name)) {
            if (inSection) break;  // the first matching section is the one Windows uses
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) { p.sectionHeader = i; p.sectionEnd = i + 1; }
            continue;
        }
        if (!inSection) continue;
        QString k, v;
        if (keyOf(lines[i], &k, &v)) {
            p.sectionEnd = i + 1;
            if (p.keyLine < 0 && k.compare(key, Qt::CaseInsensitive) == 0) { p.keyLine = i; p.value = v; }
        }
    }
    return p;
}

}  // namespace

QString getString(const QString& file, const QString& section, const QString& key, const QString& def)
{
    const Place p = locate(readLines(file), section, key);
    if (p.keyLine < 0) return def;
    QString v = p.value;
    if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
        v = v.mid(1, v.size() - 2);
    return v;
}

int getInt(const QString& file, const QString& section, const QString& key, int def)
{
    const Place p = locate(readLines(file), section, key);
    if (p.keyLine < 0) return def;
    const QString v = p.value;
    int i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) { negative = v[i] == '-'; ++i; }
    qint64 n = 0;
    for (; i < v.size() && v[i].isDigit() && n < INT_MAX; ++i) n = n * 10 + v[i].digitValue();
    if (negative) return 0;  // the Windows function gives 0 for a negative value
    return n > INT_MAX ? INT_MAX : int(n);
}

bool writeString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    QStringList lines = readLines(file);
    const Place p = locate(lines, section, key);
    const QString entry = key + "=" + value;
    // The value already there is not written again: the start writes every setting, and each write syncs.
    if (p.keyLine >= 0 && lines[p.keyLine] == entry) return true;
    if (p.keyLine >= 0) {
        lines[p.keyLine] = entry;
    } else if (p.sectionHeader >= 0) {
        lines.insert(p.sectionEnd, entry);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
        lines << "[" + section + "]" << entry;
    }
    // Written whole to a temporary file and renamed, so a failed write never leaves half a settings file.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // Its owner's alone, whatever an older release left the file it replaces.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(text::toCp1252(lines.join("\r\n") + "\r\n"));
    return out.commit();
}

}  // namespace platform::profile
