#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LeaderboardStore.h"

enum class Backend { Sqlite, Postgres };

// For INSTANTIATE_TEST_SUITE_P: "Sqlite" or "Postgres".
std::string BackendName(const testing::TestParamInfo<Backend>& info);

// A fresh database of one backend for one test: a file in the temporary folder, or a new
// database on the test process's PostgreSQL cluster. Stores opened on it share it.
class TestDatabase {
  public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& Address() const { return address_; }
    std::unique_ptr<LeaderboardStore> Open(int readers = 4) const;

  private:
    Backend backend_;
    std::string address_;
};
