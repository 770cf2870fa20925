// Overlap and ray queries: shapes under transforms, layer masks, z ranges and the order of hits.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/physics.h"
#include "engine/physics/register.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

class PhysicsQueryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPhysicsTypes(); }
    // The world the nodes join when a test makes no other. No test here runs a frame, so queries
    // must see colliders, transforms and active states as they are at the moment of the call.
    World world;
};

// Position, angle and scale are local, so under a parent the world result also takes in the
// parent's turn and scale. The angle is in degrees around z.
Node* At(const char* name, vec3 position, float angle = 0, vec3 scale = vec3(1), Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition(position);
    n->SetLocalAngles({0, 0, angle});
    n->SetLocalScale(scale);
    return n;
}

BoxCollider* Box(Node* n, vec2 size, vec2 offset = vec2(0)) {
    auto* c = n->Add<BoxCollider>();
    c->size = size;
    c->offset = offset;
    return c;
}

// Keeps the order and any repeats of the hits, so comparing names checks the sorting as well as
// the set.
std::vector<std::string> Names(const std::vector<Collider*>& hits) {
    std::vector<std::string> out;
    for (Collider* c : hits) out.push_back(c->node()->name());
    return out;
}

// One shape with points that must hit it and points that must miss. As build makes a single
// collider, a null or non-null answer is enough to tell.
struct ShapeCase {
    const char* what;
    std::function<void()> build;  // makes one collider
    std::vector<vec2> inside;
    std::vector<vec2> outside;
};

}  // namespace

