#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "DrawnFrames.h"
#include "Scenario.h"

namespace {

const std::string kReturning = "setpref NOT_REAL_FIRST_TIME int 1";

std::vector<double> LuminanceWhile(Scenario& game, DrawnFrames& frames, int count) {
    std::vector<double> seen;
    for (int i = 0; i < count; ++i) {
        game.Run("frames 1");
        seen.push_back(frames.Luminance());
    }
    return seen;
}

}  // namespace

TEST(Accessibility, Explore) {
    for (int fewer : {0, 1}) {
        Scenario game("MainMenu", {2026, 12, 22, 20, 0, 0},
                      {kReturning, "setpref ACCESS_FEWER_FLASHES int " + std::to_string(fewer)});
        DrawnFrames frames(game.engine());
        ASSERT_TRUE(frames.Ready());
        game.Run("wait 1\ntap ClickPlay");
        const auto seen = LuminanceWhile(game, frames, 420);
        double maxStep = 0;
        for (std::size_t i = 1; i < seen.size(); ++i)
            maxStep = std::max(maxStep, std::abs(seen[i] - seen[i - 1]));
        std::printf("fewer=%d max=%.3f maxStep=%.3f\n", fewer,
                    *std::max_element(seen.begin(), seen.end()), maxStep);
        for (std::size_t i = 0; i < seen.size(); i += 10)
            std::printf("%.3f ", seen[i]);
        std::printf("\n");
    }
}
