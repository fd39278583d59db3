/*
 * Connects the game to the support service and logs the counts it sends back. Awake installs the
 * service with the keys from the settings, Start then registers this object as delegate and asks
 * for the unread count, and OnDestroy withdraws it. The answers arrive as text through the
 * didReceive methods.
 */
#include "services/HelpShift.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "host/Settings.h"

namespace {

// The count as a number; text that is not one counts as 0, as nothing depends on it.
int ParseCount(const std::string& count) {
    // from_chars leaves the value untouched when it fails, so 0 stands for "", "abc", " 7" or a
    // number too large for int. It stops at the first non-digit, so "12x" gives 12.
    int value = 0;
    std::from_chars(count.data(), count.data() + count.size(), value);
    return value;
}

}  // namespace

// The service must not be null: Awake, Start, OnDestroy and ShowConversation use it without a
// check.
HelpShift::HelpShift(std::unique_ptr<SupportService> support) : _support(std::move(support)) {}

nlohmann::ordered_json HelpShift::InstallConfig() {
    return {{"callbackObject", kObjectName},
            {"enableInAppNotification", "yes"},
            {"enableDefaultFallbackLanguage", "yes"},
            {"disableEntryExitAnimations", "no"},
            {"enableInboxPolling", "yes"},
            {"enableLogging", "yes"},
            {"screenOrientation", -1}};
}

nlohmann::ordered_json HelpShift::ConversationConfig() {
    return {{"enableContactUs", "after_viewing_faqs"},
            {"gotoConversationAfterContactUs", "no"},
            {"requireEmail", "no"},
            {"hideNameAndEmail", "no"},
            {"enableFullPrivacy", "no"},
            {"showSearchOnNewConversation", "no"},
            {"showConversationResolutionQuestion", "yes"},
            {"enableTypingIndicator", "yes"},
            {"showConversationInfoScreen", "yes"}};
}

void HelpShift::Awake() {
    const host::Settings& settings = host::Settings::Current();
    _support->Install(settings.String("support.apiKey"), settings.String("support.domain"),
                      settings.String("support.appId"), InstallConfig());
}

void HelpShift::Start() {
    // Registered before the request, so that an answer given during the call already has a
    // receiver.
    _support->RegisterDelegate(this);
    _support->RequestUnreadMessagesCount(true);
}

void HelpShift::OnDestroy() {
    // The service was handed a plain pointer to this component, so it is replaced before the
    // component goes away.
    _support->RegisterDelegate(nullptr);
}

void HelpShift::ShowConversation() {
    _support->ShowConversation(ConversationConfig());
}

void HelpShift::didReceiveNotificationCount(const std::string& count) {
    spdlog::debug("support: {} notification(s)", ParseCount(count));
}

void HelpShift::didReceiveInAppNotificationCount(const std::string& count) {
    spdlog::debug("support: {} in-app notification(s)", ParseCount(count));
}

void HelpShift::didReceiveUnreadMessagesCount(const std::string& count) {
    spdlog::debug("support: {} unread message(s)", ParseCount(count));
}
