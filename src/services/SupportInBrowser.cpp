/*
 * Answers the support calls locally: the unread count goes to the registered delegate within the
 * request itself, and a conversation is handed to WebPages, which checks the address before
 * opening it.
 */
#include "services/SupportInBrowser.h"

#include <spdlog/spdlog.h>

#include "services/WebPages.h"

void SupportInBrowser::Install(const std::string& apiKey, const std::string& domain,
                               const std::string& appId, const nlohmann::ordered_json& config) {
    // Logging the key's length is enough to tell an empty key from a set one.
    spdlog::info(
        "support: installed for domain \"{}\", application \"{}\", API key of {} "
        "characters; configuration {}",
        domain, appId, apiKey.size(), config.dump());
}

void SupportInBrowser::RequestUnreadMessagesCount(bool /*fromServer*/) {
    if (delegate_)
        delegate_->didReceiveUnreadMessagesCount("0");
}

void SupportInBrowser::ShowConversation(const nlohmann::ordered_json& config) {
    spdlog::info("support: conversation with configuration {}", config.dump());
    WebPages::OpenSetting(platform_, WebPages::kSupportAddress);
}
