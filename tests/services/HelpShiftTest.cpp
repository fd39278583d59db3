/*
 * Checks the support component against two services: a recorder that logs each call as text, and
 * the one that opens an address on the desktop. The component reads its keys from the settings the
 * fixture installs, so these are filled in before a test spawns it. The first test follows the
 * component's whole life, from creation through the first frame and a request for the conversation
 * to its destruction, and compares the log as one ordered list.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/Settings.h"
#include "host/testing/TestWorld.h"
#include "services/HelpShift.h"
#include "services/SupportInBrowser.h"

namespace {

// Records every call the component makes, and answers the count request as the service would.
struct RecordingSupport : SupportService {
    // The component owns this recorder and may destroy it along with itself, so the log belongs to
    // the test and is only pointed to. That way the last entry can still be read after the object
    // is gone.
    std::vector<std::string>* calls;
    SupportDelegate* delegate = nullptr;

    explicit RecordingSupport(std::vector<std::string>& log) : calls(&log) {}
    void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                 const nlohmann::ordered_json& config) override {
        calls->push_back("install " + apiKey + " " + domain + " " + appId + " " + config.dump());
    }
    void RegisterDelegate(SupportDelegate* d) override {
        delegate = d;
        calls->push_back(d ? "delegate" : "no delegate");
    }
    // The answer comes back inside the request itself, through the delegate. The component must
    // therefore register first, which the expected order "delegate", "count true" also checks.
    void RequestUnreadMessagesCount(bool fromServer) override {
        calls->push_back(std::string("count ") + (fromServer ? "true" : "false"));
        delegate->didReceiveUnreadMessagesCount("3");
    }
    void ShowConversation(const nlohmann::ordered_json& config) override {
        calls->push_back("show " + config.dump());
    }
};

struct Support : ::testing::Test {
    Support() {
        settings.Set("support.apiKey", "0123456789abcdef0123456789abcdef");
        settings.Set("support.domain", "help.example.org");
        settings.Set("support.appId", "app");
        settings.Set("web.supportAddress", "mailto:help@example.org");
    }
    host::Settings settings;
    host::Settings::Use useSettings{settings};
    host::testing::TestWorld world;
};

}  // namespace

TEST_F(Support, InstallsWhenCreatedAsksForTheCountWhenStartedAndShowsTheConversationOnRequest) {
    std::vector<std::string> calls;
    auto& help = world.Spawn(HelpShift::kObjectName)
                     .AddComponent<HelpShift>(std::make_unique<RecordingSupport>(calls));
    // Creation alone installs the service; registering the delegate and asking for the count wait
    // for the first frame.
    ASSERT_EQ(calls.size(), 1u);
    // The install configuration keeps its keys in the order the service documents them.
    EXPECT_EQ(calls[0],
              "install 0123456789abcdef0123456789abcdef help.example.org app "
              R"({"callbackObject":"HelpShift","enableInAppNotification":"yes",)"
              R"("enableDefaultFallbackLanguage":"yes","disableEntryExitAnimations":"no",)"
              R"("enableInboxPolling":"yes","enableLogging":"yes","screenOrientation":-1})");
    world.Frames(1);
    help.ShowConversation();
    // Destroying the object has to take the delegate back, or the service would be left with a
    // pointer to a dead component.
    world.engine().Destroy(help.gameObject());
    world.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{calls[0], "delegate", "count true",
                                               "show " + HelpShift::ConversationConfig().dump(),
                                               "no delegate"}));
}

TEST_F(Support, OnTheDesktopTheConversationOpensTheSupportAddress) {
    auto& help = world.Spawn(HelpShift::kObjectName)
                     .AddComponent<HelpShift>(std::make_unique<SupportInBrowser>(world.platform()));
    world.Frames(1);
    help.ShowConversation();
    EXPECT_EQ(world.platform().openedUrls, std::vector<std::string>{"mailto:help@example.org"});
}
