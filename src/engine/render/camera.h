#pragma once
// The view rules and the camera. The design is 768 x 1024 pixels at 100 pixels to the world
// unit, origin in the middle. The width always fills the view; a taller view shows more, up
// to 768 x 1366; beyond either end come plain bars.
#include "engine/base/math.h"
#include "engine/render/gpu.h"
#include "engine/scene/component.h"

namespace eng {

class RenderTexture;
class World;

struct ViewFit {
    static constexpr float kDesignWidth = 768, kDesignHeight = 1024, kMaxDesignHeight = 1366;
    static constexpr float kPixelsPerUnit = 100;

    int windowWidth = 0, windowHeight = 0;
    // Where the picture goes, in window pixels from the top left; the rest is bars.
    PixelRect viewport;
    vec2 designSize{kDesignWidth, kDesignHeight};                 // visible design pixels
    float scale = 1;                                              // window pixels per design pixel
    float orthographicSize = kDesignHeight / 2 / kPixelsPerUnit;  // half the visible height, world units

    static ViewFit For(int windowWidth, int windowHeight);
    // Screen points are window pixels from the top left, as input gives them.
    vec2 ScreenToWorld(vec2 screen, vec2 cameraPosition) const;
    vec2 WorldToScreen(vec2 world, vec2 cameraPosition) const;
};

// The window's size in pixels, set by the host (768 x 1024 until it says otherwise).
struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

class Camera final : public Component {
public:
    static void Describe(Type<Camera>& type);

    bool orthographic = true;
    // With fitView, the view rules set orthographicSize and the viewport each frame; without,
    // orthographicSize is used as given over the whole target.
    bool fitView = true;
    float orthographicSize = ViewFit::kDesignHeight / 2 / ViewFit::kPixelsPerUnit;
    Color backgroundColor{0, 0, 0, 1};
    bool clearColor = true;
    int visibleLayers = -1;  // node layers seen, one bit each
    // Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> target;

    // The first active enabled camera tagged "MainCamera", else the first active one.
    static Camera* main();
    static Camera* MainOf(const World& world);

    // The fit for the target (the screen, or the target texture), or for a target of that size.
    ViewFit Fit() const;
    ViewFit FitFor(int width, int height) const;
    // World units to clip space for the given fit.
    mat4 ViewProjection(const ViewFit& fit) const;
    vec3 ScreenToWorld(vec2 screen) const;
    vec2 WorldToScreen(vec3 world) const;
    bool Sees(int layer) const { return layer < 0 || layer > 31 || (visibleLayers >> layer) & 1; }
};

}  // namespace eng
