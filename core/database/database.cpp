/*
 * Runs SQL over one SQLite connection: each call prepares a statement, binds its parameters, steps
 * it to the end and finalizes it on the way out, also when an exception leaves. SQLite failures
 * become DatabaseError, with the message read from the connection. The transaction helpers use
 * that same connection, so statements run between begin and commit belong to the transaction.
 */
#include "core/database/database.h"

#include "core/database/database_error.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace movra::core {

namespace {

struct StatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Call this right after the failing SQLite call: message and code describe the connection's most
// recent call, so another call in between could replace them.
[[noreturn]] void fail(sqlite3 *handle, const std::string &context)
{
    throw DatabaseError(context + ": " + sqlite3_errmsg(handle), sqlite3_extended_errcode(handle));
}

// Lets a trailing semicolon or line break through: "SELECT 1;" followed by a newline passes,
// "SELECT 1; SELECT 2" does not, and a trailing comment is refused as well.
bool onlySeparators(const char *tail)
{
    for (; *tail; ++tail) {
        const char c = *tail;
        if (c != ';' && c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// A zero-length text or blob still needs a non-null pointer, or SQLite binds NULL.
const char *nonNull(const char *data)
{
    return data ? data : "";
}

void bind(sqlite3 *handle, sqlite3_stmt *statement, int index, const SqlValue &value)
{
    int rc = SQLITE_OK;
    switch (value.type()) {
    case SqlValue::Type::Null:
        rc = sqlite3_bind_null(statement, index);
        break;
    case SqlValue::Type::Integer:
        rc = sqlite3_bind_int64(statement, index, value.toInteger());
        break;
    case SqlValue::Type::Real:
        rc = sqlite3_bind_double(statement, index, value.toReal());
        break;
    case SqlValue::Type::Text: {
        const QByteArray utf8 = value.toText().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes now, since utf8 is gone before the
        // statement is stepped.
        rc = sqlite3_bind_text64(statement, index, nonNull(utf8.constData()), sqlite3_uint64(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    case SqlValue::Type::Blob: {
        const QByteArray &blob = value.toBlob();
        rc = sqlite3_bind_blob64(statement, index, nonNull(blob.constData()), sqlite3_uint64(blob.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        fail(handle, "bind parameter " + std::to_string(index));
}

Statement prepare(sqlite3 *handle, const QString &sql, const SqlParams &params)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &raw, &tail) != SQLITE_OK)
        fail(handle, "prepare");
    Statement statement(raw);
    // SQLite reports success but gives no statement for empty text or a bare comment, so that case
    // needs its own check.
    if (!statement)
        throw DatabaseError("empty statement");
    if (tail && !onlySeparators(tail))
        throw DatabaseError("one statement per call");
    // SQLite reads unbound parameters as NULL, so too few values would otherwise go unnoticed.
    const int expected = sqlite3_bind_parameter_count(raw);
    if (expected != int(params.size()))
        throw DatabaseError("statement takes " + std::to_string(expected) + " parameters, got "
                            + std::to_string(params.size()));
    // SQLite numbers parameters from 1, the vector from 0.
    for (int i = 0; i < expected; ++i)
        bind(handle, raw, i + 1, params[size_t(i)]);
    return statement;
}

SqlValue column(sqlite3_stmt *statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, index);
    case SQLITE_TEXT: {
        // The text is fetched before its length: the first call converts to UTF-8 if need be, and
        // the byte count then matches that form.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, index));
    }
    case SQLITE_BLOB: {
        const auto *blob = static_cast<const char *>(sqlite3_column_blob(statement, index));
        return QByteArray(nonNull(blob), sqlite3_column_bytes(statement, index));
    }
    default:
        return nullptr;
    }
}

// Steps a statement to its end, ignoring any rows.
void runToEnd(sqlite3 *handle, sqlite3_stmt *statement)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(handle, "step");
}

} // namespace

Database::Database(sqlite3 *handle, QString path) : handle_(handle), path_(std::move(path)) {}

Database::~Database()
{
    sqlite3_close_v2(handle_);
}

int Database::execute(const QString &sql, const SqlParams &params)
{
    Statement statement = prepare(handle_, sql, params);
    runToEnd(handle_, statement.get());
    // Meaningful after INSERT, UPDATE or DELETE; other statements leave SQLite's earlier count in
    // place.
    return sqlite3_changes(handle_);
}

std::vector<SqlRow> Database::query(const QString &sql, const SqlParams &params)
{
    Statement statement = prepare(handle_, sql, params);
    const int count = sqlite3_column_count(statement.get());
    // One list of column names is built up front and passed to each row, instead of being read
    // again per row.
    auto names = std::make_shared<QStringList>();
    for (int i = 0; i < count; ++i)
        names->append(QString::fromUtf8(sqlite3_column_name(statement.get(), i)));

    std::vector<SqlRow> rows;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<SqlValue> values;
        values.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            values.push_back(column(statement.get(), i));
        rows.emplace_back(names, std::move(values));
    }
    if (rc != SQLITE_DONE)
        fail(handle_, "step");
    return rows;
}

qint64 Database::insert(const QString &sql, const SqlParams &params)
{
    Statement statement = prepare(handle_, sql, params);
    runToEnd(handle_, statement.get());
    // SQLite keeps this id per connection, so inserts made through other connections do not
    // disturb it.
    return sqlite3_last_insert_rowid(handle_);
}

void Database::begin()
{
    // IMMEDIATE takes the write lock up front, so a conflict with another writer shows here and
    // not in the middle of the work.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void Database::commit()
{
    execute(QStringLiteral("COMMIT"));
}

// Runs while transaction() handles an exception, so a failed ROLLBACK is ignored and the original
// error still reaches the caller.
void Database::rollback() noexcept
{
    // Some errors roll the transaction back already; then there is none left.
    if (!sqlite3_get_autocommit(handle_))
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace movra::core
