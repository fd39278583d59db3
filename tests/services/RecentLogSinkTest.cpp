/*
 * Logs through the sink and reads back what it writes to a file descriptor. The sink has a fixed
 * number of lines of limited length, so the test overfills it and ends with a line that is too
 * long.
 */
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/logger.h>

#include "services/RecentLogSink.h"

namespace {

std::vector<std::string> Lines(const RecentLogSink& sink) {
    std::FILE* file = std::tmpfile();
    // The sink writes to the bare descriptor, which leaves the file position at the end, so the
    // stream is rewound before reading.
    sink.WriteTo(fileno(file));
    std::rewind(file);
    std::vector<std::string> lines;
    char line[RecentLogSink::kLineBytes + 2];
    while (std::fgets(line, sizeof line, file))
        lines.emplace_back(line);
    std::fclose(file);
    return lines;
}

}  // namespace

TEST(RecentLogSinkTest, KeepsTheLastLinesOldestFirstAndCutsLongOnesAtALineEnd) {
    auto sink = std::make_shared<RecentLogSink>();
    sink->set_pattern("%v");
    spdlog::logger logger("recent", sink);
    EXPECT_TRUE(Lines(*sink).empty());
    const std::size_t logged = RecentLogSink::kLines + 5;
    for (std::size_t i = 0; i < logged; ++i)
        logger.info(i == logged - 1 ? std::string(1000, 'x') : "line " + std::to_string(i));

    const auto lines = Lines(*sink);
    ASSERT_EQ(lines.size(), RecentLogSink::kLines);
    EXPECT_EQ(lines.front(), "line 5\n");
    EXPECT_EQ(lines[lines.size() - 2], "line " + std::to_string(logged - 2) + "\n");
    EXPECT_EQ(lines.back(), std::string(RecentLogSink::kLineBytes - 1, 'x') + "\n");
}
