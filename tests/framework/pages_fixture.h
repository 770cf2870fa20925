#pragma once
// A running game for the page tests: a small overlay template of the real one's shape, the
// intermediate scene, two scenes with a button on their canvas, the overlay's sound, and a log
// of which scene loaded when and which sounds started.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/ui/pointer_router.h"
#include "framework/input/input_util.h"
#include "framework/pages/loading.h"
#include "framework/register.h"
#include "running_game.h"

namespace frameworktest {

inline const char* kLoadingTemplate = R"(
name: Loading
rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
Canvas: {drawOrder: 1000}
Loading: {canvas: ., block: Block, content: Content, studioAnim: Content/Studio, transitionAnim: Content/Transition, bgImage: Content/Backdrop}
children:
  - name: Content
    rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
    children:
      - {name: Backdrop, rect: {anchors: [0, 0, 1, 1], size: [0, 0]}, Image: {color: "#2a7cc000", takesTouches: false}}
      - {name: Studio}
      - {name: Transition}
  - name: Block
    rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
    Image: {color: "#00000000"}
    Mask: {showGraphic: false}
)";

// A scene whose canvas holds a button in the middle of the view.
inline std::string SceneWithButton(const std::string& extra = "") {
    return R"(
nodes:
  - name: Main Camera
    Camera: {}
  - name: Canvas
    tag: Canvas
    Canvas: {drawOrder: 10}
    children:
      - {name: Play, rect: {size: [200, 200]}, Graphic: {}}
)" + extra;
}

class PagesTest : public ::testing::Test {
protected:
    PagesTest() {
        framework::RegisterFrameworkTypes();
        framework::InputUtil::isOnUI = false;
        game.WriteData("templates/Loading.yaml", kLoadingTemplate);
        game.WriteData("scenes/LoadingPage.yaml",
                       "nodes:\n  - {name: Main Camera, Camera: {}}\n"
                       "  - {name: Canvas, tag: Canvas, Canvas: {}}\n");
        game.WriteData("scenes/A.yaml", SceneWithButton());
        game.WriteData("scenes/B.yaml", SceneWithButton());
        game.WriteData("UI/loading.wav", "RIFF");
        game.WriteData("sound.index", "UI/loading.wav\t2.17\n");
        previousObserver =
            eng::audio::SetStartObserver([this](const std::string& name, bool) { sounds.push_back(name); });
    }
    ~PagesTest() override {
        eng::audio::SetStartObserver(std::move(previousObserver));
        framework::InputUtil::isOnUI = false;
    }
    // Starts the game on a scene, logging every scene load with the game time it landed at.
    void StartOn(const std::string& scene) {
        eng::Runtime& runtime = game.Start();
        runtime.SetViewSize(768, 1024);
        runtime.world().AddSceneLoadedListener(
            [this, &runtime](eng::Scene& s) { loads.emplace_back(s.name(), runtime.world().time().time); });
        ASSERT_TRUE(runtime.Start(scene));
        game.Frames(1);
    }
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60 + 0.5f)); }
    double Now() { return game.runtime().world().time().time; }
    // Runs until that scene has loaded (or the time is up); the game time it landed at, or -1.
    double Until(const std::string& scene, float limit = 20) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            for (auto& [name, at] : loads)
                if (name == scene) return at;
            game.Frames(1);
        }
        return -1;
    }
    // What a finger in the middle of the view would press.
    std::string AtMiddle() {
        auto hit = eng::ui::PointerRouter::Of(game.runtime().world()).Hit({384, 512});
        return hit.node ? hit.node->name() : "";
    }

    RunningGame game;
    std::vector<std::pair<std::string, double>> loads;
    std::vector<std::string> sounds;
    eng::audio::StartObserver previousObserver;
};

}  // namespace frameworktest
