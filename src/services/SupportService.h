#pragma once
#include <string>

#include <nlohmann/json.hpp>

// Receives the support service's counts, each as text, as the service reports them.
class SupportDelegate {
  public:
    virtual ~SupportDelegate() = default;
    virtual void didReceiveNotificationCount(const std::string& count) = 0;
    virtual void didReceiveInAppNotificationCount(const std::string& count) = 0;
    virtual void didReceiveUnreadMessagesCount(const std::string& count) = 0;
};

// The customer-support service, as the game calls it: installed once with the account's
// settings and an install configuration, then asked for counts and to show the conversation.
// Configurations keep their keys in the order given.
class SupportService {
  public:
    virtual ~SupportService() = default;

    virtual void Install(const std::string& apiKey, const std::string& domain,
                         const std::string& appId, const nlohmann::ordered_json& config) = 0;
    // `delegate` must stay alive until it is replaced or cleared with null.
    virtual void RegisterDelegate(SupportDelegate* delegate) = 0;
    virtual void RequestUnreadMessagesCount(bool fromServer) = 0;
    virtual void ShowConversation(const nlohmann::ordered_json& config) = 0;
};
