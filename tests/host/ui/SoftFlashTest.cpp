#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "host/ui/SoftFlash.h"

namespace {

// A white layer over the whole screen that the "game" switches on and off five times a second,
// far past what anyone should have to look at.
class SoftFlashTest : public UiFixture {
  protected:
    SoftFlashTest() {
        host::GameObject& layer = world.engine().CreateObject("flash", canvasObject);
        layer.AddComponent<host::RectTransform>().Stretch();
        image = &layer.AddComponent<host::Image>();
        image->color = {1.0f, 1.0f, 1.0f, 0.0f};
        layer.AddComponent<host::SoftFlash>();
    }

    // The drawn colour of each of `frames` frames while the set alpha flips every 6 frames.
    std::vector<glm::vec4> Flicker(int frames) {
        std::vector<glm::vec4> drawn;
        for (int frame = 0; frame < frames; ++frame) {
            image->color.a = (frame / 6) % 2 == 0 ? 1.0f : 0.0f;
            world.Frames(1);
            drawn.push_back(image->DrawColor());
        }
        return drawn;
    }

    host::Image* image = nullptr;
};

}  // namespace

TEST_F(SoftFlashTest, WithoutTheChoiceTheLayerIsDrawnAsSet) {
    const auto drawn = Flicker(24);
    for (int frame = 0; frame < 24; ++frame)
        EXPECT_EQ(drawn[frame].a, (frame / 6) % 2 == 0 ? 1.0f : 0.0f) << frame;
    EXPECT_EQ(glm::vec3(drawn[0]), glm::vec3(1.0f));
}

// The whole change takes a third of a second, so flicker of any speed becomes at most three
// soft swings a second, never brighter than the night around it; the colour the game set (and
// so the moment anything waits for) is untouched.
TEST_F(SoftFlashTest, WithFewerFlashesTheLayerStaysDarkAndChangesAtMostThreeTimesASecond) {
    world.engine().accessibility.fewerFlashes = true;
    const glm::vec3 calm{host::SoftFlash{}.calmColor};
    const auto drawn = Flicker(120);
    const float perFrame = static_cast<float>(host::testing::TestWorld::kFrameSeconds) /
                           host::SoftFlash::kWholeChangeSeconds;
    for (std::size_t frame = 1; frame < drawn.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_LE(std::abs(drawn[frame].a - drawn[frame - 1].a), perFrame + 1e-4f);
        EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::vec3(drawn[frame]), calm + 1e-4f)));
    }
    EXPECT_EQ(image->color.a, 0.0f);  // frame 119: the game's own value, as it set it
    world.engine().accessibility.fewerFlashes = false;
    world.Frames(1);
    EXPECT_EQ(image->DrawColor(), image->color);
}
