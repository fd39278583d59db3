/*
 * Looks up off the main thread whether the crash handler is in place and publishes the answer
 * through two atomics. Start launches the worker, while OnDestroy and the destructor both go
 * through WaitForCheck, so the worker cannot outlive the fields it writes.
 */
#include "services/CrashlyticsInit.h"

#include <spdlog/spdlog.h>

#include "services/CrashHandler.h"

CrashlyticsInit::~CrashlyticsInit() {
    WaitForCheck();
}

void CrashlyticsInit::Start() {
    updatesBeforeException = 0;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without shared memory has no second thread; the check is quick enough here.
    CompleteCheck(CrashHandler::IsInstalled() ? DependencyStatus::Available
                                              : DependencyStatus::UnavailableOther);
    return;
#endif
    // Assigning over a thread that is still joinable ends the program, so a second Start needs a
    // WaitForCheck first.
    check_ = std::thread([this] {
        CompleteCheck(CrashHandler::IsInstalled() ? DependencyStatus::Available
                                                  : DependencyStatus::UnavailableOther);
    });
}

void CrashlyticsInit::OnDestroy() {
    WaitForCheck();
}

void CrashlyticsInit::WaitForCheck() {
    // Not joinable if Start never ran a worker or an earlier call joined it, so OnDestroy followed
    // by the destructor joins once.
    if (check_.joinable())
        check_.join();
}

// Runs on the worker thread: it writes only this component's own fields.
void CrashlyticsInit::CompleteCheck(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        CrashHandler::SetLogLevel(spdlog::level::debug);
        // Set last: a reader that sees true also finds the status Available and the log level
        // already lowered.
        firebaseInitialized = true;
    } else {
        spdlog::error("Could not resolve all Firebase dependencies: {}", StatusName(status));
    }
}

std::string CrashlyticsInit::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}
