/*
 * Wraps libpq so that results free themselves and failures become Error exceptions. SQL with
 * values runs as a prepared statement, found in prepared_ by its text, and goes out in one of
 * three ways: Run waits for one answer, RunAll sends a group before reading its answers, and
 * Stream hands rows over as they arrive. libpq takes no new command while answers are unread, so
 * Stream drains them before throwing, and RunAll drains them or resets the connection. A reset
 * begins a new server session, so prepared_ is emptied with it.
 */
#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>

namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

std::string Message(pg_conn* connection) {
    return Trimmed(PQerrorMessage(connection));
}

}  // namespace

void PostgresConnection::Result::Clear::operator()(pg_result* result) const {
    PQclear(result);
}

int PostgresConnection::Result::Rows() const {
    return PQntuples(result_.get());
}

bool PostgresConnection::Result::IsNull(int row, int column) const {
    return PQgetisnull(result_.get(), row, column) != 0;
}

std::optional<std::string> PostgresConnection::Result::Text(int row, int column) const {
    if (IsNull(row, column)) {
        return std::nullopt;
    }
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

std::int64_t PostgresConnection::Result::Int(int row, int column) const {
    // Tested first because libpq gives a NULL as an empty string, which from_chars would refuse.
    if (IsNull(row, column)) {
        return 0;
    }
    const char* text = PQgetvalue(result_.get(), row, column);
    std::int64_t value = 0;
    auto [end, error] =
        std::from_chars(text, text + PQgetlength(result_.get(), row, column), value);
    if (error != std::errc()) {
        throw std::runtime_error(std::string("postgresql: not a number: ") + text);
    }
    return value;
}

// The elements a"b and an empty one become {"a\"b",""}. The quotes also keep an empty element, or
// one spelling NULL, as plain text.
std::string PostgresConnection::TextArray(std::span<const std::string_view> elements) {
    std::string text = "{";
    for (std::string_view element : elements) {
        // More than the opening brace means an element came before; an empty first element counts
        // too, since its quotes were added.
        if (text.size() > 1)
            text += ',';
        text += '"';
        for (char c : element) {
            if (c == '"' || c == '\\')
                text += '\\';
            text += c;
        }
        text += '"';
    }
    return text + "}";
}

std::string PostgresConnection::IntArray(std::span<const std::int64_t> elements) {
    std::string text = "{";
    for (std::int64_t element : elements) {
        if (text.size() > 1)
            text += ',';
        text += std::to_string(element);
    }
    return text + "}";
}

PostgresConnection::PostgresConnection(const std::string& address)
    : connection_(PQconnectdb(address.c_str())) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish. The destructor
        // does not run when the constructor throws, hence the explicit PQfinish; a null
        // connection, which PQstatus reports as bad, means libpq had no memory for it.
        std::string error = connection_ ? Message(connection_) : "out of memory";
        PQfinish(connection_);
        throw std::runtime_error("cannot connect to PostgreSQL: " + error);
    }
    // Keeps notices, such as those of CREATE TABLE IF NOT EXISTS on an existing table, from being
    // sent; libpq prints them to standard error by default.
    Execute("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection_);
}

// Takes ownership of the result: it ends up in the returned Result or is cleared by Failure. A
// null result has the status PGRES_FATAL_ERROR, so it is thrown as well.
PostgresConnection::Result PostgresConnection::Check(pg_result* result, const char* sql) {
    auto status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return Result(result);
    }
    throw Failure(result, sql);
}

// A failure libpq reports on the connection rather than in a result.
PostgresConnection::Error PostgresConnection::ConnectionError(const char* context) const {
    // The empty state equals no SQLSTATE, so a lost connection cannot pass for a unique violation.
    return Error("postgresql: " + std::string(context) + Message(connection_), "");
}

// Takes the result.
PostgresConnection::Error PostgresConnection::Failure(pg_result* result, const char* sql) {
    const char* field = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string state = field ? field : "";
    std::string error = result && *PQresultErrorMessage(result)
                            ? Trimmed(PQresultErrorMessage(result))
                            : Message(connection_);
    // The field and the message point into the result, so both are copied before this.
    PQclear(result);
    return Error("postgresql: " + error + " (in: " + std::string(sql).substr(0, 60) + ")", state);
}

