#pragma once
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/LocalNotifications.h"

// The desktop's local notifications: the desktop has no scheduler for days ahead, so the
// channels and the waiting notifications are kept in a file (`notifications.json` in the data
// folder), replaced whole on every change so it is never half written, and each change is
// logged. The file's earlier contents are read back at start, so a set left at quit stays.
class NotificationFile : public LocalNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";

    // Kept in `file`; in memory only when `file` is empty.
    explicit NotificationFile(std::filesystem::path file);

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification) override;
    void CancelAll() override;
    std::vector<LocalNotification> Scheduled() const override { return scheduled_; }

    // The file's contents: {"channels":[…],"scheduled":[…]}.
    nlohmann::ordered_json ToJson() const;

  private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
};
