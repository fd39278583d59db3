/*
 * Checks crash reporting from outside and from inside the process. The first test starts the built
 * game as a child that crashes on request, since a real fatal signal would end the test itself,
 * and then reads the wait status, the report and the captured standard error. The second works in
 * the test's own process: it fills a folder with old reports and checks which of them are left
 * after the handler is installed.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <regex>
#include <vector>

#include <gtest/gtest.h>

#include "services/CrashHandler.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

// Runs the built game with `args`, its standard error into `stderrFile`; returns the wait status.
int RunGame(std::vector<std::string> args, const std::filesystem::path& stderrFile) {
    const std::string program = std::string(UMBRA_BINARY_DIR) + "/umbra";
    args.insert(args.begin(), program);
    // posix_spawn wants a null-terminated array of writable strings. The pointers lead into the
    // strings of args, so args must not change from here until the child has been started.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The child inherits this: a deliberate crash leaves no core file behind.
    const rlimit noCore{0, 0};
    // This sets the soft and the hard limit of the test process itself, so it stays in force after
    // RunGame returns.
    setrlimit(RLIMIT_CORE, &noCore);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns an error number instead of setting errno. The -1 given back here does
    // not read as death by a signal on Linux, so the caller's WIFSIGNALED check fails as it
    // should.
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

std::vector<std::filesystem::path> Reports(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    // The iterator gives no promised order and throws if the folder does not exist, so callers
    // index the result only when they expect a single report.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == CrashHandler::kReportSuffix)
            found.push_back(entry.path());
    }
    return found;
}

}  // namespace

TEST(CrashHandler, ADeliberateCrashLeavesASymbolisedReportAndEndsWithTheSignal) {
    TempDir dir;
    const int status =
        RunGame({"--crash-for-test", "--data-dir", dir.path().string()}, dir.path() / "stderr.txt");
    // The handler has to let the signal end the process after writing its report; a normal exit
    // with an error code would fail here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const auto reports = Reports(dir.path() / "crashes");
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = TempDir::Read(reports[0]);
    EXPECT_TRUE(report.starts_with("Umbra crash report\ntime: 20")) << report;
    EXPECT_NE(report.find("\nversion: " + CrashHandler::Version() + "\n"), std::string::npos);
    EXPECT_NE(report.find("\nsignal: 11 SIGSEGV"), std::string::npos);
    EXPECT_NE(report.find("fault address 0x10\n"), std::string::npos);
    // The recent log, and the faulting frame named with its source file and line.
    EXPECT_NE(report.find("crashing on purpose"), std::string::npos);
    // The pattern accepts any address, directory and line number, and an optional clone suffix
    // that an optimising compiler may add to the function's name.
    EXPECT_TRUE(std::regex_search(
        report,
        std::regex(R"(\n#0 0x[0-9a-f]+ in CrashHandler::CrashForTest\(\)( \[clone \S+\])? at \S*/)"
                   R"(CrashHandler\.cpp:[0-9]+\n)")))
        << report;
    EXPECT_TRUE(report.ends_with("end of report\n"));
    EXPECT_NE(
        TempDir::Read(dir.path() / "stderr.txt").find("crash report in " + reports[0].string()),
        std::string::npos);

    // The next start names the report once; the one after that has nothing new to say.
    EXPECT_EQ(CrashHandler::AnnounceEarlierReports(dir.path() / "crashes"), reports);
    EXPECT_TRUE(CrashHandler::AnnounceEarlierReports(dir.path() / "crashes").empty());
}

TEST(CrashHandler, OnlyTheNewestReportsAreKept) {
    TempDir dir;
    const auto crashes = dir.path() / "crashes";
    std::filesystem::create_directories(crashes);
    // Zero padding makes the order of the names the same as the order of the numbers. Three files
    // more than the limit are written, so 0, 1 and 2 must go and 3 is the oldest one kept.
    for (std::size_t i = 0; i < CrashHandler::kKeptReports + 3; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "crash-20240101-%06zu-1.txt", i);
        std::ofstream(crashes / name) << "old\n";
    }
    ASSERT_TRUE(CrashHandler::Install(crashes));
    const auto kept = Reports(crashes);
    EXPECT_EQ(kept.size(), CrashHandler::kKeptReports);
    EXPECT_FALSE(std::filesystem::exists(crashes / "crash-20240101-000002-1.txt"));
    EXPECT_TRUE(std::filesystem::exists(crashes / "crash-20240101-000003-1.txt"));
    EXPECT_EQ(CrashHandler::ReportPath().parent_path(), crashes);
}
