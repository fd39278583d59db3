#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/Component.h"
#include "services/SupportService.h"

// The customer-support conversation: installs the support service once with the account's
// settings, asks it for the unread count when it starts, and opens the conversation when the
// main menu's support button asks. The counts it receives change nothing the player sees.
class HelpShift : public host::Component, public SupportDelegate {
  public:
    // The name of this component's object, which the install configuration names as the
    // receiver of the service's callbacks.
    static constexpr const char* kObjectName = "HelpShift";

    // `support` is the service's instance, kept as `_support`.
    explicit HelpShift(std::unique_ptr<SupportService> support);

    std::unique_ptr<SupportService> _support;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowConversation();

    void didReceiveNotificationCount(const std::string& count) override;
    void didReceiveInAppNotificationCount(const std::string& count) override;
    void didReceiveUnreadMessagesCount(const std::string& count) override;

    static nlohmann::ordered_json InstallConfig();
    static nlohmann::ordered_json ConversationConfig();
};
