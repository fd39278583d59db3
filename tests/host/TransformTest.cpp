/*
 * Checks how local position, rotation and scale combine through a chain of three parented objects,
 * read back as world values. The fixture gives each object its own turn and scale, and the tests
 * compare world results with hand-computed ones, then change a world rotation or the parent and
 * look again.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include "host/testing/TestWorld.h"

using host::testing::TestWorld;

namespace {

glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// Equal as rotations: q and -q turn alike.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle between the two, so this bound lets through
    // a difference of about half a degree.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f)));
}

// Three generations, each turned about z and scaled: the child's world values are the
// parents' applied in turn.
struct Family : ::testing::Test {
    // Must stay the first member: the references below are initialised in order from objects made
    // through this world.
    TestWorld world;
    host::GameObject& grand = world.Spawn("grand");
    host::GameObject& parent = world.engine().CreateObject("parent", &grand);
    host::GameObject& child = world.engine().CreateObject("child", &parent);

    Family() {
        Set(grand, {10, 0, 0}, 90, {2, 2, 2});
        Set(parent, {0, 1, 0}, 30, {1, 3, 1});
        Set(child, {1, 0, 0}, 15, {0.5f, 1, 4});
    }
    static void Set(host::GameObject& o, glm::vec3 position, float degrees, glm::vec3 scale) {
        o.transform.localPosition = position;
        o.transform.localRotation = AboutZ(degrees);
        o.transform.localScale = scale;
    }
};

}  // namespace

TEST_F(Family, WorldRotationAndLossyScaleComposeDownTheParents) {
    // Turns about one axis add up: 90 + 30 + 15 = 135. Scales multiply per component, x being 2 *
    // 1 * 0.5 = 1.
    EXPECT_TRUE(SameRotation(child.transform.Rotation(), AboutZ(135)));
    EXPECT_TRUE(Near(child.transform.LossyScale(), {1, 6, 8}));
    EXPECT_TRUE(Near(parent.transform.LossyScale(), {2, 6, 2}));
    // The point-by-point path agrees with the matrices.
    const glm::vec3 local{0.3f, -2, 1};
    const glm::vec4 byMatrix = child.transform.LocalToWorldMatrix() * glm::vec4(local, 1);
    EXPECT_TRUE(Near(child.transform.TransformPoint(local), glm::vec3(byMatrix)));
    EXPECT_TRUE(Near(child.transform.InverseTransformPoint(glm::vec3(byMatrix)), local));
}

TEST_F(Family, SettingAWorldRotationUnderTurnedParentsTurnsTheChildOnly) {
    child.transform.SetRotation(AboutZ(10));
    EXPECT_TRUE(SameRotation(child.transform.Rotation(), AboutZ(10)));
    // The parents turn by 90 + 30 = 120, so a world turn of 10 needs a local one of 10 - 120 =
    // -110.
    EXPECT_TRUE(SameRotation(child.transform.localRotation, AboutZ(-110)));
    EXPECT_TRUE(SameRotation(parent.transform.Rotation(), AboutZ(120)));
}

TEST_F(Family, MovingToAnotherParentKeepsWorldPlaceTurnAndSize) {
    const glm::vec3 position = child.transform.Position();
    child.SetParent(&grand, true);
    EXPECT_TRUE(Near(child.transform.Position(), position));
    EXPECT_TRUE(SameRotation(child.transform.Rotation(), AboutZ(135)));
    EXPECT_TRUE(Near(child.transform.LossyScale(), {1, 6, 8}));
    child.SetParent(nullptr, true);
    // With no parent left, local and world values are the same, so the local fields must now hold
    // the old world ones.
    EXPECT_TRUE(Near(child.transform.localScale, {1, 6, 8}));
    EXPECT_TRUE(SameRotation(child.transform.localRotation, AboutZ(135)));
}
