#pragma once
#include <memory>

#include "host/Component.h"
#include "services/LocalNotifications.h"

// Brings the player back: whenever the game goes to the background or quits it schedules five
// reminders 1, 5, 10, 14 and 20 days ahead, in the language of that moment, and cancels every
// reminder when the player returns. A background move followed by a quit leaves two sets.
class NotificationManager : public host::Component {
  public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr int kReminderDays[] = {1, 5, 10, 14, 20};

    explicit NotificationManager(std::unique_ptr<LocalNotifications> notifications);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Schedules the five reminders from the clock's local date and time.
    void SendLocalNotification();

    const LocalNotifications& Notifications() const { return *notifications_; }

    // `start` moved on by whole calendar days at the same time of day.
    static host::LocalDateTime DaysAfter(const host::LocalDateTime& start, int days);

  private:
    std::unique_ptr<LocalNotifications> notifications_;
};
