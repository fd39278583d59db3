#pragma once
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameSetup.h"
#include "content/art/ArtCatalogue.h"
#include "host/Clock.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/sdl/OffscreenPlatform.h"
#include "host/sdl/PadCommand.h"
#include "host/sdl/SdlRenderer.h"

// The whole game under the automation console, in this process: each Run feeds script lines to
// the console and returns the JSON lines it printed. The data directory is fresh per scenario.
// Frames are drawn only when a test asks for one (platform().DrawOffscreen).
class Scenario {
  public:
    explicit Scenario(const std::string& startScene = {},
                      host::LocalDateTime now = {2026, 12, 22, 20, 0, 0},
                      const std::vector<std::string>& setupLines = {},
                      const std::string& leaderboardUrl = {})
        : platform_(ArtCatalogue::Library()),
          clock_(now),
          engine_(platform_, clock_, 1),
          console_(engine_, platform_, clock_, out_) {
        // Test programs run side by side: the process id keeps their folders apart.
        dataDir_ =
            std::filesystem::temp_directory_path() /
            ("umbra-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        GameContext context;
        context.dataDir = dataDir_;
        context.locale = "en_US";
        context.leaderboardUrl = leaderboardUrl;
        GameSetup::Start(engine_, context, startScene);
        GameSetup::ExtendConsole(console_, engine_);
        host::PadCommand::Register(console_, [this] { return platform_.ReadGamepads(); });
        for (const auto& line : setupLines)
            console_.Execute(line);
    }
    ~Scenario() {
        engine_.Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Runs the lines; a failing command throws host::ConsoleError.
    std::vector<nlohmann::json> Run(const std::string& script) {
        out_.str("");
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line))
            console_.Execute(line);
        std::vector<nlohmann::json> printed;
        std::istringstream output(out_.str());
        while (std::getline(output, line)) {
            if (!line.empty())
                printed.push_back(nlohmann::json::parse(line));
        }
        return printed;
    }
    nlohmann::json Dump() { return Run("dump").back(); }
    // The object name of the button the keys or a pad would press now; empty when none is focused.
    std::string FocusedButton() {
        const nlohmann::json buttons = Run("buttons").back()["buttons"];
        for (const nlohmann::json& button : buttons) {
            if (button.value("focused", false))
                return button["name"];
        }
        return "";
    }
    // The texts of the frame drawn now, at `scale` of the reference screen, that do not fit
    // their boxes.
    std::vector<std::string> OverflowingTexts(float scale) {
        platform_.DrawOffscreen(scale);
        const host::SdlRenderer* drawer = platform_.Renderer();
        return drawer ? drawer->LastOverflowingTexts() : std::vector<std::string>{"<not drawn>"};
    }

    host::Engine& engine() { return engine_; }
    // Draws the current frame as the window would, when a test judges what the player sees.
    host::OffscreenPlatform& platform() { return platform_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

  private:
    static inline int counter_ = 0;
    host::OffscreenPlatform platform_;
    host::ManualClock clock_;
    host::Engine engine_;
    std::ostringstream out_;
    host::Console console_;
    std::filesystem::path dataDir_;
};
