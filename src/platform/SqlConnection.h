#pragma once

#include "platform/SqlValue.h"

#include <functional>
#include <map>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace signage {

class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& message) : std::runtime_error(message), code(code) {}

    /// SQLite's primary result code.
    int code;

    /// True when the file or the disk is at fault (full, read-only, damaged, locked), and not the
    /// statement or its values.
    bool isStorageFailure() const;
};

/// One synchronous connection to a SQLite file, with a rollback journal and full syncing.
/// Every failure, using it before it is open included, raises `SqlError`.
class SqlConnection {
public:
    SqlConnection() = default;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    /// Creates the file when it is missing. A file that is no database is left as it is, and the
    /// connection stays closed.
    void open(const QString& path);
    void close();
    bool isOpen() const { return handle != nullptr; }

    /// Runs one statement with `values` bound to its placeholders, and gives all its rows.
    SqlRows query(std::string_view statement, const SqlValues& values = {});

    /// Of the latest INSERT, UPDATE or DELETE.
    int changedRows() const;
    std::int64_t lastInsertedRow() const;

    /// Grows with every row written through this connection, so it shows when what was read
    /// earlier may be out of date.
    std::int64_t totalChanges() const;

    /// Runs `work` so that all its writes land or none does; an exception undoes them and goes on
    /// to the caller. Inside another transaction it is a savepoint. Once SQLite has given up a
    /// transaction by itself, as on a full disk, every further statement inside it fails.
    void transaction(const std::function<void()>& work);

    /// Hears true before each statement and false after it.
    std::function<void(bool running)> onActivity;

private:
    struct Prepared {
        sqlite3_stmt* statement;
        SqlRow::Columns columns;
    };

    Prepared& prepare(std::string_view statement);
    SqlRows run(std::string_view statement, const SqlValues& values);
    [[noreturn]] void raise(int code) const;

    sqlite3* handle = nullptr;
    std::string fileName;
    std::map<std::string, Prepared, std::less<>> prepared;
    int depth = 0;
};

} // namespace signage
