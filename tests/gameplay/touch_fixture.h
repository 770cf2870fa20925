#pragma once
// A world on a 768 x 1024 view with the main camera at the origin, so one world unit is 100
// screen pixels and the world origin is the screen's centre; sprites are boxes of collider, and
// an optional UI button stands over the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/collider_pointer.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "gameplay/input/input_util.h"
#include "gameplay/register.h"

namespace gameplaytest {

using eng::vec2;
using eng::vec3;

class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        eng::RegisterEngineTypes();
        gameplay::RegisterGameplayTypes();
        eng::tween::Install(world);
        input.screen().size = {768, 1024};
        eng::Node* cam = eng::Node::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->Add<eng::Camera>();
        gameplay::InputUtil::isOnUI = false;
    }
    ~TouchTest() override {
        gameplay::InputUtil::isOnUI = false;
        if (auto* router = eng::ui::PointerRouter::Find(world)) router->RemoveWorldHits(&colliders);
    }

    eng::Node* Sprite(const std::string& name, vec2 at, vec2 size = {1, 1}, int layer = 0) {
        eng::Node* n = eng::Node::Create(name);
        n->SetPosition(vec3(at, 0));
        n->SetLayer(layer);
        n->Add<eng::BoxCollider>()->size = size;
        return n;
    }
    // A UI button over the world, in canvas units from the centre; it lets the pointer reach
    // world colliders too, as the game's runtime does.
    eng::Node* Button(vec2 at, vec2 size = {100, 100}) {
        if (!canvas) {
            canvas = eng::Node::Create("Canvas");
            canvas->Add<eng::ui::Canvas>();
        }
        eng::Node* n = eng::Node::Create("Button", canvas);
        n->SetSizeOffset(size);
        n->SetAnchorOffset(at);
        n->Add<eng::ui::Image>();
        return n;
    }
    void RouteToColliders() { eng::ui::PointerRouter::Of(world).AddWorldHits(&colliders); }

    // Touches at world points, finger 0 unless told.
    static vec2 TopLeft(vec2 world) { return {384 + world.x * 100, 512 - world.y * 100}; }
    void Down(vec2 p, int finger = 0) { input.PointerDown(finger, TopLeft(p)); }
    void MoveTo(vec2 p, int finger = 0) { input.PointerMove(finger, TopLeft(p)); }
    void Up(vec2 p, int finger = 0) { input.PointerUp(finger, TopLeft(p)); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Press, hold for the given time (moving to `to` half way), release at `to`.
    void Touch(vec2 from, vec2 to, float seconds = 0.1f) {
        Down(from);
        Seconds(seconds / 2);
        MoveTo(to);
        Seconds(seconds / 2);
        Up(to);
        Frames(2);
    }

    eng::World world;
    eng::Input& input = eng::Input::Of(world);
    eng::ColliderPointer colliders;
    eng::Node* canvas = nullptr;
};

}  // namespace gameplaytest
