#pragma once

#include "core/database/sql_row.h"
#include "core/database/sql_value.h"

#include <QString>

#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

struct sqlite3;

namespace movra::core {

using SqlParams = std::vector<SqlValue>;

// One open SQLite connection, made by DatabaseFactory and closed when the
// last owner lets go. Every call runs exactly one prepared statement with its
// parameters bound ("?" placeholders); values are never spliced into SQL.
// Errors throw DatabaseError. Use a connection from one thread at a time.
class Database
{
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return path_; }

    // Runs a statement that returns no rows; returns the number of rows it
    // changed.
    int execute(const QString &sql, const SqlParams &params = {});
    // Runs a statement and returns all its rows.
    std::vector<SqlRow> query(const QString &sql, const SqlParams &params = {});
    // Runs an INSERT and returns the row id of the new row.
    qint64 insert(const QString &sql, const SqlParams &params = {});

    // Runs `work` inside BEGIN IMMEDIATE ... COMMIT and returns its result;
    // when `work` throws, rolls back and rethrows. Transactions do not nest.
    template<typename F>
    auto transaction(F &&work) -> std::invoke_result_t<F &>;

private:
    friend class DatabaseFactory;
    Database(sqlite3 *handle, QString path);

    void begin();
    void commit();
    void rollback() noexcept;

    sqlite3 *handle_;
    QString path_;
};

template<typename F>
auto Database::transaction(F &&work) -> std::invoke_result_t<F &>
{
    begin();
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F &>>) {
            work();
            commit();
        } else {
            auto result = work();
            commit();
            return result;
        }
    } catch (...) {
        rollback();
        throw;
    }
}

} // namespace movra::core
