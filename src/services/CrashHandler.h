#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <spdlog/common.h>

// Writes a crash report when the process dies of a fatal signal (segmentation fault, bus
// error, illegal instruction, arithmetic fault, abort, trap, bad system call). The report, one
// file per crashed run in the report folder, holds the time, the version, the signal, the raw
// and the symbolised stack (function, file and line) and the last lines of the log.
//
// Everything is prepared when it is installed (the report's path, the stack buffers, an
// alternate signal stack for the main thread), so the handler writes with write(2) only and
// allocates nothing until the raw part is on disk; only the symbols are then read, which needs
// the debug-information reader. A watchdog and the default actions, restored on entry, make
// sure a second fault or a hang still ends the process, and the signal is raised again so the
// exit status stays that of the crash.
class CrashHandler {
  public:
    static constexpr const char* kReportPrefix = "crash-";
    static constexpr const char* kReportSuffix = ".txt";
    // Reports kept in the folder; older ones are removed at the next install.
    static constexpr std::size_t kKeptReports = 20;

    // Once per process, from the main thread before other threads start: logs the reports of
    // earlier runs and installs the handler. False (and logged) when it could not be installed.
    static bool Install(const std::filesystem::path& reportDirectory);
    static bool IsInstalled();
    // Where this process's report goes; empty before Install.
    static std::filesystem::path ReportPath();
    // How much of the log reaches the report's recent lines (info until told otherwise).
    static void SetLogLevel(spdlog::level::level_enum level);

    // Logs each report written since the previous call for this folder and returns them.
    static std::vector<std::filesystem::path> AnnounceEarlierReports(
        const std::filesystem::path& reportDirectory);

    // Faults on purpose: tests prove the handler with it (`umbra --crash-for-test`).
    [[noreturn]] static void CrashForTest();

    static std::string Version();
};
