#pragma once
#include <string>

#include "host/fwd.h"
#include "services/SupportService.h"

// The desktop's customer support: there is no support inbox here, so the conversation opens
// the support address from the settings in the system's mail client or browser, and the
// unread count is always 0. What the game passes in is logged, so a deployment can check it;
// the API key is never written out.
class SupportInBrowser : public SupportService {
  public:
    explicit SupportInBrowser(host::Platform& platform) : platform_(platform) {}

    void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                 const nlohmann::ordered_json& config) override;
    void RegisterDelegate(SupportDelegate* delegate) override { delegate_ = delegate; }
    void RequestUnreadMessagesCount(bool fromServer) override;
    void ShowConversation(const nlohmann::ordered_json& config) override;

  private:
    host::Platform& platform_;
    SupportDelegate* delegate_ = nullptr;
};
