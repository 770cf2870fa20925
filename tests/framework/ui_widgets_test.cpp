// The small UI pieces: where an extended image draws, the gradient's colours, the polygon's
// touch area, the stick's knob, the pointer relay and the growing bar.
#include "framework/widgets/ui_widgets.h"

#include <cmath>

#include "../engine/ui_fixture.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "framework/register.h"

namespace {

using namespace framework;
using eng::vec2;
using eng::vec3;

class WidgetsTest : public uitest::UiTest {
protected:
    WidgetsTest() {
        RegisterFrameworkTypes();
        eng::tween::Install(world);
    }
    // Starts from an inverted box, so the first vertex sets both corners. A mesh without vertices
    // would come out with x at 1e9 and a width of -2e9, which no expected rectangle matches, so a
    // graphic that draws nothing can't pass by chance.
    template <class G>
    static eng::Rect MeshBounds(G* graphic) {
        eng::ui::VertexHelper mesh;
        graphic->BuildMesh(mesh);
        vec2 lo(1e9f), hi(-1e9f);
        for (auto& v : mesh.vertices) {
            lo = glm::min(lo, vec2(v.position));
            hi = glm::max(hi, vec2(v.position));
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    template <class G>
    G* Make(const std::string& name, vec2 pos, vec2 size) {
        eng::Node* n = eng::Node::Create(name, canvasNode);
        n->SetSizeOffset(size);
        n->SetAnchorOffset(pos);
        return n->Add<G>();
    }
};

TEST_F(WidgetsTest, AnExtendedImageDrawsSmallerAroundItsPivotAndKeepsItsTouchArea) {
    struct Case {
        vec2 size, extend, pivot;
        eng::Rect drawn;
    };
    // The extension is taken off the size and the rest is placed by the pivot. In the first row
    // 100 - 20 = 80 and 50 - 10 = 40, so a centred pivot puts the corner at (-40, -20). With the
    // pivot at (0, 0) the same 80 x 40 starts at the origin.
    const Case cases[] = {
        {{100, 50}, {20, 10}, {0.5f, 0.5f}, {-40, -20, 80, 40}},
        {{100, 50}, {20, 10}, {0, 0}, {0, 0, 80, 40}},
        {{100, 50}, {120, 0}, {0.5f, 0.5f}, {-50, -25, 100, 50}},  // more than the width: whole
        {{0, 50}, {0, 0}, {0.5f, 0.5f}, {0, -25, 0, 50}},          // no width: left as built
    };
    for (auto& c : cases) {
        auto* image = Make<ExtendImage>("Extended", {0, 0}, c.size);
        image->node()->SetPivot(c.pivot);
        image->SetExtend(c.extend);
        eng::Rect r = MeshBounds(image);
        EXPECT_FLOAT_EQ(r.x, c.drawn.x) << c.extend.x;
        EXPECT_FLOAT_EQ(r.y, c.drawn.y) << c.extend.x;
        EXPECT_FLOAT_EQ(r.width, c.drawn.width) << c.extend.x;
        EXPECT_FLOAT_EQ(r.height, c.drawn.height) << c.extend.x;
        // Each case builds at the same spot, so its image goes at once and can't lie under the
        // touch check that follows the loop.
        eng::DestroyNow(image->node());
    }
    // The touch area stays the whole rectangle.
    auto* image = Make<ExtendImage>("Button", {0, 0}, {100, 50});
    image->SetExtend({60, 30});
    // The mesh is now 40 x 20 and ends at (20, 10), so (45, 20) is well off the picture but still
    // inside the 100 x 50 rectangle, which ends at (50, 25).
    EXPECT_EQ(HitAt({45, 20}), image->node());

    // The native size is the sprite's own plus the extension.
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->rect = {0, 0, 64, 32};
    image->sprite = sprite;
    image->SetNativeSize();
    // 64 + 60 = 124 and 32 + 30 = 62: drawing takes the extension off again, so the picture itself
    // shows at the sprite's own size.
    EXPECT_EQ(image->node()->rectSize(), vec2(124, 62));
}

TEST_F(WidgetsTest, AGradientRunsFromBottomToTopAndAFlatMeshIsAllBottom) {
    auto* image = Make<eng::ui::Image>("Sky", {0, 0}, {100, 60});
    auto* gradient = image->node()->Add<Gradient>();
    gradient->topColor = eng::Color(1, 0, 0, 1);
    gradient->bottomColor = eng::Color(0, 0, 1, 1);
    eng::ui::VertexHelper mesh;
    image->BuildMesh(mesh);
    for (auto& v : mesh.vertices) {
        // The image is centred, so y runs from -30 to 30 and `up` from 0 to 1. Red must equal `up`
        // and blue the remainder, which checks the blend at whatever vertices the mesh has.
        float up = (v.position.y + 30) / 60;
        EXPECT_NEAR(v.color.r, up, 1e-5f);
        EXPECT_NEAR(v.color.b, 1 - up, 1e-5f);
    }
    // With no height there is no span to place a vertex in, and the bottom colour is the defined
    // answer. The helper from the first build is passed in again, so red vertices left over from
    // it would fail the check too.
    image->node()->SetSizeOffset({100, 0});
    image->BuildMesh(mesh);
    for (auto& v : mesh.vertices) EXPECT_EQ(v.color, gradient->bottomColor);
}

TEST_F(WidgetsTest, APolygonImageTakesTouchesOnlyInsideItsEnabledCollider) {
    auto* image = Make<UIPolygon>("Slice", {0, 0}, {100, 100});
    auto* collider = image->node()->Add<eng::PolygonCollider>();
    // The slanted side is the line x + y = 0. (-30, -30) sums to -60 and is inside; (30, 30) sums
    // to 60 and is outside, though both lie in the 100 x 100 rectangle.
    collider->points = {{-50, -50}, {50, -50}, {-50, 50}};  // the lower left half
    Frame();
    EXPECT_EQ(HitAt({-30, -30}), image->node());
    EXPECT_EQ(HitAt({30, 30}), nullptr);  // inside the rectangle, outside the polygon
    collider->SetEnabled(false);
    // Without an enabled collider the image takes no touch at all; it doesn't fall back to its
    // rectangle.
    EXPECT_EQ(HitAt({-30, -30}), nullptr);
}

TEST_F(WidgetsTest, TheKnobStaysWithinItsRadiusAndGlidesBackWhenLetGo) {
    auto* base = MakeImage("Stick", {0, 0}, {200, 200});
    eng::Node* knob = eng::Node::Create("Knob", canvasNode);
    knob->SetSizeOffset({60, 60});
    // The knob lies over the middle of the stick, where the press below lands. It must let touches
    // through so that they meet the base's image.
    knob->Add<eng::ui::Image>()->takesTouches = false;
    auto* stick = base->node()->Add<JoystickController>();
    stick->handle = knob;
    stick->pressedScale = 1.3f;
    std::vector<vec2> moves;
    stick->OnJoystickMovement.Add(nullptr, [&](JoystickController*, vec2 c) { moves.push_back(c); });
    int ends = 0;
    stick->OnEndJoystickMovement.Add(nullptr, [&](JoystickController*) { ++ends; });
    Frame();
    // The controller has moved the knob from the canvas to its own node, so the anchor offsets
    // read below are measured within the stick.
    EXPECT_EQ(knob->parent(), base->node());

    Down({0, 0});
    Frame();
    EXPECT_FLOAT_EQ(knob->localScale().x, 1.3f);
    MoveTo({80, 0});
    Frame();
    EXPECT_TRUE(stick->IsDragging());
    // The pointer is 80 out, but the knob stops at the radius of 50, and the reported coordinates
    // are offset over radius, here 50 / 50 = 1.
    EXPECT_NEAR(knob->anchorOffset().x, 50, 1e-3f);
    EXPECT_NEAR(knob->anchorOffset().y, 0, 1e-3f);
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back().x, 1, 1e-5f);
    MoveTo({20, 10});
    Frame();
    // Inside the radius the knob follows the pointer exactly: 20 / 50 = 0.4 and 10 / 50 = 0.2.
    // MoveValue is the length of that pair, the root of 0.16 + 0.04.
    EXPECT_NEAR(stick->Coordinates().x, 0.4f, 1e-4f);
    EXPECT_NEAR(stick->MoveValue(), std::sqrt(0.2f), 1e-4f);

    Up({20, 10});
    Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_FLOAT_EQ(knob->localScale().x, 1);
    // Each frame takes 30 / 60 of what is left.
    float before = knob->anchorOffset().x;
    Frame();
    EXPECT_NEAR(knob->anchorOffset().x, before * 0.5f, 1e-4f);
    // Halving never reaches zero exactly, hence the tolerance. From a length of about 22, some 25
    // frames are enough to get below 1e-6.
    Frame(200);
    EXPECT_NEAR(glm::length(knob->anchorOffset()), 0, 1e-6f);

    // A stick of no radius still gives a direction, never a division by zero.
    stick->radius = 0;
    // No frame runs between placing the knob and reading it, so the glide can't pull it home
    // first. (0, 7) gives the unit direction (0, 1), and a centred knob gives zero rather than a
    // direction.
    knob->SetAnchorOffset({0, 7});
    EXPECT_EQ(stick->Coordinates(), vec2(0, 1));
    knob->SetAnchorOffset({0, 0});
    EXPECT_EQ(stick->Coordinates(), vec2(0, 0));
}

TEST_F(WidgetsTest, TheRelayHandsOnEachPointerEventWithItsNode) {
    auto* image = MakeImage("Dot", {0, 0}, {100, 100});
    auto* relay = EventTriggerListener::Get(image->node());
    EXPECT_EQ(EventTriggerListener::Get(image->node()), relay);  // one listener a node
    std::vector<std::string> heard;
    // Builds one handler per event. `what` is copied into the inner lambda because the parameter
    // is gone by the time the relay calls it; `heard` is held by reference so that all handlers
    // write to the same list.
    auto note = [&](const char* what) {
        return [&heard, what, image](eng::Node* n, eng::ui::PointerData* d) {
            EXPECT_EQ(n, image->node());
            EXPECT_NE(d, nullptr);
            heard.push_back(what);
        };
    };
    relay->OnDown.Add(nullptr, note("down"));
    relay->OnUp.Add(nullptr, note("up"));
    relay->OnClick.Add(nullptr, note("click"));
    relay->OnDragging.Add(nullptr, note("drag"));
    Tap({0, 0});
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
    heard.clear();
    Down({0, 0});
    Frame();
    MoveTo({30, 0});
    Frame();
    MoveTo({40, 0});
    Frame();
    Up({40, 0});
    Frame();
    // One drag for each of the two moves. The release at (40, 0) is still within the image, which
    // ends at 50, so the click comes even after a drag.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}));
}

TEST_F(WidgetsTest, TheBarSlidesToItsProgressAndItsFillGrowsByTheRule) {
    auto node = [&](const char* name) {
        eng::Node* n = eng::Node::Create(name, canvasNode);
        n->SetSizeOffset({30, 40});
        return n;
    };
    auto* bar = canvasNode->Add<ProgressBar>();
    bar->bar = node("Bar");
    bar->lights = node("Lights");
    bar->probar = node("Fill");
    struct Case {
        float progress, barX, fill;
    };
    // The bar stands at 335 * progress, and 1.5 is clamped to 1. The fill is 367 * progress at a
    // half and at the end; at 0.4 it is 146.8 plus 15, and at zero it still keeps a width of 30.
    for (Case c : {Case{0.5f, 167.5f, 183.5f}, Case{0.4f, 134, 161.8f}, Case{0, 0, 30}, Case{1.5f, 335, 367}}) {
        bar->SetProgress(c.progress);
        Frame(12);
        EXPECT_NEAR(bar->bar->anchorOffset().x, c.barX, 1e-3f) << c.progress;
        EXPECT_NEAR(bar->probar->sizeOffset().x, c.fill, 1e-3f) << c.progress;
        EXPECT_FLOAT_EQ(bar->probar->sizeOffset().y, 40);
    }
    EXPECT_FLOAT_EQ(bar->progress(), 1);
    // The highlight waits until it has run to the end before it runs again.
    bar->lights->SetAnchorOffset({100, 0});
    bar->SetProgress(0.2f);
    Frame(120);
    EXPECT_FLOAT_EQ(bar->lights->anchorOffset().x, 100);
    bar->lights->SetAnchorOffset({270, 0});
    bar->SetProgress(0.3f);
    // Read before any frame runs: SetProgress itself puts the highlight back at the start. The run
    // begins only after a wait of 60 frames, so 58 show no movement and 98 are enough to reach the
    // end.
    EXPECT_FLOAT_EQ(bar->lights->anchorOffset().x, -270);
    Frame(58);
    EXPECT_FLOAT_EQ(bar->lights->anchorOffset().x, -270);  // still waiting its second
    Frame(40);
    EXPECT_FLOAT_EQ(bar->lights->anchorOffset().x, 270);
}

}  // namespace
