/*
 * Maps the design onto a window or texture and converts points between screen and world through
 * that mapping. ViewFit::For chooses scale, viewport and visible height; Camera::FitFor uses it
 * under fitView and otherwise builds a fit over the full target. Camera's own conversions compute
 * a new fit on each call, so they follow the current target, screen size and node position. The
 * main camera is searched for on each request, not cached.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

namespace eng {

namespace {
int gScreenWidth = 768, gScreenHeight = 1024;

// Depth first: a node's own components come before its children, and an inactive node rules out
// its whole subtree.
Camera* FirstCamera(Node* node, bool wantMainTag) {
    if (!node->activeInTree()) return nullptr;
    if (!wantMainTag || node->tag() == "MainCamera")
        for (auto& c : node->components())
            if (auto camera = dynamic_cast<Camera*>(c.get()); camera && camera->isActiveAndEnabled()) return camera;
    for (auto& child : node->children())
        if (Camera* found = FirstCamera(child.get(), wantMainTag)) return found;
    return nullptr;
}
}  // namespace

// A 1920 x 1080 window would show 1080 * 768 / 1920 = 432 design pixels of height, under 1024, so
// the height decides: scale 1080 / 1024, picture 810 wide, bars of 555 on each side.
ViewFit ViewFit::For(int w, int h) {
    ViewFit fit;
    fit.windowWidth = w;
    fit.windowHeight = h;
    // Returns before the division by w; scale and design size keep their nonzero defaults, so the
    // point conversions can still divide by scale.
    if (w <= 0 || h <= 0) {
        fit.viewport = {0, 0, std::max(w, 0), std::max(h, 0)};
        return fit;
    }
    float visibleHeight = h * kDesignWidth / w;  // if the width fills the window
    if (visibleHeight < kDesignHeight) {
        // Too wide: the height fills, bars left and right.
        fit.scale = h / kDesignHeight;
        int width = static_cast<int>(std::lround(kDesignWidth * fit.scale));
        fit.viewport = {(w - width) / 2, 0, width, h};
        fit.designSize = {kDesignWidth, kDesignHeight};
    } else if (visibleHeight > kMaxDesignHeight) {
        // Too tall: bars above and below.
        fit.scale = w / kDesignWidth;
        int height = static_cast<int>(std::lround(kMaxDesignHeight * fit.scale));
        fit.viewport = {0, (h - height) / 2, w, height};
        fit.designSize = {kDesignWidth, kMaxDesignHeight};
    } else {
        fit.scale = w / kDesignWidth;
        fit.viewport = {0, 0, w, h};
        fit.designSize = {kDesignWidth, visibleHeight};
    }
    fit.orthographicSize = fit.designSize.y / 2 / kPixelsPerUnit;
    return fit;
}

vec2 ViewFit::ScreenToWorld(vec2 screen, vec2 camera) const {
    float unit = scale * kPixelsPerUnit;
    vec2 centre{viewport.x + viewport.width * 0.5f, viewport.y + viewport.height * 0.5f};
    // Screen y grows downward and world y upward, hence the minus on y alone.
    return {camera.x + (screen.x - centre.x) / unit, camera.y - (screen.y - centre.y) / unit};
}

vec2 ViewFit::WorldToScreen(vec2 world, vec2 camera) const {
    float unit = scale * kPixelsPerUnit;
    vec2 centre{viewport.x + viewport.width * 0.5f, viewport.y + viewport.height * 0.5f};
    return {centre.x + (world.x - camera.x) * unit, centre.y - (world.y - camera.y) * unit};
}

int Screen::width() { return gScreenWidth; }
int Screen::height() { return gScreenHeight; }
void Screen::SetSize(int width, int height) {
    gScreenWidth = width;
    gScreenHeight = height;
}

void Camera::Describe(Type<Camera>& type) {
    type.Field("orthographic", &Camera::orthographic)
        .Field("fitView", &Camera::fitView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearColor", &Camera::clearColor)
        .Field("visibleLayers", &Camera::visibleLayers)
        .Field("target", &Camera::target);
}

Camera* Camera::main() { return World::HasCurrent() ? MainOf(World::Current()) : nullptr; }

Camera* Camera::MainOf(const World& world) {
    Camera* found = nullptr;
    // Two full passes, so a tagged camera late in the hierarchy still beats an untagged one near
    // the top.
    for (bool tagged : {true, false}) {
        world.ForEachRoot([&](Node* root) {
            // The callback may run again for later roots after a match; the check keeps the first
            // one.
            if (!found) found = FirstCamera(root, tagged);
        });
        if (found) break;
    }
    return found;
}

ViewFit Camera::Fit() const {
    return target ? FitFor(target->width(), target->height()) : FitFor(Screen::width(), Screen::height());
}

ViewFit Camera::FitFor(int w, int h) const {
    if (fitView) return ViewFit::For(w, h);
    ViewFit fit;
    fit.windowWidth = w;
    fit.windowHeight = h;
    fit.viewport = {0, 0, w, h};
    // A size of zero or less becomes 1, as scale divides by it.
    fit.orthographicSize = orthographicSize > 0 ? orthographicSize : 1;
    fit.scale = h / (2 * fit.orthographicSize * ViewFit::kPixelsPerUnit);
    fit.designSize = {w / fit.scale, h / fit.scale};
    return fit;
}

mat4 Camera::ViewProjection(const ViewFit& fit) const {
    float halfH = fit.orthographicSize;
    // Half the width follows from the viewport's shape, not the window's: 5.12 * 810 / 1080 = 3.84
    // units, half of the 768 design pixels. The node's z plays no part in the projection.
    float halfW = fit.viewport.height > 0 ? halfH * fit.viewport.width / fit.viewport.height : halfH;
    vec3 p = node()->position();
    return glm::ortho(p.x - halfW, p.x + halfW, p.y - halfH, p.y + halfH, -10000.0f, 10000.0f);
}

vec3 Camera::ScreenToWorld(vec2 screen) const { return vec3(Fit().ScreenToWorld(screen, vec2(node()->position())), 0); }

vec2 Camera::WorldToScreen(vec3 world) const { return Fit().WorldToScreen(vec2(world), vec2(node()->position())); }

}  // namespace eng
