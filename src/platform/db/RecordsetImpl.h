#pragma once
// The inside of a Recordset, shared by Database (which fills it) and Recordset.

#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <QHash>
#include <QList>

namespace platform::db {

namespace detail {

struct Row {
    qint64 key = 0;
    QList<QVariant> values;
};

struct RecordsetImpl {
    enum class Pending { None, Add, Edit };

    std::shared_ptr<detail::Connection> conn;
    QString table;          // empty for a snapshot
    QString key;            // the key column of the table
    int keyField = -1;      // its field index, -1 when the key is the rowid
    bool updatable = false;
    QStringList names;
    QHash<QString, int> index;   // lower-case name -> first field of that name
    std::vector<detail::Row> rows;

    // The position: -1 is bof, rows.size() is eof. After remove() it is the index of the row that followed
    // the deleted one, and `removed` says the current row is the deleted one until the next move.
    int pos = 0;
    bool removed = false;

    Pending pending = Pending::None;
    QList<QVariant> buffer;
    QList<bool> changed;
    int editRow = -1;

    void setNames(const QStringList& list)
    {
        names = list;
        index.clear();
        for (int i = 0; i < names.size(); ++i) {
            const QString k = names.at(i).toLower();
            if (!index.contains(k))
                index.insert(k, i);
        }
    }
    int indexOf(const QString& name) const { return index.value(name.toLower(), -1); }
    QString columnList() const
    {
        QStringList q;
        for (const QString& n : names)
            q << detail::quoted(n);
        return q.join(QStringLiteral(", "));
    }
};

// A field's value as an integer: NULL or text that is not a number reads as 0, a real is rounded.
qint64 integerOf(const QVariant& v);

}  // namespace detail
}  // namespace platform::db
