/*
 * Walks, searches, reads and changes a set of rows held in memory. Moves and finds only shift a
 * position in that list, and reading takes values from it, so both moving and reading still work
 * once the database handle is gone; searching and writing need the handle. A change goes through
 * addNew or edit, then setField, then update, and stays in a buffer until update sends it to the
 * table and reads the stored row back. A move, a find, a new addNew or edit, or remove silently
 * drops an unsaved change. Failures are thrown through fail, which does not return.
 */
#include "platform/db/Database.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Sqlite.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace platform::db {

using namespace errors;
using detail::fail;
using detail::quoted;
using detail::Statement;

namespace {

QString label(const detail::RecordsetImpl& d) { return d.conn ? d.conn->path : QStringLiteral("recordset"); }

// The shared connection object can outlive its database handle, so both are tested before each use
// of the engine.
sqlite3* liveHandle(const detail::RecordsetImpl& d)
{
    if (!d.conn || !d.conn->handle)
        fail(kFailure, QStringLiteral("%1: the database of this recordset is closed").arg(label(d)));
    return d.conn->handle;
}

void requireUpdatable(const detail::RecordsetImpl& d)
{
    if (!d.updatable)
        fail(kReadOnly, QStringLiteral("%1: cannot update; database or object is read-only").arg(label(d)));
}

bool parseNumber(const QString& text, double* out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v))
        *out = v;
    return ok && std::isfinite(v);
}

// Reads the row with `key` back from the table, as the database stored it.
bool readRow(const detail::RecordsetImpl& d, qint64 key, detail::Row* row)
{
    // The key is selected first and then the fields, hence the i + 1 below. If the key is itself
    // one of the fields it is simply read twice.
    Statement st(liveHandle(d), d.conn->path,
                 QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?")
                     .arg(quoted(d.key), d.columnList(), quoted(d.table)));
    st.bind({key});
    // No row under this key: `row` stays as the caller passed it, and the caller decides what to
    // keep instead.
    if (!st.step())
        return false;
    row->key = st.value(0).toLongLong();
    row->values.clear();
    for (int i = 0; i < d.names.size(); ++i)
        row->values.push_back(st.value(i + 1));
    return true;
}

}  // namespace

