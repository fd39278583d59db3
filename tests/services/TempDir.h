/*
 * Gives a running test a folder of its own, named after the process and the test so that parallel
 * runs do not collide. It can be created only while a test is running, since the name comes from
 * the current one.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

// A fresh folder per test, removed afterwards.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("umbra-services-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() {
        // A run that was cut short may have left files under the same name.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The overload that takes an error code does not throw on a failed removal, which matters
        // in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
