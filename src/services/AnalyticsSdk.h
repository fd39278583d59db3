#pragma once
#include <map>
#include <string>

// The install-analytics SDK as the game calls it: started once with the account's keys, then
// named events with a map of text parameters, sent and forgotten (delivery and retries are the
// service's business).
class AnalyticsSdk {
  public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~AnalyticsSdk() = default;

    virtual void SetDeveloperKey(const std::string& devKey) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    // `callbackObjectName` names the object that receives the service's answers.
    virtual void Init(const std::string& devKey, const std::string& callbackObjectName) = 0;
    virtual void SendRichEvent(const std::string& eventName, const Parameters& eventValues) = 0;
};
