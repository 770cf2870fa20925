#include "engine/app/collider_pointer.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "ui_fixture.h"

namespace uitest {

using UiRaycast = UiTest;

TEST_F(UiRaycast, TopmostInDrawingOrderComesFirst) {
    MakeImage("Back", {0, 0}, {200, 200});
    MakeImage("Front", {50, 0}, {200, 200});
    EXPECT_EQ(HitAt({-80, 0})->name(), "Back");
    EXPECT_EQ(HitAt({80, 0})->name(), "Front");
    EXPECT_EQ(HitAt({300, 0}), nullptr);

    // A transparent image still catches touches; one that is no raycast target does not.
    auto glass = MakeImage("Glass", {0, 0}, {100, 100});
    glass->color = Color::Clear();
    EXPECT_EQ(HitAt({0, 0})->name(), "Glass");
    glass->takesTouches = false;
    EXPECT_EQ(HitAt({0, 0})->name(), "Front");
    glass->node()->Activate(false);
    glass->takesTouches = true;
    EXPECT_EQ(HitAt({0, 0})->name(), "Front");

    auto all = PointerRouter::Of(world).AllHits({384, 512});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].node->name(), "Front");
    EXPECT_EQ(all[1].node->name(), "Back");
}

TEST_F(UiRaycast, CanvasSortingBeatsHierarchyOrder) {
    // A second root canvas, later in the hierarchy but sorted lower.
    Node* low = Node::Create("LowCanvas");
    low->Add<Canvas>()->drawOrder = -1;
    MakeImage("OnLow", {0, 0}, {100, 100}, low);
    MakeImage("OnMain", {0, 0}, {100, 100});
    Frame();
    EXPECT_EQ(HitAt({0, 0})->name(), "OnMain");

    // A nested canvas that overrides sorting lifts its subtree above later siblings.
    Node* popup = Node::Create("Popup", canvasNode);
    popup->rect();
    auto nested = popup->Add<Canvas>();
    nested->ownDrawOrder = true;
    nested->drawOrder = 5;
    MakeImage("InPopup", {0, 0}, {100, 100}, popup);
    popup->SetAsFirstSibling();
    EXPECT_EQ(HitAt({0, 0})->name(), "InPopup");
    nested->ownDrawOrder = false;
    EXPECT_EQ(HitAt({0, 0})->name(), "OnMain");
}

