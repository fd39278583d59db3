/*
 * Pause and quit share one path, SendLocalNotification, which reads the clock once and queues one
 * notification for each entry of kReminderDays, so the whole set counts from the same moment.
 * Coming back from a pause clears the queue. Awake registers the channel whose id every reminder
 * carries.
 */
#include "services/NotificationManager.h"

#include <chrono>

#include "host/Clock.h"
#include "host/Engine.h"
#include "host/i18n/Localization.h"

NotificationManager::NotificationManager(std::unique_ptr<LocalNotifications> notifications)
    : notifications_(std::move(notifications)) {}

void NotificationManager::Awake() {
    notifications_->RegisterChannel(
        {kChannelId, "Default Channel", "Generic notifications", /*importance: high*/ 4});
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (paused) {
        SendLocalNotification();
    } else {
        notifications_->CancelAll();
    }
}

void NotificationManager::OnApplicationQuit() {
    SendLocalNotification();
}

void NotificationManager::SendLocalNotification() {
    const host::Localization& texts = host::Localization::Current();
    const host::LocalDateTime now = engine().GetClock().Now();
    for (const int days : kReminderDays) {
        notifications_->Send({kChannelId, texts.Text("noti_title"), texts.Text("noti_description"),
                              DaysAfter(now, days)});
    }
}

host::LocalDateTime NotificationManager::DaysAfter(const host::LocalDateTime& start, int days) {
    using namespace std::chrono;
    const year_month_day date{year{start.year}, month{static_cast<unsigned>(start.month)},
                              day{static_cast<unsigned>(start.day)}};
    // Adding days to a sys_days count lets the calendar carry over month and year ends: 30 January
    // plus 5 days becomes 4 February.
    const year_month_day later{sys_days{date} + std::chrono::days{days}};
    // Starting from a copy keeps the time of day, as just the three date fields are replaced.
    host::LocalDateTime result = start;
    result.year = static_cast<int>(later.year());
    result.month = static_cast<int>(static_cast<unsigned>(later.month()));
    result.day = static_cast<int>(static_cast<unsigned>(later.day()));
    return result;
}
