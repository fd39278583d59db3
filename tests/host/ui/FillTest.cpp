/*
 * Checks how an Image turns its fill amount into visible geometry: clamping of the amount, the
 * bounds of horizontal and vertical fills, and the polygon of a radial fill. The tests spawn an
 * image in a fresh TestWorld and read the results straight back, without running a frame. Expected
 * values lie in a unit square with y pointing up, so the top edge is y = 1.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "host/testing/TestWorld.h"
#include "host/ui/Image.h"

namespace {

// Shoelace formula: the modulo closes the last edge back to the first corner, and the absolute
// value makes clockwise and anticlockwise fans measure alike. An empty fan gives 0.
double PolygonArea(const std::vector<glm::vec2>& fan) {
    double twice = 0.0;
    for (std::size_t i = 0; i < fan.size(); ++i) {
        const glm::vec2 a = fan[i], b = fan[(i + 1) % fan.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2.0;
}

}  // namespace

TEST(FillAmount, IsClampedToTheUnitRange) {
    host::testing::TestWorld world;
    auto& image = world.Spawn("bar").AddComponent<host::Image>();
    // NaN compares false with everything, so it needs a defined result of its own: 0, an empty
    // bar.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    for (auto [given, kept] : cases) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.FillAmount(), kept) << given;
    }
}

TEST(FillAmount, LinearFillsShowTheRightPartFromTheirOrigin) {
    host::testing::TestWorld world;
    auto& image = world.Spawn("bar").AddComponent<host::Image>();
    image.type = host::Image::Type::Filled;
    image.SetFillAmount(0.25f);
    struct Case {
        host::Image::FillMethod method;
        int origin;
        glm::vec4 bounds;
    };
    // Bounds are min x, min y, max x, max y. From the right, 0.25 starts at 1 - 0.25 = 0.75.
    const Case cases[] = {
        {host::Image::FillMethod::Horizontal, host::Image::kLeft, {0.0f, 0.0f, 0.25f, 1.0f}},
        {host::Image::FillMethod::Horizontal, host::Image::kRight, {0.75f, 0.0f, 1.0f, 1.0f}},
        {host::Image::FillMethod::Vertical, host::Image::kBottom, {0.0f, 0.0f, 1.0f, 0.25f}},
        {host::Image::FillMethod::Vertical, host::Image::kTop, {0.0f, 0.75f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        EXPECT_EQ(image.FillBounds(), c.bounds) << static_cast<int>(c.method) << "/" << c.origin;
    }
    image.type = host::Image::Type::Simple;  // fill amounts only matter to filled images
    EXPECT_EQ(image.FillBounds(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST(FillAmount, RadialFillCoversItsShareOfTheSquareFromItsOrigin) {
    host::testing::TestWorld world;
    auto& image = world.Spawn("ring").AddComponent<host::Image>();
    image.type = host::Image::Type::Filled;
    image.fillMethod = host::Image::FillMethod::Radial360;
    image.fillOrigin = host::Image::kRadialTop;
    // These amounts are multiples of an eighth of a turn, where the share of the angle equals the
    // share of the square's area. Elsewhere the two differ: 0.1 would cover about 0.091.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        image.SetFillAmount(amount);
        EXPECT_NEAR(PolygonArea(image.RadialFillPolygon()), amount, 1e-4) << amount;
    }
    image.SetFillAmount(0.25f);  // clockwise from the top: the top-right quarter
    const auto fan = image.RadialFillPolygon();
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_NEAR(fan[1].x, 0.5f, 1e-5);
    EXPECT_NEAR(fan[1].y, 1.0f, 1e-5);
    EXPECT_NEAR(fan[2].x, 1.0f, 1e-5);
    EXPECT_NEAR(fan[2].y, 1.0f, 1e-5);
    EXPECT_NEAR(fan[3].x, 1.0f, 1e-5);
    EXPECT_NEAR(fan[3].y, 0.5f, 1e-5);
    image.fillClockwise = false;  // anticlockwise: the top-left quarter
    EXPECT_LT(image.RadialFillPolygon()[2].x, 0.5f);
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(image.RadialFillPolygon().empty());
}