void PostgresConnection::Execute(const char* sql) {
    Check(PQexec(connection_, sql), sql);
}

const std::string& PostgresConnection::Prepared(const char* sql) {
    auto found = prepared_.find(sql);
    // Names run s1, s2 and so on, and stay distinct because entries are only ever added, or all
    // cleared together for a new session. An entry is made after the server accepts the statement,
    // so a refused one is prepared again on its next use.
    if (found == prepared_.end()) {
        // Appended, not prepended: GCC 12 sees a false overlap in "s" + std::string (-Wrestrict).
        std::string name = "s";
        name += std::to_string(prepared_.size() + 1);
        Check(PQprepare(connection_, name.c_str(), sql, 0, nullptr), sql);
        found = prepared_.emplace(sql, name).first;
    }
    return found->second;
}

namespace {

struct Values {
    std::vector<const char*> values;
    std::vector<int> lengths;
};

// The pointers refer to the strings in the parameters, which must outlive the call that sends
// them. An absent value becomes a null pointer, which libpq sends as SQL NULL.
Values ValuesOf(const PostgresConnection::Parameters& parameters) {
    Values out;
    for (const auto& parameter : parameters) {
        // Text parameters are read up to their first NUL and their lengths are ignored, so "ab\0c"
        // would otherwise be stored as "ab".
        if (parameter && parameter->find('\0') != std::string::npos) {
            throw std::invalid_argument("postgresql: a text value holds a NUL character");
        }
        out.values.push_back(parameter ? parameter->c_str() : nullptr);
        out.lengths.push_back(parameter ? static_cast<int>(parameter->size()) : 0);
    }
    return out;
}

// Sends a prepared statement without waiting for its answer; false when libpq refuses it.
bool SendPrepared(pg_conn* connection, const std::string& statement,
                  const PostgresConnection::Parameters& parameters) {
    Values values = ValuesOf(parameters);
    return PQsendQueryPrepared(connection, statement.c_str(),
                               static_cast<int>(values.values.size()), values.values.data(),
                               values.lengths.data(), nullptr, 0) == 1;
}

}  // namespace

PostgresConnection::Result PostgresConnection::Run(const char* sql, const Parameters& parameters) {
    const std::string& statement = Prepared(sql);
    Values values = ValuesOf(parameters);
    return Check(
        PQexecPrepared(connection_, statement.c_str(), static_cast<int>(values.values.size()),
                       values.values.data(), values.lengths.data(), nullptr, 0),
        sql);
}

namespace {

// Statements per pipeline: a blocking connection that sends without reading would wait forever
// once the server, its answers unread, stops reading too; this many stay well within the
// sockets' buffers.
constexpr std::size_t kPipelineLength = 128;

}  // namespace

