// CrashHandler in the browser: a fault in WebAssembly stops the program with an exception that
// the page itself reports (web/umbra-page.js shows it and logs it to the console), so there is
// no stack to walk here and no report file to keep.
#include "services/CrashHandler.h"

#include <cstdlib>

#ifndef UMBRA_VERSION
#define UMBRA_VERSION "0.1.0"
#endif

namespace {
bool& Installed() {
    static bool installed = false;
    return installed;
}
}  // namespace

bool CrashHandler::Install(const std::filesystem::path& /*reportDirectory*/) {
    Installed() = true;
    return true;
}

bool CrashHandler::IsInstalled() {
    return Installed();
}

std::filesystem::path CrashHandler::ReportPath() {
    return {};
}

void CrashHandler::SetLogLevel(spdlog::level::level_enum /*level*/) {}

std::vector<std::filesystem::path> CrashHandler::AnnounceEarlierReports(
    const std::filesystem::path& /*reportDirectory*/) {
    return {};
}

void CrashHandler::CrashForTest() {
    std::abort();
}

std::string CrashHandler::Version() {
    return UMBRA_VERSION;
}
