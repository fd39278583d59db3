/*
 * Adds a console command that prints the notification schedule as JSON. Each call searches the
 * engine's live components again, so it reports the current state.
 */
#include "services/NotificationsCommand.h"

#include "host/Console.h"
#include "host/Engine.h"
#include "services/NotificationFile.h"
#include "services/NotificationManager.h"

namespace {

const NotificationFile* FindSchedule(host::Engine& engine) {
    const NotificationFile* found = nullptr;
    engine.Registry().ForEachLive([&](host::Component& component) {
        // The first manager found wins. One whose store is not a NotificationFile leaves found
        // null, which the command reports as an error.
        if (const auto* manager = dynamic_cast<NotificationManager*>(&component); manager && !found)
            found = dynamic_cast<const NotificationFile*>(&manager->Notifications());
    });
    return found;
}

}  // namespace

void NotificationsCommand::Register(host::Console& console, host::Engine& engine) {
    // Both references are captured, so the console and the engine must outlive the command.
    console.AddCommand("notifications", [&console, &engine](const host::Console::Args&) {
        const NotificationFile* schedule = FindSchedule(engine);
        if (!schedule)
            throw host::ConsoleError("no notification manager");
        console.Print({{"notifications", nlohmann::json(schedule->ToJson())}});
    });
}
