/*
 * Works out the view's centre, edges and corners from the main camera afresh on each call, with
 * nothing cached, so a moved camera counts from the next call on. MainView supplies the size and
 * camera position, and the edge helpers build on the public width and height. Those two already
 * have the camera's position subtracted, so their formulas and the helpers' must change together.
 */
#include "framework/screen/screen_util.h"

#include "engine/render/camera.h"

namespace framework {

namespace {

struct View {
    eng::vec2 size;    // the visible area, world units
    eng::vec2 camera;  // where the camera stands
};

// Without a camera, the view rules for the window with the camera at the origin.
View MainView() {
    const eng::Camera* camera = eng::Camera::main();
    eng::ViewFit fit = camera ? camera->Fit() : eng::ViewFit::For(eng::Screen::width(), eng::Screen::height());
    // The fit's size is in pixels; dividing by kPixelsPerUnit brings it to the world units of the
    // camera's position.
    return {fit.designSize / eng::ViewFit::kPixelsPerUnit,
            camera ? eng::vec2(camera->node()->position()) : eng::vec2(0)};
}

float CentreX() { return MainView().camera.x; }
float CentreY() { return MainView().camera.y; }
// Equals the camera's x less half the view. With a view 19.2 wide and the camera at x 2,
// GetScreenWidth is 17.2 and this gives (2 - 17.2) / 2 = -7.6, which is 2 - 9.6.
float Left() { return (CentreX() - Native2dScreenUtil::GetScreenWidth()) * 0.5f; }
// Three times the centre, because the width already lacks it once: (17.2 + 6) / 2 = 11.6, which is
// 2 + 9.6.
float Right() { return (Native2dScreenUtil::GetScreenWidth() + 3 * CentreX()) * 0.5f; }
float Top() { return (Native2dScreenUtil::GetScreenHeight() + 3 * CentreY()) * 0.5f; }
float Bottom() { return (CentreY() - Native2dScreenUtil::GetScreenHeight()) * 0.5f; }

}  // namespace

float Native2dScreenUtil::GetScreenWidth() {
    View v = MainView();
    return v.size.x - v.camera.x;
}

float Native2dScreenUtil::GetScreenHeight() {
    View v = MainView();
    return v.size.y - v.camera.y;
}

eng::vec2 Native2dScreenUtil::GetScreenCenter() { return MainView().camera; }
eng::vec2 Native2dScreenUtil::GetScreenTopCenter() { return {CentreX(), Top()}; }
eng::vec2 Native2dScreenUtil::GetScreenBottomCenter() { return {CentreX(), Bottom()}; }
eng::vec2 Native2dScreenUtil::GetScreenMiddleLeft() { return {Left(), CentreY()}; }
eng::vec2 Native2dScreenUtil::GetScreenMiddleRight() { return {Right(), CentreY()}; }
eng::vec2 Native2dScreenUtil::GetScreenTopLeft() { return {Left(), Top()}; }
eng::vec2 Native2dScreenUtil::GetScreenTopRight() { return {Right(), Top()}; }
eng::vec2 Native2dScreenUtil::GetScreenBottomLeft() { return {Left(), Bottom()}; }
eng::vec2 Native2dScreenUtil::GetScreenBottomRight() { return {Right(), Bottom()}; }

// Native2dAnchor casts its own position number to ScreenPoint, so reordering either enumeration
// would move the anchors.
eng::vec2 Native2dScreenUtil::GetScreenPoint(ScreenPoint point) {
    switch (point) {
        case ScreenPoint::Center:
            return GetScreenCenter();
        case ScreenPoint::Top:
            return GetScreenTopCenter();
        case ScreenPoint::Bottom:
            return GetScreenBottomCenter();
        case ScreenPoint::Left:
            return GetScreenMiddleLeft();
        case ScreenPoint::Right:
            return GetScreenMiddleRight();
        case ScreenPoint::TopLeft:
            return GetScreenTopLeft();
        case ScreenPoint::TopRight:
            return GetScreenTopRight();
        case ScreenPoint::BottomLeft:
            return GetScreenBottomLeft();
        case ScreenPoint::BottomRight:
            return GetScreenBottomRight();
    }
    // A number outside the nine points falls back to the centre.
    return GetScreenCenter();
}

}  // namespace framework