std::vector<PostgresConnection::Result> PostgresConnection::RunAll(
    const std::vector<Statement>& statements) {
    for (const Statement& statement : statements) {
        // PQprepare waits for its answer and is not allowed in pipeline mode, so every statement
        // is prepared here and RunPipeline finds them all in prepared_.
        Prepared(statement.sql);
        ValuesOf(statement.parameters);  // refused before anything is sent
    }
    std::vector<Result> results;
    results.reserve(statements.size());
    if (PQenterPipelineMode(connection_) != 1) {
        throw ConnectionError();
    }
    std::span<const Statement> all(statements);
    std::exception_ptr failure;
    try {
        // 300 statements go as 128, 128 and 44. A failure in one pipeline keeps the later ones
        // from being sent; outside an explicit transaction, the work of the earlier ones stays
        // committed.
        for (std::size_t at = 0; at < all.size(); at += kPipelineLength) {
            RunPipeline(all.subspan(at, std::min(kPipelineLength, all.size() - at)), results);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Leaving comes before the rethrow, or the connection would stay in pipeline mode for the next
    // command. The reset drops the session and any transaction open in it.
    if (PQexitPipelineMode(connection_) != 1) {
        Reset();  // answers left unread: nothing else could use the connection
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return results;
}

// One pipeline up to its sync; a failure is thrown after every answer was read.
void PostgresConnection::RunPipeline(std::span<const Statement> statements,
                                     std::vector<Result>& results) {
    for (const Statement& statement : statements) {
        if (!SendPrepared(connection_, Prepared(statement.sql), statement.parameters)) {
            throw ConnectionError();
        }
    }
    // Marks where the server resumes after an error: it skips the statements between the failed
    // one and this point.
    if (PQpipelineSync(connection_) != 1) {
        throw ConnectionError();
    }
    std::optional<Error> failure;
    for (const Statement& statement : statements) {
        pg_result* result = PQgetResult(connection_);
        if (result == nullptr) {
            throw ConnectionError("the connection was lost: ");
        }
        // If the second of three statements fails, the first adds its result, the second sets the
        // failure and the third comes back as aborted.
        auto status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            results.emplace_back(result);
        } else if (status == PGRES_PIPELINE_ABORTED) {
            PQclear(result);
        } else if (failure) {
            PQclear(result);
        } else {
            failure.emplace(Failure(result, statement.sql));
        }
        // each statement's answers end with a null
        while (pg_result* rest = PQgetResult(connection_)) {
            PQclear(rest);
        }
    }
    // The sync has an answer of its own, which must be read before the throw below, or pipeline
    // mode could not be left.
    pg_result* sync = PQgetResult(connection_);
    bool synced = sync != nullptr && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    if (!synced) {
        throw ConnectionError("the connection was lost: ");
    }
    if (failure) {
        throw *failure;
    }
}

void PostgresConnection::Send(const std::string& statement, const Parameters& parameters) {
    // Single-row mode can only be chosen right after sending, before the first result is read.
    if (!SendPrepared(connection_, statement, parameters) || PQsetSingleRowMode(connection_) != 1) {
        throw ConnectionError();
    }
}

// Every result up to the last is taken even after a failure, so the connection is ready for
// the next command either way.
void PostgresConnection::Stream(const char* sql, const Parameters& parameters,
                                const std::function<void(const Result& row)>& each) {
    Send(Prepared(sql), parameters);
    std::exception_ptr failure;
    while (pg_result* next = PQgetResult(connection_)) {
        if (failure) {
            PQclear(next);
            continue;
        }
        try {
            // Each row comes as a result of its own, and a final one without rows ends the query.
            // That one, or an error, goes to Check, so a failure may follow rows already handed
            // over.
            if (PQresultStatus(next) == PGRES_SINGLE_TUPLE) {
                each(Result(next));
            } else {
                Check(next, sql);
            }
        } catch (...) {
            // An exception from the callback does not cancel the query; its remaining rows are
            // still received and dropped.
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

int PostgresConnection::Socket() const {
    return PQsocket(connection_);
}

std::vector<PostgresConnection::Notification> PostgresConnection::Notifications() {
    // PQnotifies does not read the socket itself, so whatever has arrived is taken in first,
    // without waiting for more.
    if (PQconsumeInput(connection_) != 1 || PQstatus(connection_) != CONNECTION_OK) {
        throw ConnectionError();
    }
    std::vector<Notification> received;
    while (pgNotify* notification = PQnotifies(connection_)) {
        received.push_back({notification->relname, notification->extra});
        PQfreemem(notification);
    }
    return received;
}

bool PostgresConnection::Reconnect() {
    // PQstatus does not ask the server: it turns bad after an earlier call has met the loss, so a
    // good connection costs no round trip here.
    return PQstatus(connection_) == CONNECTION_OK || Reset();
}

bool PostgresConnection::Reset() {
    PQreset(connection_);
    // Prepared statements and settings belong to the old session: a name kept here would be
    // unknown to the new one, and the SET has to be repeated.
    prepared_.clear();
    if (PQstatus(connection_) != CONNECTION_OK) {
        return false;
    }
    Execute("SET client_min_messages = warning");
    return true;
}
