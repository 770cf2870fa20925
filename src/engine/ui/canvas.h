#pragma once
// Canvases stand in the world: a root canvas is sized to the visible design area (768 wide,
// 1024 to 1366 high) at 0.01 world units per UI unit, centred on the camera, and sets the
// sorting of its subtree. Groups and masks change how their subtree draws and takes touches.
#include <string>

#include "engine/render/draw.h"
#include "engine/scene/component.h"

namespace eng::ui {

class Canvas : public Component, public DrawScope {
public:
    static void Describe(Type<Canvas>& type);
    static constexpr float kUnitsToWorld = 0.01f;

    std::string drawLayer = "Default";
    int drawOrder = 0;
    bool ownDrawOrder = false;  // nested canvases only: sort this subtree on its own

    bool isRootCanvas() const;
    // A root canvas follows the view; nested canvases keep their rectangle.
    void FitToScreen();
    void Enter(DrawScopeState& state) const override;
    void OnWake() override;
    void OnEnabled() override { FitToScreen(); }
};

class UiGroup : public Component, public DrawScope {
public:
    static void Describe(Type<UiGroup>& type);
    float alpha = 1;
    bool interactable = true;
    bool blocksTouches = true;
    bool ignoreOuterGroups = false;
    void Enter(DrawScopeState& state) const override { state.alpha *= alpha; }
};

// Whether the groups above (and on) node let touches through, and let controls act.
bool GroupsBlockTouches(const Node* node);
bool GroupsAllowInteraction(const Node* node);

// A rectangular clip of the node's rectangle over its subtree. No stencil: the clip is the
// rectangle's bounds in the world, so a rotated mask clips to its bounding box.
class RectClip : public Component, public DrawScope {
public:
    static void Describe(Type<RectClip>& type) { (void)type; }
    void Enter(DrawScopeState& state) const override;
    Rect worldBounds() const;
};

// As RectClip; its own graphic is drawn only with showGraphic, and still takes touches.
class Mask : public RectClip {
public:
    static void Describe(Type<Mask>& type);
    bool showGraphic = true;
};

std::optional<Rect> IntersectClip(const std::optional<Rect>& a, const Rect& b);

}  // namespace eng::ui
