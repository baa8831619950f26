#include "platform/SqlConnection.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace signage {

namespace {

// Long enough for an operator's read to finish, short enough not to show on the screen.
constexpr int busyTimeoutMs = 250;

int bind(sqlite3_stmt* statement, int position, const SqlValue::Stored& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(statement, position, *integer);
    if (const auto* real = std::get_if<double>(&value))
        return sqlite3_bind_double(statement, position, *real);
    if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray bytes = text->toUtf8();
        return sqlite3_bind_text64(statement, position, bytes.constData(), bytes.size(),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, position);
}

SqlValue columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    default:
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
}

SqlRow::Columns columnNames(sqlite3_stmt* statement) {
    auto names = std::make_shared<std::vector<std::string>>();
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
        names->emplace_back(sqlite3_column_name(statement, column));
    return names;
}

// SQLite falls back to reading a file that it may not write, and never looks again.
bool hasBecomeWritable(sqlite3* handle) {
    return sqlite3_db_readonly(handle, "main") == 1 &&
           ::faccessat(AT_FDCWD, sqlite3_db_filename(handle, "main"), W_OK, AT_EACCESS) == 0;
}

} // namespace

bool SqlError::isStorageFailure() const {
    return code != SQLITE_ERROR && code != SQLITE_CONSTRAINT && code != SQLITE_MISMATCH &&
           code != SQLITE_TOOBIG && code != SQLITE_RANGE;
}

SqlConnection::~SqlConnection() {
    close();
}

void SqlConnection::open(const QString& path) {
    close();
    fileName = QFileInfo(path).fileName().toStdString();
    auto closeOnFailure = qScopeGuard([this] { close(); });
    const int result =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK)
        raise(result);
    // Otherwise a double-quoted name that is no column is taken for a text.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    // The media sweep would take a write-ahead log for a stale file.
    run("PRAGMA journal_mode=DELETE", {});
    run("PRAGMA synchronous=FULL", {});
    run("SELECT count(*) FROM sqlite_master", {});
    closeOnFailure.dismiss();
}

void SqlConnection::close() {
    for (const auto& [text, entry] : prepared)
        sqlite3_finalize(entry.statement);
    prepared.clear();
    sqlite3_close(std::exchange(handle, nullptr));
}

SqlRows SqlConnection::query(std::string_view statement, const SqlValues& values) {
    if (!isOpen())
        throw SqlError(SQLITE_CANTOPEN, "the database is not open");
    if (depth == 0 && hasBecomeWritable(handle)) {
        // Opened aside, so that a failure leaves this connection able to read.
        SqlConnection writable;
        writable.open(QFile::decodeName(sqlite3_db_filename(handle, "main")));
        std::swap(handle, writable.handle);
        std::swap(prepared, writable.prepared);
    }
    if (depth > 0 && sqlite3_get_autocommit(handle))
        throw SqlError(SQLITE_ABORT, fileName + ": the transaction was rolled back");
    if (onActivity)
        onActivity(true);
    const auto done = qScopeGuard([this] {
        if (onActivity)
            onActivity(false);
    });
    return run(statement, values);
}

int SqlConnection::changedRows() const {
    return sqlite3_changes(handle);
}

std::int64_t SqlConnection::lastInsertedRow() const {
    return sqlite3_last_insert_rowid(handle);
}

std::int64_t SqlConnection::totalChanges() const {
    return isOpen() ? sqlite3_total_changes64(handle) : 0;
}

void SqlConnection::transaction(const std::function<void()>& work) {
    const bool outermost = depth == 0;
    query(outermost ? "BEGIN" : "SAVEPOINT step");
    ++depth;
    const auto leave = qScopeGuard([this] { --depth; });
    auto undo = qScopeGuard([this, outermost] {
        // Fails only when SQLite has already rolled everything back.
        sqlite3_exec(handle, outermost ? "ROLLBACK" : "ROLLBACK TO step; RELEASE step", nullptr,
                     nullptr, nullptr);
    });
    work();
    query(outermost ? "COMMIT" : "RELEASE step");
    undo.dismiss();
}

// Statement texts come from the program, never from outside, so the cache stays small.
SqlConnection::Prepared& SqlConnection::prepare(std::string_view statement) {
    if (const auto known = prepared.find(statement); known != prepared.end())
        return known->second;
    sqlite3_stmt* compiled = nullptr;
    const int result = sqlite3_prepare_v2(handle, statement.data(),
                                          static_cast<int>(statement.size()), &compiled, nullptr);
    if (result != SQLITE_OK)
        raise(result);
    // A text of blanks or comments alone compiles to nothing, which no call may be given.
    if (!compiled)
        throw SqlError(SQLITE_MISUSE, "no statement in: \"" + std::string(statement) + '"');
    return prepared.emplace(statement, Prepared{compiled, nullptr}).first->second;
}

SqlRows SqlConnection::run(std::string_view text, const SqlValues& values) {
    Prepared& entry = prepare(text);
    sqlite3_stmt* statement = entry.statement;
    const auto release = qScopeGuard([statement] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });

    if (sqlite3_bind_parameter_count(statement) != std::ssize(values))
        throw SqlError(SQLITE_RANGE, "wrong number of values for: " + std::string(text));
    for (int index = 0; index < std::ssize(values); ++index) {
        if (const int result = bind(statement, index + 1, values[index].stored());
            result != SQLITE_OK)
            raise(result);
    }

    SqlRows rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const int count = sqlite3_column_count(statement);
        // A "SELECT *" widens when its table gains a column.
        if (!entry.columns || std::ssize(*entry.columns) != count)
            entry.columns = columnNames(statement);
        SqlValues row;
        row.reserve(count);
        for (int column = 0; column < count; ++column)
            row.push_back(columnValue(statement, column));
        rows.emplace_back(entry.columns, std::move(row));
    }
    if (result != SQLITE_DONE)
        raise(result);
    return rows;
}

void SqlConnection::raise(int code) const {
    throw SqlError(code & 0xff, fileName + ": " + sqlite3_errmsg(handle));
}

} // namespace signage