// These are defined here, where RecordsetImpl is a complete type, because unique_ptr must be able
// to delete it.
Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<detail::RecordsetImpl> impl) : d(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

// Every method that needs the rows comes through here, so a recordset that was default
// constructed, closed or moved from throws instead of following a null pointer.
detail::RecordsetImpl& Recordset::impl() const
{
    if (!d)
        fail(kFailure, QStringLiteral("The recordset is closed"));
    return *d;
}

bool Recordset::isOpen() const { return d != nullptr; }
// An unsaved change is lost, and this recordset's share of the connection is given up.
void Recordset::close() { d.reset(); }

bool Recordset::eof() const
{
    const detail::RecordsetImpl& r = impl();
    // A deleted current row is neither eof nor bof, even when it was the last one left; the next
    // move settles where the position is.
    if (r.removed)
        return false;
    return r.rows.empty() || r.pos >= int(r.rows.size());
}

bool Recordset::bof() const
{
    const detail::RecordsetImpl& r = impl();
    if (r.removed)
        return false;
    return r.rows.empty() || r.pos < 0;
}

namespace {

void noCurrent(const detail::RecordsetImpl& d)
{
    fail(kNoCurrentRecord, QStringLiteral("%1: no current record").arg(label(d)));
}

// Resets the four fields of a pending change together; buffer, changed and editRow have a meaning
// only while pending is not None.
void dropPending(detail::RecordsetImpl& d)
{
    d.pending = detail::RecordsetImpl::Pending::None;
    d.buffer.clear();
    d.changed.clear();
    d.editRow = -1;
}

const detail::Row& currentRow(const detail::RecordsetImpl& d)
{
    // This test comes first because after remove() pos already names the following row, which must
    // not be read as the current one.
    if (d.removed)
        fail(kRecordDeleted, QStringLiteral("%1: the current record was deleted").arg(label(d)));
    if (d.pos < 0 || d.pos >= int(d.rows.size()))
        noCurrent(d);
    return d.rows[size_t(d.pos)];
}

}  // namespace

void Recordset::moveFirst()
{
    detail::RecordsetImpl& r = impl();
    dropPending(r);
    r.removed = false;
    // An empty set throws here, after the pending change and the deleted mark have been cleared.
    if (r.rows.empty())
        noCurrent(r);
    r.pos = 0;
}

void Recordset::moveLast()
{
    detail::RecordsetImpl& r = impl();
    dropPending(r);
    r.removed = false;
    if (r.rows.empty())
        noCurrent(r);
    r.pos = int(r.rows.size()) - 1;
}

void Recordset::moveNext()
{
    detail::RecordsetImpl& r = impl();
    dropPending(r);
    if (r.removed) {  // the row after the deleted one is at pos already
        r.removed = false;
        return;
    }
    // Stepping from the last row to eof is allowed; only a further step throws. With 3 rows, pos
    // goes 2, then 3 (eof), then the call fails. From bof, -1 becomes 0, the first row.
    if (eof())
        noCurrent(r);
    ++r.pos;
}

void Recordset::movePrevious()
{
    detail::RecordsetImpl& r = impl();
    dropPending(r);
    if (r.removed) {
        r.removed = false;
        // pos is the index of the row after the deleted one, so the row before it is at pos - 1.
        // After deleting index 2 of 5 rows, this goes to 1; after deleting index 0 it goes to -1,
        // which is bof.
        --r.pos;
        return;
    }
    if (bof())
        noCurrent(r);
    --r.pos;
}

int Recordset::recordCount() const { return int(impl().rows.size()); }

// Counts from 0 and gives -1 at bof, at eof and on an empty set. On a deleted row it is the index
// of the row that followed.
int Recordset::absolutePosition() const
{
    const detail::RecordsetImpl& r = impl();
    if (r.removed)
        return r.pos;
    return (eof() || bof()) ? -1 : r.pos;
}

namespace {

// Tests rows from index `from` onward and stops on the first match; without one the position goes
// to eof. The rows tested are those in memory, so changes made elsewhere in the table are not
// seen. The one-row table has no declared column types, so text '5' does not equal the number 5 in
// the criteria.
bool find(detail::RecordsetImpl& d, const QString& criteria, const QVariantList& params, int from)
{
    dropPending(d);
    d.removed = false;
    // The criteria are evaluated by SQLite over one row at a time, the row's values bound as a one-row table
    // with the recordset's column names.
    QStringList cols, marks;
    QSet<QString> seen;
    for (int i = 0; i < d.names.size(); ++i) {
        QString name = d.names.at(i);
        // Names are compared without case, as SQLite does, since two equal column names would make
        // a reference ambiguous. Fields "A" and "a" become "A" and "a:1".
        if (seen.contains(name.toLower()))
            name += QStringLiteral(":%1").arg(i);  // a repeated name is reachable only by its first column
        seen.insert(name.toLower());
        cols << quoted(name);
        marks << QStringLiteral("?");
    }
    // The line break before the closing parenthesis keeps a trailing "--" comment in the criteria
    // from swallowing it. All three texts go into one arg call, so a "%1" inside the criteria, as
    // in LIKE '%1', is not taken for a place marker.
    const QString sql = QStringLiteral("WITH r(%1) AS (SELECT %2) SELECT 1 FROM r WHERE (%3\n)")
                            .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), criteria);
    if (!d.conn || !d.conn->handle)
        fail(kFailure, QStringLiteral("%1: the database of this recordset is closed").arg(label(d)));
    Statement st(d.conn->handle, d.conn->path, sql);
    const int n = int(d.names.size());
    // The row's values take the first n parameters and the caller's follow. With 3 fields and two
    // "?" in the criteria the statement has 5 parameters, and the caller's start at number 4. bind
    // is told not to check the count, so it is checked here.
    if (st.parameterCount() != n + params.size())
        fail(kParameterCount, QStringLiteral("%1: the criteria have %2 parameters, %3 values were given [%4]")
                                  .arg(label(d))
                                  .arg(st.parameterCount() - n)
                                  .arg(params.size())
                                  .arg(criteria.simplified().left(300)));
    // Bound once before the loop: a reset keeps bindings, so only the row's own values change from
    // row to row.
    st.bind(params, n + 1, false);
    for (int i = std::max(from, 0); i < int(d.rows.size()); ++i) {
        const auto& values = d.rows[size_t(i)].values;
        for (int c = 0; c < n; ++c)
            st.bindValue(c + 1, values.at(c));
        const bool match = st.step();
        // SQLite refuses new values on a statement that has been stepped and not reset, so this
        // must come before the next row is bound.
        st.reset();
        if (match) {
            d.pos = i;
            return true;
        }
    }
    d.pos = int(d.rows.size());
    return false;
}

}  // namespace

bool Recordset::findFirst(const QString& criteria, const QVariantList& params)
{
    return find(impl(), criteria, params, 0);
}

bool Recordset::findNext(const QString& criteria, const QVariantList& params)
{
    detail::RecordsetImpl& r = impl();
    // After a deletion pos is already the next untested row; adding 1 would skip it. This is
    // worked out before find clears the deleted mark.
    const int from = r.removed ? r.pos : r.pos + 1;
    return find(r, criteria, params, from);
}

QStringList Recordset::fieldNames() const { return impl().names; }

