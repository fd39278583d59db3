#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "host/testing/TestWorld.h"
#include "services/CrashHandler.h"
#include "services/CrashlyticsInit.h"
#include "tests/support/TempDir.h"

namespace {

// Starts the component in a world and waits for its check; the log lines it wrote are kept.
struct Started {
    std::ostringstream log;
    host::testing::TestWorld world;
    CrashlyticsInit* crash = nullptr;

    Started() {
        spdlog::default_logger()->sinks().push_back(
            std::make_shared<spdlog::sinks::ostream_sink_mt>(log));
        crash = &world.Spawn("DeviceServices").AddComponent<CrashlyticsInit>();
        crash->updatesBeforeException = 7;
        world.Frames(1);
        crash->WaitForCheck();
    }
    ~Started() { spdlog::default_logger()->sinks().pop_back(); }
};

}  // namespace

// Each test runs in a process of its own, so the handler is installed only where a test does.
TEST(CrashlyticsInitTest, WithoutTheHandlerTheGameRunsOnAndSaysWhy) {
    Started started;
    EXPECT_EQ(started.crash->dependencyStatus, CrashlyticsInit::DependencyStatus::UnavailableOther);
    EXPECT_FALSE(started.crash->firebaseInitialized);
    EXPECT_EQ(started.crash->updatesBeforeException, 0);
    EXPECT_NE(
        started.log.str().find("Could not resolve all Firebase dependencies: UnavailableOther"),
        std::string::npos);
}

TEST(CrashlyticsInitTest, WithTheHandlerInstalledReportingStarts) {
    TempDir dir;
    ASSERT_TRUE(CrashHandler::Install(dir.path() / "crashes"));
    Started started;
    EXPECT_EQ(started.crash->dependencyStatus, CrashlyticsInit::DependencyStatus::Available);
    EXPECT_TRUE(started.crash->firebaseInitialized);
    EXPECT_EQ(started.log.str().find("Could not resolve"), std::string::npos);
}
