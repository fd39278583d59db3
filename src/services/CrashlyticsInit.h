#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "host/Component.h"

class CrashHandler;

// Starts crash reporting for the run. The dependency check, which runs on a worker thread,
// finds the crash handler installed at start (Available) or not; when it is, the reports take
// the log from debug level on, otherwise the game runs without crash reports and says so.
class CrashlyticsInit : public host::Component {
  public:
    enum class DependencyStatus { Available, UnavailableOther };

    // Not used: the handler is process-wide, so there is no application handle to keep.
    const CrashHandler* app = nullptr;
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};
    std::atomic<bool> firebaseInitialized{false};
    int updatesBeforeException = 0;

    ~CrashlyticsInit() override;

    void Start() override;
    void OnDestroy() override;

    // Waits for the check to finish (tests, and the component's end).
    void WaitForCheck();

    static std::string StatusName(DependencyStatus status);

  private:
    void CompleteCheck(DependencyStatus status);

    std::thread check_;
};
