/*
 * Fits nodes to the screen from engine callbacks: the camera is sized on wake, the layer and root
 * scales are set on the first frame, and the anchor and the sliding panel can go on working in
 * later frames. The anchor takes its point from Native2dScreenUtil or from a canvas's size and
 * writes it as a world position, holding its local z. The panel stands still until other code sets
 * canSlide, then follows pointer moves between two x limits.
 */
#include "framework/screen/screen_fit.h"

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "framework/screen/screen_util.h"

namespace framework {

namespace {

using Position = Native2dAnchor::Position;

// Where an anchor sits on a canvas, in halves of its size from the centre.
eng::vec2 CanvasFraction(Position p) {
    switch (p) {
        case Position::CENTER:
            return {0, 0};
        case Position::TOP:
            return {0, 0.5f};
        case Position::BOTTOM:
            return {0, -0.5f};
        case Position::LEFT:
            return {-0.5f, 0};
        case Position::RIGHT:
            return {0.5f, 0};
        case Position::TOP_LEFT:
            return {-0.5f, 0.5f};
        case Position::TOP_RIGHT:
            return {0.5f, 0.5f};
        case Position::BOTTOM_LEFT:
            return {-0.5f, -0.5f};
        case Position::BOTTOM_RIGHT:
            return {0.5f, -0.5f};
    }
    // Reached only by a value outside the enumeration, which then counts as the centre.
    return {0, 0};
}

// Setting a world position can change the local z under a moved or turned parent, so callers save
// z first and put it back here.
void KeepLocalZ(eng::Node* node, float z) {
    eng::vec3 local = node->localPosition();
    local.z = z;
    node->SetLocalPosition(local);
}

}  // namespace

void Native2dAnchor::Describe(eng::Type<Native2dAnchor>& type) {
    type.Field("position", &Native2dAnchor::position)
        .Field("updateAlways", &Native2dAnchor::updateAlways)
        .Field("canvas", &Native2dAnchor::canvas);
}

void Native2dAnchor::OnFirstFrame() { StartRoutine(PlaceTwice()); }

// Once now and once more when the frame has settled the view.
eng::Routine Native2dAnchor::PlaceTwice() {
    SetPosition();
    co_await eng::EndOfFrame();
    // With updateAlways on, OnLateFrame does the placing, and a second call here would overwrite a
    // placement made by the canvas.
    if (!updateAlways) SetPosition();
}

void Native2dAnchor::OnLateFrame() {
    // The authoring tool places in every late frame; elsewhere, without updateAlways, PlaceTwice
    // has the last word.
    if (!eng::App().inAuthoringTool && !updateAlways) return;
    if (canvas)
        SetPositionByCanvas();
    else
        SetPosition();
}

void Native2dAnchor::SetPosition() {
    float z = node()->localPosition().z;
    // The cast goes by number, so Position and ScreenPoint must list their points in the same
    // order.
    eng::vec2 at = Native2dScreenUtil::GetScreenPoint(static_cast<ScreenPoint>(position));
    node()->SetPosition({at, node()->position().z});
    KeepLocalZ(node(), z);
}

void Native2dAnchor::SetPositionByCanvas() {
    if (!canvas) return;
    float z = node()->localPosition().z;
    if (position != Position::CENTER) {
        // The canvas's x scale serves both axes. TOP_RIGHT on a 1920 by 1080 canvas at world scale
        // 0.01 gives (9.6, 5.4).
        eng::vec2 f = CanvasFraction(position) * canvas->rectSize() * canvas->worldScale().x;
        node()->SetPosition({f, 0});
    }
    node()->SetLocalPosition(canvas->position() * 0.01f + node()->localPosition());
    KeepLocalZ(node(), z);
}

void Native2dCamera2DSetting::Describe(eng::Type<Native2dCamera2DSetting>& type) {
    type.Field("designWidth", &Native2dCamera2DSetting::designWidth)
        .Field("designHeight", &Native2dCamera2DSetting::designHeight)
        .Field("fixType", &Native2dCamera2DSetting::fixType);
}

// The design width fills the screen at 100 pixels to the unit, whatever the screen's shape.
void Native2dCamera2DSetting::OnWake() {
    if (fixType != FixType::FixWidth) return;
    auto* camera = Get<eng::Camera>();
    float sw = static_cast<float>(eng::Screen::width()), sh = static_cast<float>(eng::Screen::height());
    if (!camera || designWidth <= 0 || designHeight <= 0 || sw <= 0 || sh <= 0) return;
    float design = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    // The design height cancels out, leaving half the view's height for a width of designWidth /
    // 100. A 1920 by 1080 design on a 1280 by 960 screen gives 1.778 / 1.333 * 1080 * 0.005 = 7.2,
    // so the view is 14.4 high and 19.2 wide.
    camera->orthographicSize = design / (sw / sh) * static_cast<float>(designHeight) * 0.005f;
}

void Native2DLayerScaler::Describe(eng::Type<Native2DLayerScaler>& type) {
    type.Field("referenceCanvas", &Native2DLayerScaler::referenceCanvas);
}

void Native2DLayerScaler::OnFirstFrame() {
    // A canvas scaled to 0.01 gives the layer a scale of 1. It is copied once, so later canvas
    // changes do not reach the layer.
    if (referenceCanvas) node()->SetLocalScale(referenceCanvas->node()->localScale() * 100.0f);
}

void RootScale::OnFirstFrame() {
    eng::Node* parent = node()->parent();
    eng::vec3 scale = node()->localScale();
    int index = node()->siblingIndex();
    // With no parent, local scale is world scale, so the authored scale is set while detached and
    // kept on return. A node of scale 2 under a parent of 0.5 ends with local scale 4. The sibling
    // index has to be read before this.
    node()->SetParent(nullptr, true);
    node()->SetLocalScale(scale);
    node()->SetParent(parent, true);
    // Back in its place among its siblings, so it draws where it did.
    node()->SetSiblingIndex(index);
}

void MoveScreen::Describe(eng::Type<MoveScreen>& type) {
    type.Field("scene", &MoveScreen::scene)
        .Field("rightMaxPosX", &MoveScreen::rightMaxPosX)
        .Field("leftMaxPosX", &MoveScreen::leftMaxPosX)
        .Field("speed", &MoveScreen::speed);
}

void MoveScreen::OnFirstFrame() {
    Instance = this;
    canSlide = false;
    isMouseUp = false;
}

void MoveScreen::OnFrame() {
    for (auto& e : eng::Input::Of(world()).frameEvents()) {
        // Nothing moves until one release has been seen, so a press already held when the scene
        // starts does not drag the panel. Releases count even while canSlide is off.
        if (e.phase == eng::PointerPhase::Up) isMouseUp = true;
        if (!canSlide || !isMouseUp) continue;
        if (e.phase == eng::PointerPhase::Down) firstPos = e.position.x;
        if (e.phase == eng::PointerPhase::Move) Drag(e.position.x);
    }
}

void MoveScreen::Drag(float x) {
    if (!scene) return;
    secondPos = x;
    eng::vec3 p = scene->localPosition();
    // At a limit Slide is not called and firstPos stays put, so a pointer that ran on past it must
    // come back beyond firstPos before the panel moves the other way.
    if (secondPos > firstPos && p.x < leftMaxPosX) {
        Slide();
        if (scene->localPosition().x >= leftMaxPosX) scene->SetLocalPosition({leftMaxPosX, 0, 0});
    }
    p = scene->localPosition();
    // Cannot follow a slide from the branch above, since Slide has made firstPos equal to
    // secondPos.
    if (firstPos > secondPos && p.x > rightMaxPosX) {
        Slide();
        if (scene->localPosition().x <= rightMaxPosX) scene->SetLocalPosition({rightMaxPosX, 0, 0});
    }
}

void MoveScreen::Slide() {
    // At 60 frames a second the time factor is 1: a 10 pixel move at speed 0.6 shifts the panel by
    // 6 units.
    float step = (secondPos - firstPos) * world().time().frameStep() * 60 * speed;
    scene->SetLocalPosition(scene->localPosition() + eng::vec3(step, 0, 0));
    firstPos = secondPos;
}

}  // namespace framework
