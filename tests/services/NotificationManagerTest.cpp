/*
 * Checks the reminders that bring a player back, from the pause event to the schedule file. The
 * fixture loads two languages, sets the clock and spawns the manager over a file in a temporary
 * folder; tests then pause, resume or shut down the world and compare the manager's list with what
 * a fresh reader finds on disk. Going to the background adds a set of five, and returning clears
 * the schedule. The last two tests cover the date arithmetic and damaged files without a world.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "host/i18n/Localization.h"
#include "host/testing/TestWorld.h"
#include "services/NotificationFile.h"
#include "services/NotificationManager.h"

namespace {

using host::LocalDateTime;

// A manager on a persistent object, its schedule in a file, two languages, and the clock at
// 2024-05-01 20:00.
class Reminders : public ::testing::Test {
  protected:
    Reminders() {
        texts.LoadLanguage("en", "term,text\nnoti_title,Night\nnoti_description,Come back\n");
        texts.LoadLanguage("es", "term,text\nnoti_title,Noche\nnoti_description,Vuelve\n");
        texts.SetLanguage("en");
        world.clock().Set({2024, 5, 1, 20, 0, 0});
        host::GameObject& object = world.Spawn("DeviceServices");
        manager =
            &object.AddComponent<NotificationManager>(std::make_unique<NotificationFile>(file));
        world.Frames(1);
    }

    void Background() {
        // The pause is followed by one frame, so the manager has had its turn before a test looks
        // at the schedule.
        world.platform().SetPause(true);
        world.Frames(1);
    }
    void Return() {
        world.platform().SetPause(false);
        world.Frames(1);
    }
    std::vector<LocalNotification> Scheduled() const {
        return manager->Notifications().Scheduled();
    }
    // What a later run finds in the file.
    std::vector<LocalNotification> ScheduledInFile() const {
        return NotificationFile(file).Scheduled();
    }

    TempDir dir;
    std::filesystem::path file = dir.path / NotificationFile::kFileName;
    host::Localization texts;
    host::Localization::Use useTexts{texts};
    host::testing::TestWorld world;
    NotificationManager* manager = nullptr;
};

std::vector<LocalDateTime> FireTimes(const std::vector<LocalNotification>& list) {
    std::vector<LocalDateTime> times;
    for (const auto& notification : list)
        times.push_back(notification.fireTime);
    return times;
}

// Counted from the fixture's 1 May, these are 1, 5, 10, 14 and 20 days later, with the time of day
// unchanged.
const std::vector<LocalDateTime> kFiveDates = {{2024, 5, 2, 20, 0, 0},
                                               {2024, 5, 6, 20, 0, 0},
                                               {2024, 5, 11, 20, 0, 0},
                                               {2024, 5, 15, 20, 0, 0},
                                               {2024, 5, 21, 20, 0, 0}};

}  // namespace

TEST_F(Reminders, GoingToTheBackgroundSchedulesFiveRemindersOnTheChannelAtTheSameTimeOfDay) {
    Background();
    EXPECT_EQ(FireTimes(Scheduled()), kFiveDates);
    for (const auto& notification : Scheduled()) {
        EXPECT_EQ(notification.channelId, "channel_id");
        EXPECT_EQ(notification.title, "Night");
        EXPECT_EQ(notification.text, "Come back");
    }
    EXPECT_EQ(ScheduledInFile(), Scheduled());
    const auto channel = nlohmann::ordered_json::parse(TempDir::Read(file))["channels"].at(0);
    EXPECT_EQ(channel.dump(), R"({"id":"channel_id","name":"Default Channel",)"
                              R"("description":"Generic notifications","importance":4})");
}

TEST_F(Reminders, ReturningWithinADayRemovesAllFiveBeforeAnyFires) {
    Background();
    // One minute before the first reminder is due, so all five are still pending when the player
    // returns.
    world.clock().Set({2024, 5, 2, 19, 59, 0});
    Return();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(ScheduledInFile().empty());
}

TEST_F(Reminders, ALanguageChangeBetweenTwoBackgroundMovesChangesOnlyTheSecondSet) {
    Background();
    // No return comes between the two moves, so the second set is added to the first instead of
    // replacing it. The texts are fixed when a reminder is scheduled: entries 0 to 4 stay English
    // and 5 to 9 are Spanish.
    texts.SetLanguage("es");
    Background();
    const auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 10u);
    for (std::size_t i = 0; i < scheduled.size(); ++i)
        EXPECT_EQ(scheduled[i].title, i < 5 ? "Night" : "Noche") << i;
}

TEST_F(Reminders, BackgroundThenQuitLeavesTwoSetsForTheNextRun) {
    Background();
    // Quitting schedules a set as well, counted from the time of quitting. The first five keep
    // 20:00, while the sixth entry falls one day after 21:30 on 1 May.
    world.clock().Set({2024, 5, 1, 21, 30, 0});
    world.engine().Shutdown();
    const auto kept = FireTimes(ScheduledInFile());
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(std::vector<LocalDateTime>(kept.begin(), kept.begin() + 5), kFiveDates);
    EXPECT_EQ(kept[5], (LocalDateTime{2024, 5, 2, 21, 30, 0}));
}

// The days are calendar days and the time of day is kept: 28 February plus one is the 29th in 2024
// but 1 March in 2023, and 25 December plus ten is 4 January of the next year.
TEST(NotificationManagerDates, DaysAfterCrossesMonthsYearsAndLeapDays) {
    const struct {
        LocalDateTime start;
        int days;
        LocalDateTime expected;
    } cases[] = {
        {{2024, 2, 28, 8, 15, 30}, 1, {2024, 2, 29, 8, 15, 30}},
        {{2023, 2, 28, 8, 15, 30}, 1, {2023, 3, 1, 8, 15, 30}},
        {{2024, 12, 25, 23, 59, 59}, 10, {2025, 1, 4, 23, 59, 59}},
        {{2024, 1, 31, 0, 0, 0}, 20, {2024, 2, 20, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationManager::DaysAfter(c.start, c.days), c.expected)
            << c.start.ToIsoString();
}

TEST(NotificationFileTest, AnUnreadableFileStartsEmptyAndIsReplacedWhole) {
    TempDir dir;
    const auto file = dir.path / NotificationFile::kFileName;
    // Three kinds of damage: JSON that breaks off, valid JSON that is not an object, and an object
    // whose "scheduled" is not a list. Each must read as an empty schedule and not stop the next
    // Send from writing a good file.
    for (const char* broken : {"{\"scheduled\":", "[1,2]", "{\"scheduled\":{}}"}) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the next line reads it.
        std::ofstream(file) << broken;
        NotificationFile schedule(file);
        EXPECT_TRUE(schedule.Scheduled().empty()) << broken;
        schedule.Send({"channel_id", "t", "x", {2024, 5, 2, 20, 0, 0}});
        EXPECT_EQ(NotificationFile(file).Scheduled().size(), 1u) << broken;
    }
    // Only the file itself is left: the temporary copy was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1);
}
