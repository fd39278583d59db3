#pragma once
#include <string>
#include <vector>

#include "host/Clock.h"

// A channel the device groups the game's notifications under.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;  // 0 (none) to 4 (high)
};

// One notification to show at a local date and time; icons, grouping and repetition are the
// device's defaults.
struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    host::LocalDateTime fireTime;

    bool operator==(const LocalNotification&) const = default;
};

// The device's local notification service, as the game calls it: register a channel, send a
// notification on a channel, cancel every notification of the game (scheduled and shown).
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    // What is waiting to be shown, in the order it was sent.
    virtual std::vector<LocalNotification> Scheduled() const = 0;
};