TEST_F(UiRaycast, ScaleZeroGroupsAndMasksKeepTouchesOut) {
    MakeImage("Below", {0, 0}, {300, 300});
    auto top = MakeImage("Top", {0, 0}, {100, 100});
    Node* n = top->node();

    struct Case {
        vec3 scale;
        const char* hit;
    } scales[] = {{{0, 0, 0}, "Below"}, {{0, 1, 1}, "Below"}, {{1, 1, 0}, "Top"}, {{1, 1, 1}, "Top"}};
    for (auto& c : scales) {
        n->SetLocalScale(c.scale);
        EXPECT_EQ(HitAt({0, 0})->name(), c.hit) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
    // Tilted about y the plane is met further along the view's ray; the point stays the same.
    n->SetLocalAngles({0, 60, 0});
    EXPECT_EQ(HitAt({20, 0})->name(), "Top");
    EXPECT_EQ(HitAt({40, 0})->name(), "Below");  // 50 * cos 60 = 25 is the edge now
    n->SetLocalAngles({0, 0, 0});

    auto group = n->Add<UiGroup>();
    group->blocksTouches = false;
    EXPECT_EQ(HitAt({0, 0})->name(), "Below");
    group->blocksTouches = true;
    EXPECT_EQ(HitAt({0, 0})->name(), "Top");

    // A child outside its mask's rectangle is not hit where it is clipped away.
    n->Add<RectClip>();
    MakeImage("Overhang", {60, 0}, {100, 100}, n);
    EXPECT_EQ(HitAt({40, 0})->name(), "Overhang");
    EXPECT_EQ(HitAt({80, 0})->name(), "Below");
}

class LeftHalfOnly : public Component, public HitFilter {
public:
    static void Describe(Type<LeftHalfOnly>&) {}
    bool TakesTouchAt(vec2, vec3 world) const override { return node()->ToLocalPoint(world).x < 0; }
};

TEST_F(UiRaycast, HitFiltersAndPointerOverUI) {
    EXPECT_FALSE(IsPointerOverUI(world));
    auto img = MakeImage("Half", {0, 0}, {100, 100});
    img->node()->Add<LeftHalfOnly>();
    EXPECT_EQ(HitAt({-20, 0})->name(), "Half");
    EXPECT_EQ(HitAt({20, 0}), nullptr);

    MoveTo({-20, 0});
    Frame();
    EXPECT_TRUE(IsPointerOverUI(world));
    MoveTo({20, 0});
    Frame();
    EXPECT_FALSE(IsPointerOverUI(world));
}

// A stand-in for colliders: one hit in front of everything at the left edge.
class FakeWorldHits : public WorldHits {
public:
    Node* node = nullptr;
    void Collect(vec2 screen, vec3 world, const DrawSequence&, std::vector<PointerHit>& out) override {
        if (screen.x >= 100) return;
        PointerHit r;
        r.node = node;
        r.worldPosition = world;
        r.drawOrder = 100;
        out.push_back(r);
    }
};

TEST_F(UiRaycast, WorldRaycastersJoinTheOrder) {
    MakeImage("Wide", {0, 0}, {768, 200});
    FakeWorldHits hits;
    hits.node = Node::Create("Collider");
    PointerRouter::Of(world).AddWorldHits(&hits);
    EXPECT_EQ(HitAt({-350, 0})->name(), "Collider");
    EXPECT_EQ(HitAt({0, 0})->name(), "Wide");
    PointerRouter::Of(world).RemoveWorldHits(&hits);
    EXPECT_EQ(HitAt({-350, 0})->name(), "Wide");
}

TEST_F(UiRaycast, ASpriteHitByItsColliderTiesWithUiInDrawingOrder) {
    eng::ColliderPointer colliders;
    PointerRouter::Of(world).AddWorldHits(&colliders);
    MakeImage("Panel", {0, 0}, {300, 300});
    Node* star = Node::Create("Star");
    star->Add<eng::SpriteView>();
    star->Add<eng::BoxCollider>()->size = {2, 2};
    Frame();
    EXPECT_EQ(HitAt({0, 0})->name(), "Star");  // drawn after the canvas
    star->SetAsFirstSibling();
    EXPECT_EQ(HitAt({0, 0})->name(), "Panel");
    PointerRouter::Of(world).RemoveWorldHits(&colliders);
}

}  // namespace uitest

namespace uitest {

TEST_F(UiRaycast, AnyFingerOverTheUICounts) {
    MakeImage("Button", {200, 0}, {100, 100});
    Down({-200, 0}, 1);
    Frame();
    EXPECT_FALSE(IsPointerOverUI(world));
    Down({200, 0}, 2);  // not the pointer, but a touch over the UI
    Frame();
    EXPECT_TRUE(IsPointerOverUI(world));
    MoveTo({300, 300}, 2);
    Frame();
    EXPECT_FALSE(IsPointerOverUI(world));
}

}  // namespace uitest

namespace uitest {

TEST_F(UiRaycast, ReachFindsAPointAFingerCanTouch) {
    auto& router = PointerRouter::Of(world);
    Node* button = MakeImage("Button", {0, 0}, {100, 100})->node();
    MakeImage("Icon", {0, 0}, {40, 40}, button);  // a child hit counts as the button's
    auto reach = router.FindReach(button);
    EXPECT_TRUE(reach.reachable);
    EXPECT_EQ(reach.screen, vec2(384, 512));

    // A cover over the left and the middle: the right-hand points are still free.
    Node* cover = MakeImage("Cover", {-25, 0}, {100, 200})->node();
    reach = router.FindReach(button);
    EXPECT_TRUE(reach.reachable);
    EXPECT_NEAR(reach.screen.x, 384 + 30, 1e-3f);

    cover->SetSizeOffset({300, 300});
    reach = router.FindReach(button);
    EXPECT_FALSE(reach.reachable);
    EXPECT_EQ(reach.blocker.get(), cover);

    // Off screen, nothing is in the way, and nothing is reachable.
    cover->Activate(false);
    button->SetAnchorOffset({1000, 0});
    reach = router.FindReach(button);
    EXPECT_FALSE(reach.reachable);
    EXPECT_EQ(reach.blocker.get(), nullptr);
}

}  // namespace uitest
