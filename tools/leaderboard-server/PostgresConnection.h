#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

// One libpq connection, used by one thread at a time. Statements with values are prepared
// once per connection and take every value as a parameter.
class PostgresConnection {
  public:
    // A failed command, with the five-character SQLSTATE code of the failure.
    class Error : public std::runtime_error {
      public:
        Error(const std::string& what, std::string state)
            : std::runtime_error(what), state(std::move(state)) {}
        const std::string state;
    };

    static constexpr const char* kUniqueViolation = "23505";

    // The rows a statement gave; values are read as text, as the server sent them.
    class Result {
      public:
        explicit Result(pg_result* result) : result_(result) {}
        int Rows() const;
        bool IsNull(int row, int column) const;
        std::optional<std::string> Text(int row, int column) const;
        std::int64_t Int(int row, int column) const;  // 0 for NULL

      private:
        struct Clear {
            void operator()(pg_result* result) const;
        };
        std::unique_ptr<pg_result, Clear> result_;
    };

    using Parameters = std::vector<std::optional<std::string>>;

    struct Statement {
        const char* sql;
        Parameters parameters;
    };

    // Array values for a parameter such as $1::text[]: every element quoted, so that no text
    // can end an element or the array early.
    static std::string TextArray(std::span<const std::string_view> elements);
    static std::string IntArray(std::span<const std::int64_t> elements);

    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // A notification of LISTEN: the channel's name and the payload.
    struct Notification {
        std::string channel;
        std::string payload;
    };

    // Commands without values; several may be separated by semicolons.
    void Execute(const char* sql);
    Result Run(const char* sql, const Parameters& parameters);
    // Sends the statements without waiting for each answer, then reads the answers: one round
    // trip for many statements, which run one after the other as with Run. A failure is thrown
    // once every answer is in; the statements after the failed one did not run.
    std::vector<Result> RunAll(const std::vector<Statement>& statements);
    // Runs a query whose rows are handed over one at a time as they arrive, so that a large
    // result is never held whole in memory.
    void Stream(const char* sql, const Parameters& parameters,
                const std::function<void(const Result& row)>& each);
    // Reconnects when the connection was lost; true when it is usable.
    bool Reconnect();

    // The socket to wait on for notifications.
    int Socket() const;
    // Reads what the server has sent and returns the notifications received so far; throws
    // once the connection is lost.
    std::vector<Notification> Notifications();

  private:
    Result Check(pg_result* result, const char* sql);
    bool Reset();
    const std::string& Prepared(const char* sql);
    void Send(const std::string& statement, const Parameters& parameters);
    void RunPipeline(std::span<const Statement> statements, std::vector<Result>& results);
    Error Failure(pg_result* result, const char* sql);
    Error ConnectionError(const char* context = "") const;

    pg_conn* connection_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;  // SQL text -> statement name
};