TEST_F(PhysicsQueryTest, PointQueriesFollowShapeAndTransform) {
    const std::vector<ShapeCase> cases = {
        {"box turned 90",
         [] {
             // The quarter turn makes the 2 by 1 box 1 wide and 2 tall, covering x 9.5 to 10.5 and
             // y -1 to 1.
             Box(At("n", {10, 0, 0}, 90), {2, 1});
         },
         {{10, 0.9f}, {10.4f, -0.9f}},
         {{11, 0}, {10, 1.1f}}},
        {"box offset under scale 2",
         [] {
             // Scale applies to the offset as well as the size: the centre moves to x 2 and the
             // box covers x 1 to 3 and y -1 to 1.
             Box(At("n", {0, 0, 0}, 0, {2, 2, 1}), {1, 1}, {1, 0});
         },
         {{2.9f, 0}, {1.1f, 0.9f}},
         {{0.5f, 0}, {3.1f, 0}}},
        {"circle takes the larger scale",
         [] {
             // The circle stays round with radius 0.5 * 3 = 1.5 in every direction. The point
             // (1.1, 1.1) is about 1.56 away, so it misses although each coordinate is below 1.5.
             At("n", {0, 0, 0}, 0, {3, 1, 1})->Add<CircleCollider>()->radius = 0.5f;
         },
         {{1.4f, 0}, {0, 1.4f}},
         {{1.6f, 0}, {1.1f, 1.1f}}},
        {"circle offset turned",
         [] {
             auto* c = At("n", {0, 0, 0}, 90)->Add<CircleCollider>();
             // The quarter turn carries the offset (0, 2) to (-2, 0), so the unturned place must
             // be empty.
             c->offset = {0, 2};
         },
         {{-2, 0}},
         {{0, 2}}},
        {"triangle turned 180",
         [] {
             // The half turn puts the corners at (0, 0), (-2, 0) and (0, -2). The point (-1.5,
             // -1.5) lies beyond the slanted edge, though still inside the bounding box.
             At("n", {0, 0, 0}, 180)->Add<PolygonCollider>()->points = {{0, 0}, {2, 0}, {0, 2}};
         },
         {{-0.5f, -0.5f}},
         {{0.5f, 0.5f}, {-1.5f, -1.5f}}},
        {"concave polygon",
         [] {
             // An L shape: (1.5, 1.5) is in the notch, so a test against the bounding box alone
             // would wrongly hit.
             At("n", {0, 0, 0})->Add<PolygonCollider>()->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
         },
         {{0.5f, 1.5f}, {1.5f, 0.5f}},
         {{1.5f, 1.5f}}},
        {"child of a turned, scaled parent",
         [] {
             // The parent carries the child to (0, 2) and doubles its box, which then covers x -1
             // to 1 and y 1 to 3.
             Box(At("child", {1, 0, 0}, 0, vec3(1), At("parent", {0, 0, 0}, 90, {2, 2, 1})), {1, 1});
         },
         {{0, 2.9f}, {0.9f, 2}},
         {{2, 0}, {0, 3.1f}}},
        {"zero scale is untouchable",
         [] {
             // With no width left, even the centre point must miss.
             Box(At("n", {0, 0, 0}, 0, {0, 1, 1}), {1, 1});
         },
         {},
         {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World fresh;
        c.build();
        for (vec2 p : c.inside) EXPECT_NE(Physics::AtPoint(p), nullptr) << p.x << "," << p.y;
        for (vec2 p : c.outside) EXPECT_EQ(Physics::AtPoint(p), nullptr) << p.x << "," << p.y;
    }
}

TEST_F(PhysicsQueryTest, CircleAndBoxQueries) {
    Box(At("box", {0, 0, 0}), {1, 1});
    At("ball", {5, 0, 0})->Add<CircleCollider>()->radius = 1;
    struct Case {
        const char* what;
        // Filled while the case table is being built, so box and ball have to exist before it.
        std::vector<Collider*> hits;
        std::vector<std::string> expected;
    };
    // The box covers -0.5 to 0.5 on both axes and the ball x 4 to 6. The circle off the corner is
    // about 0.35 from (0.5, 0.5), more than its radius of 0.3. The unit box at x 3.4 ends at 3.9,
    // but turned by 45 degrees its corner reaches about 4.11 and enters the ball.
    const std::vector<Case> cases = {
        {"circle beside the box", Physics::AllInCircle({0.7f, 0}, 0.3f), {"box"}},
        {"circle off the corner", Physics::AllInCircle({0.75f, 0.75f}, 0.3f), {}},
        {"circle between both", Physics::AllInCircle({2.5f, 0}, 2.2f), {"box", "ball"}},
        {"circle into the ball", Physics::AllInCircle({3.5f, 0}, 0.6f), {"ball"}},
        {"flat box reaching in", Physics::AllInBox({0.9f, 0}, {1, 0.2f}, 0), {"box"}},
        {"same box turned upright", Physics::AllInBox({0.9f, 0}, {1, 0.2f}, 90), {}},
        {"box short of the ball", Physics::AllInBox({3.4f, 0}, {1, 1}, 0), {}},
        {"box turned 45 reaching the ball", Physics::AllInBox({3.4f, 0}, {1, 1}, 45), {"ball"}},
        {"box holding the whole box", Physics::AllInBox({0, 0}, {3, 3}, 0), {"box"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(c.hits), c.expected) << c.what;
}

TEST_F(PhysicsQueryTest, LayerMaskDepthRangeTriggersAndActivity) {
    // Layer names are shared by the whole process and a name's place in the list is its number.
    // Tests that change them put the single default name back at the end.
    SetLayerNames({"Default", "Props", "Tools"});
    Box(At("plain", {0, 0, 0}), {1, 1});
    Node* prop = At("prop", {0, 0, 5});
    prop->SetLayer(1);
    Box(prop, {1, 1});
    Node* tool = At("tool", {0, 0, -5});
    tool->SetLayer(2);
    Box(tool, {1, 1})->isTrigger = true;

    // Lower z comes first: tool at -5, plain at 0, prop at 5.
    EXPECT_EQ(Names(Physics::AllAtPoint({0, 0})), (std::vector<std::string>{"tool", "plain", "prop"}));
    EXPECT_EQ(Names(Physics::AllAtPoint({0, 0}, {LayerMask::FromNames({"Props", "Tools"})})),
              (std::vector<std::string>{"tool", "prop"}));
    EXPECT_EQ(Names(Physics::AllAtPoint({0, 0}, {LayerMask::Layer(0)})), (std::vector<std::string>{"plain"}));
    // The two numbers bound z from -1 to 5. Tool at -5 drops out, while prop at exactly 5 stays,
    // so the upper bound is inclusive.
    EXPECT_EQ(Names(Physics::AllAtPoint({0, 0}, {LayerMask::All(), -1, 5})),
              (std::vector<std::string>{"plain", "prop"}));
    // Tool is the only trigger here. The first query found it with the default filter, so leaving
    // triggers out has to be asked for.
    QueryFilter solid;
    solid.includeTriggers = false;
    EXPECT_EQ(Names(Physics::AllAtPoint({0, 0}, solid)), (std::vector<std::string>{"plain", "prop"}));

    // One collider is switched off by itself and the other through its node. Both must vanish from
    // queries without a frame in between.
    prop->Get<BoxCollider>()->SetEnabled(false);
    tool->Activate(false);
    EXPECT_EQ(Names(Physics::AllAtPoint({0, 0})), (std::vector<std::string>{"plain"}));
    SetLayerNames({"Default"});
}

TEST_F(PhysicsQueryTest, UnknownLayerNameAddsNothing) {
    SetLayerNames({"Default", "Props"});
    // Props is layer 1, so its bit is 1 << 1 = 2. The unknown name adds no bit and does not spoil
    // the known one.
    EXPECT_EQ(LayerMask::FromNames({"Props", "Nope"}).value, 2u);
    EXPECT_EQ(NameToLayer("Default"), 0);
    EXPECT_EQ(NameToLayer("Nope"), -1);
    SetLayerNames({"Default"});
}

TEST_F(PhysicsQueryTest, HitsComeByDepthThenHierarchyOrder) {
    // Made in an order unlike the hierarchy's, so creation order cannot pass for it.
    Node* parent = At("parent", {0, 0, 0});
    Node* second = At("second", {0, 0, 0}, 0, vec3(1), parent);
    Node* first = At("first", {0, 0, 0}, 0, vec3(1), parent);
    // Puts first ahead of second although it was made later. The colliders below are also added in
    // another order than the expected one.
    first->SetSiblingIndex(0);
    Box(second, {1, 1});
    Box(first, {1, 1});
    Box(parent, {1, 1});
    Box(At("near", {0, 0, -2}), {1, 1});
    Box(At("far", {0, 0, 3}), {1, 1});
    // Depth decides first, with near at -2 and far at 3. The three at z 0 follow the hierarchy, a
    // parent before its children and siblings by index.
    auto expected = std::vector<std::string>{"near", "parent", "first", "second", "far"};
    EXPECT_EQ(Names(Physics::AllAtPoint({0, 0})), expected);
    EXPECT_EQ(Physics::AtPoint({0, 0})->node()->name(), "near");
    // A zero-length ray takes everything under the point in the same order.
    std::vector<std::string> rayNames;
    for (auto& hit : Physics::AllAlongRay({0, 0}, {0, 0}, 0)) rayNames.push_back(hit.collider->node()->name());
    EXPECT_EQ(rayNames, expected);
}

TEST_F(PhysicsQueryTest, RaycastFindsTheFirstHitAlongTheRay) {
    // The box farther along the ray has the lower z, so sorting by depth, as point queries do,
    // would give the wrong first hit.
    Box(At("far", {3, 0, -1}), {1, 1});
    Box(At("near", {0, 0, 0}), {1, 1});
    At("ball", {0, 5, 0})->Add<CircleCollider>()->radius = 1;

    // The direction is not of unit length on purpose. The distance must still be in world units:
    // from -5 to the side at -0.5 is 4.5, not 2.25 steps of length 2.
    auto hit = Physics::FirstAlongRay({-5, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->node()->name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_EQ(Physics::AllAlongRay({-5, 0}, {1, 0}).size(), 2u);
    // A length of 4 ends the ray at x -1, short of the box's side at -0.5.
    EXPECT_FALSE(Physics::FirstAlongRay({-5, 0}, {1, 0}, 4));

    // Starts above the near box, whose top is at 0.5, so the ball is the first thing in the way.
    // Its lowest point is 5 - 1 = 4.
    auto up = Physics::FirstAlongRay({0, 1}, {0, 1});
    ASSERT_TRUE(up);
    EXPECT_EQ(up->collider->node()->name(), "ball");
    EXPECT_NEAR(up->point.y, 4, 1e-4f);
    EXPECT_FALSE(Physics::FirstAlongRay({0, 1}, {0, 1}, 10, {LayerMask::Layer(3)}));
}

TEST_F(PhysicsQueryTest, TemplatesSetCollidersAndMasks) {
    SetLayerNames({"Default", "Walls", "Tools"});
    // The reader finds no file at all, so everything built here comes from the text passed in.
    SceneFiles files([](const std::string&) { return std::nullopt; });
    auto roots = files.BuildFromText(R"(
name: Figure
BoxCollider: {size: [2, 1], offset: [0, 1], isTrigger: true}
Body: {bodyType: Kinematic, pushOut: true, pushOutMask: [Default, Walls]}
children:
  - name: Feet
    PolygonCollider: {points: [[0, 0], [1, 0], [0, 1]]}
    CircleCollider: {radius: 0.25, enabled: false}
)",
                                     "figure.yaml");
    // Comparing with an empty list prints the messages themselves on failure, and stops before
    // roots[0] is used.
    ASSERT_EQ(files.errors(), std::vector<std::string>{});
    ASSERT_EQ(roots.size(), 1u);
    auto* box = roots[0]->Get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, vec2(2, 1));
    EXPECT_EQ(box->offset, vec2(0, 1));
    EXPECT_TRUE(box->isTrigger);
    auto* body = roots[0]->Get<Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->pushOut);
    // Default is bit 1 and Walls is bit 2, together 3. Tools would add 4.
    EXPECT_EQ(body->pushOutMask.value, 3u);
    Node* feet = roots[0]->Find("Feet");
    EXPECT_EQ(feet->Get<PolygonCollider>()->points.size(), 3u);
    EXPECT_FALSE(feet->Get<CircleCollider>()->enabled());

    // The mask stands on the second line of this text, and the error must name both the file and
    // that line. An unknown layer is an error in a template, whereas LayerMask::FromNames just
    // skips it.
    files.BuildFromText("name: Bad\nBody: {pushOutMask: [Nowhere]}\n", "bad.yaml");
    ASSERT_EQ(files.errors().size(), 1u);
    EXPECT_NE(files.errors()[0].find("bad.yaml:2"), std::string::npos) << files.errors()[0];
    SetLayerNames({"Default"});
}
