// Statements sent together on one PostgreSQL connection, and the array values of a batch.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PostgresConnection.h"
#include "TestDatabase.h"

namespace {

// Sends statements over one connection, singly or as a RunAll batch, and checks the answers and
// the rows left behind. SetUp creates table t, so each test needs a database without it. The
// primary key gives the failure test a duplicate to trip over, and Rows counts what the table
// holds after a commit or rollback.
class PostgresConnectionTest : public testing::Test {
  protected:
    TestDatabase database{Backend::Postgres};
    PostgresConnection sql{database.Address()};

    void SetUp() override { sql.Execute("CREATE TABLE t (n INTEGER PRIMARY KEY)"); }
    std::int64_t Rows() { return sql.Run("SELECT count(*) FROM t", {}).Int(0, 0); }
};

// RETURNING gives the number back, so each answer can be matched to its own statement.
constexpr const char* kInsert = "INSERT INTO t VALUES ($1::int) RETURNING n";

// More statements than one pipeline holds: every answer comes back, in order.
TEST_F(PostgresConnectionTest, StatementsSentTogetherAnswerInOrder) {
    std::vector<PostgresConnection::Statement> statements{{"BEGIN", {}}};
    for (int n = 0; n < 300; ++n)
        statements.push_back({kInsert, {std::to_string(n)}});
    statements.push_back({"COMMIT", {}});
    auto results = sql.RunAll(statements);
    ASSERT_EQ(results.size(), statements.size());
    // Answer 0 belongs to BEGIN, so insert n is found at n + 1.
    for (int n = 0; n < 300; ++n)
        EXPECT_EQ(results[static_cast<std::size_t>(n) + 1].Int(0, 0), n);
    EXPECT_EQ(Rows(), 300);
}

// A failure stops the statements after it, even in a later pipeline, and is thrown with its
// code; the transaction rolls back whole and the connection serves on.
TEST_F(PostgresConnectionTest, AFailedStatementStopsTheRestAndIsThrown) {
    for (int failing : {3, 200}) {
        SCOPED_TRACE(failing);
        std::vector<PostgresConnection::Statement> statements{{"BEGIN", {}}};
        // The failing statement sends 0 again, which the first insert already used, and so breaks
        // the primary key.
        for (int n = 0; n < 300; ++n)
            statements.push_back({kInsert, {std::to_string(n == failing ? 0 : n)}});
        statements.push_back({"COMMIT", {}});
        try {
            sql.RunAll(statements);
            ADD_FAILURE() << "no failure";
        } catch (const PostgresConnection::Error& error) {
            EXPECT_EQ(error.state, PostgresConnection::kUniqueViolation);
        }
        // COMMIT was among the stopped statements, so the failed transaction is still open and
        // must be ended here.
        sql.Execute("ROLLBACK");
        EXPECT_EQ(Rows(), 0);
        EXPECT_EQ(sql.RunAll({{kInsert, {"7"}}}).at(0).Int(0, 0), 7);
        // The 7 was inserted outside a transaction and stays, so it is deleted before the next
        // round expects no rows.
        sql.Execute("DELETE FROM t");
    }
    // The explicit length keeps the zero byte inside the string; a plain literal would end before
    // it.
    EXPECT_THROW(sql.RunAll({{kInsert, {std::string("1\0", 2)}}}), std::invalid_argument);
    EXPECT_EQ(sql.Run(kInsert, {"8"}).Int(0, 0), 8);  // nothing was left half sent
}

TEST_F(PostgresConnectionTest, ArrayValuesKeepEveryElementWhole) {
    // Unquoted, these would be split, altered or, like NULL, read as no value.
    std::vector<std::string_view> texts{"",     "plain", "a,b",      "{x}",       "\"", "\\",
                                        "\\\"", "NULL",  " spaced ", "tab\there", "ünï"};
    auto result = sql.Run("SELECT unnest($1::text[])", {PostgresConnection::TextArray(texts)});
    ASSERT_EQ(result.Rows(), static_cast<int>(texts.size()));
    for (int row = 0; row < result.Rows(); ++row) {
        EXPECT_FALSE(result.IsNull(row, 0));
        EXPECT_EQ(result.Text(row, 0), texts[static_cast<std::size_t>(row)]);
    }
    std::vector<std::int64_t> ints{0, -1, INT64_MAX, INT64_MIN};
    auto numbers = sql.Run("SELECT unnest($1::bigint[])", {PostgresConnection::IntArray(ints)});
    ASSERT_EQ(numbers.Rows(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(numbers.Int(row, 0), ints[static_cast<std::size_t>(row)]);
    // An empty list must give an array of no elements, not one holding an empty text.
    EXPECT_EQ(
        sql.Run("SELECT cardinality($1::text[])", {PostgresConnection::TextArray({})}).Int(0, 0),
        0);
}

}  // namespace
