/*
 * Adds a console command that captures through the engine's platform and reports failure by
 * throwing ConsoleError. Its handler holds references to the console and the engine, so both must
 * outlive it.
 */
#include "host/sdl/ScreenshotCommand.h"

#include "host/Console.h"
#include "host/Engine.h"
#include "host/Platform.h"

namespace host {

void ScreenshotCommand::Register(Console& console, Engine& engine) {
    console.AddCommand("screenshot", [&console, &engine](const Console::Args& args) {
        if (args.size() != 1)
            throw ConsoleError("usage: screenshot FILE");
        if (!engine.GetPlatform().CaptureScreen(args[0]))
            throw ConsoleError("cannot write screenshot " + args[0]);
        console.Print({{"screenshot", args[0]}});
    });
}

}  // namespace host