bool Recordset::hasField(const QString& name) const { return impl().indexOf(name) >= 0; }

QVariant Recordset::field(const QString& name) const
{
    const detail::RecordsetImpl& r = impl();
    const int i = r.indexOf(name);
    if (i < 0)
        fail(kNoSuchField, QStringLiteral("%1: no such field: %2").arg(label(r), name));
    // While a change is pending the buffer is read, so the caller sees its own values. After
    // addNew, a field not yet set reads as null.
    if (r.pending != detail::RecordsetImpl::Pending::None)
        return r.buffer.at(i);
    return currentRow(r).values.at(i);
}

namespace detail {

qint64 integerOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::Double: {
        const double x = v.toDouble();
        // The bound lies just under the largest qint64 (about 9.22e18), so llround cannot
        // overflow; larger or non-finite values read as 0. Halves go away from zero: 2.5 gives 3,
        // -2.5 gives -3.
        return std::isfinite(x) && std::fabs(x) < 9.2e18 ? qint64(std::llround(x)) : 0;
    }
    case QMetaType::QString: {
        bool ok = false;
        // Whole numbers are tried first because a double holds only 53 bits: "9007199254740993"
        // would lose its last digit on the way through one. Text such as "2.5" falls through to
        // the rounding below.
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return i;
        double x = 0;
        return parseNumber(v.toString(), &x) && std::fabs(x) < 9.2e18 ? qint64(std::llround(x)) : 0;
    }
    default:
        if (v.canConvert<qlonglong>() && v.isValid() && !v.isNull())
            return v.toLongLong();
        return 0;
    }
}

}  // namespace detail

QString Recordset::text(const QString& name) const
{
    const QVariant v = field(name);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

qint64 Recordset::integer(const QString& name) const { return detail::integerOf(field(name)); }

double Recordset::real(const QString& name) const
{
    const QVariant v = field(name);
    switch (v.metaType().id()) {
    case QMetaType::LongLong: return double(v.toLongLong());
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QString: {
        double x = 0;
        return parseNumber(v.toString(), &x) ? x : 0.0;
    }
    default:
        if (v.canConvert<double>() && v.isValid() && !v.isNull())
            return v.toDouble();
        return 0.0;
    }
}

// Null and text that is neither "True" nor a number read as false. "true" and "-1" give true; "0",
// "False" and "Yes" give false.
bool Recordset::boolean(const QString& name) const
{
    const QVariant v = field(name);
    switch (v.metaType().id()) {
    case QMetaType::LongLong: return v.toLongLong() != 0;
    case QMetaType::Double: return v.toDouble() != 0.0;
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        double x = 0;
        return parseNumber(s, &x) && x != 0.0;
    }
    default:
        if (v.canConvert<qlonglong>() && v.isValid() && !v.isNull())
            return v.toLongLong() != 0;
        return false;
    }
}

