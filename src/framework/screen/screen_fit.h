#pragma once
// Small components that fit scene objects to the device's screen: pin to a screen anchor, size
// the camera from a design resolution, copy a canvas's scale onto a world layer, keep a world
// scale whatever the parents do, and slide a wide panel sideways with the pointer.
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/canvas.h"

namespace framework {

class Native2dAnchor final : public eng::Component {
public:
    enum class Position { CENTER, TOP, BOTTOM, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };
    static void Describe(eng::Type<Native2dAnchor>& type);

    Position position = Position::CENTER;
    bool updateAlways = false;   // follow the screen every frame, in the shipped game too
    eng::Ref<eng::Node> canvas;  // the authoring tool then places by the canvas's size

    void SetPosition();
    void SetPositionByCanvas();

    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    eng::Routine PlaceTwice();
};

class Native2dCamera2DSetting final : public eng::Component {
public:
    enum class FixType { FixWidth, FixHeight };
    static void Describe(eng::Type<Native2dCamera2DSetting>& type);

    int designWidth = 0, designHeight = 0;
    FixType fixType = FixType::FixWidth;

    void OnWake() override;
};

class Native2DLayerScaler final : public eng::Component {
public:
    static void Describe(eng::Type<Native2DLayerScaler>& type);
    eng::Ref<eng::ui::Canvas> referenceCanvas;
    void OnFirstFrame() override;
};

class RootScale final : public eng::Component {
public:
    static void Describe(eng::Type<RootScale>&) {}
    void OnFirstFrame() override;
};

class MoveScreen final : public eng::Component {
public:
    static void Describe(eng::Type<MoveScreen>& type);
    static inline eng::Ref<MoveScreen> Instance;

    float firstPos = 0, secondPos = 0;  // pointer x of the last two drag events, pixels
    eng::Ref<eng::Node> scene;          // the panel that slides
    bool canSlide = false;
    bool isMouseUp = false;
    float rightMaxPosX = -615;
    float leftMaxPosX = 150;
    float speed = 0.6f;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Drag(float x);
    void Slide();
};

}  // namespace framework

namespace eng {
template <>
struct EnumNames<framework::Native2dAnchor::Position> {
    static constexpr std::pair<const char*, int> values[] = {
        {"CENTER", 0},   {"TOP", 1},       {"BOTTOM", 2},      {"LEFT", 3},         {"RIGHT", 4},
        {"TOP_LEFT", 5}, {"TOP_RIGHT", 6}, {"BOTTOM_LEFT", 7}, {"BOTTOM_RIGHT", 8},
    };
};
template <>
struct EnumNames<framework::Native2dCamera2DSetting::FixType> {
    static constexpr std::pair<const char*, int> values[] = {{"FixWidth", 0}, {"FixHeight", 1}};
};
}  // namespace eng