QByteArray Recordset::bytes(const QString& name) const
{
    const QVariant v = field(name);
    if (!v.isValid() || v.isNull())
        return {};
    // Text is returned as its UTF-8 bytes, the reverse of what text() does with a blob.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

QDateTime Recordset::dateTime(const QString& name) const
{
    const QVariant v = field(name);
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.metaType().id() != QMetaType::QString)
        return {};
    const QString s = v.toString().trimmed();
    // The first format is the one Statement::bindValue writes for a date and time, so stored
    // values come back, to the second. Each format must match the whole text, which is why the
    // form without seconds is listed separately. A date alone becomes the start of that day, and
    // anything else an invalid QDateTime.
    for (const char* format : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    const QDate date = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.startOfDay() : QDateTime();
}

qint64 Recordset::key() const
{
    const detail::RecordsetImpl& r = impl();
    if (r.table.isEmpty())
        fail(kReadOnly, QStringLiteral("%1: a snapshot has no key").arg(label(r)));
    // During addNew this is still the key of the row the position is on, not of the row being
    // added.
    return currentRow(r).key;
}

void Recordset::addNew()
{
    detail::RecordsetImpl& r = impl();
    requireUpdatable(r);
    dropPending(r);
    r.pending = detail::RecordsetImpl::Pending::Add;
    // One null value per field. The position does not move, and nothing reaches the database
    // before update().
    r.buffer = QList<QVariant>(r.names.size());
    r.changed = QList<bool>(r.names.size(), false);
}

void Recordset::edit()
{
    detail::RecordsetImpl& r = impl();
    requireUpdatable(r);
    dropPending(r);
    // A copy, so the row in memory is unchanged until update succeeds. currentRow may throw, and
    // pending is set only at the end, so a failed edit leaves no half-begun change.
    r.buffer = currentRow(r).values;
    r.changed = QList<bool>(r.names.size(), false);
    r.editRow = r.pos;
    r.pending = detail::RecordsetImpl::Pending::Edit;
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    detail::RecordsetImpl& r = impl();
    if (r.pending == detail::RecordsetImpl::Pending::None)
        fail(kNoEditPending, QStringLiteral("%1: setField without addNew or edit").arg(label(r)));
    const int i = r.indexOf(name);
    if (i < 0)
        fail(kNoSuchField, QStringLiteral("%1: no such field: %2").arg(label(r), name));
    // The value is kept as given; the form the column stores is seen only after update. Setting a
    // field twice keeps the last value, and a repeated name sets its first column.
    r.buffer[i] = value;
    r.changed[i] = true;
}

void Recordset::update()
{
    detail::RecordsetImpl& r = impl();
    if (r.pending == detail::RecordsetImpl::Pending::None)
        fail(kNoEditPending, QStringLiteral("%1: update without addNew or edit").arg(label(r)));
    sqlite3* h = liveHandle(r);
    QStringList cols;
    QVariantList values;
    for (int i = 0; i < r.names.size(); ++i) {
        // Only fields that were set are sent, so on an insert the others get the table's defaults
        // rather than null.
        if (r.changed.at(i)) {
            cols << quoted(r.names.at(i));
            values << r.buffer.at(i);
        }
    }

    // On failure the pending change stays, so that the caller can correct it or cancel it.
    if (r.pending == detail::RecordsetImpl::Pending::Add) {
        QString sql;
        // SQLite has no insert with an empty column list, so a row with nothing set needs its own
        // form.
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(quoted(r.table), quoted(r.key));
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                      .arg(quoted(r.table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                           quoted(r.key));
        }
        qint64 key = 0;
        {
            Statement st(h, r.conn->path, sql);
            st.bind(values);
            if (!st.step())
                fail(kFailure, QStringLiteral("%1: the new row of %2 has no key").arg(label(r), r.table));
            key = st.value(0).toLongLong();
            // Stepping to the end lets the statement finish, so an error on completion is thrown
            // by step; the destructor would discard it. The block then finalizes the statement
            // before the row is read back.
            while (st.step()) {
            }
        }
        r.conn->lastInsertId = key;
        detail::Row row;
        row.key = key;
        // The row is read back to pick up defaults, triggers and type conversion. If it is not
        // found under its key, the buffer is kept instead.
        if (!readRow(r, key, &row))
            row.values = r.buffer;
        // At eof the position stays at eof, past the new row; on a deleted last row the next move reaches it.
        const bool atEof = !r.removed && r.pos >= int(r.rows.size());
        r.rows.push_back(std::move(row));
        if (atEof)
            r.pos = int(r.rows.size());
    } else {
        detail::Row& row = r.rows[size_t(r.editRow)];
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString& c : cols)
                sets << c + QStringLiteral(" = ?");
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? RETURNING %3")
                                    .arg(quoted(r.table), sets.join(QStringLiteral(", ")), quoted(r.key));
            // The key goes last because its "?" follows those of SET. It is the old key, while
            // RETURNING gives the key after the change: if an edit turns 5 into 9, the row is
            // found by 5 and read back by 9.
            values << row.key;
            bool found = false;
            qint64 key = row.key;
            {
                Statement st(h, r.conn->path, sql);
                st.bind(values);
                found = st.step();
                if (found)
                    key = st.value(0).toLongLong();
                while (st.step()) {
                }
            }
            if (!found)
                fail(kRecordDeleted, QStringLiteral("%1: the record being edited was deleted").arg(label(r)));
            detail::Row fresh;
            if (readRow(r, key, &fresh))
                row = std::move(fresh);
            else
                row.values = r.buffer;
        }
    }
    dropPending(r);
}

void Recordset::cancelUpdate()
{
    detail::RecordsetImpl& r = impl();
    if (r.pending == detail::RecordsetImpl::Pending::None)
        fail(kNoEditPending, QStringLiteral("%1: cancelUpdate without addNew or edit").arg(label(r)));
    dropPending(r);
}

void Recordset::remove()
{
    detail::RecordsetImpl& r = impl();
    requireUpdatable(r);
    dropPending(r);
    const detail::Row& row = currentRow(r);
    // The table comes first: if the delete throws, or finds no row, the list and the position stay
    // as they were. `row` is a reference into the list and must not be used after the erase.
    const int changed = detail::run(liveHandle(r), r.conn->path,
                                    QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(r.table), quoted(r.key)),
                                    {row.key});
    if (changed == 0)
        fail(kRecordDeleted, QStringLiteral("%1: the current record was deleted already").arg(label(r)));
    r.rows.erase(r.rows.begin() + r.pos);
    // pos is not changed: the erase has moved the following row into it, or it now equals the
    // number of rows if the last one was deleted.
    r.removed = true;
}

}  // namespace platform::db
