#pragma once
// A running chapter over a small data folder of the test's own: the game's blocker, a star of
// the test's own, and a scene with a page manager, a view that writes down what reaches it, and
// a canvas for the UI layer. Sounds are missing, so each sound asked for is written down in
// `sounds` (the audio service's warning names it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/running_game.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "engine/ui/pointer_router.h"
#include "framework/pages/game_page_manager.h"
#include "framework/register.h"
#include "framework/views/block_layer.h"
#include "gameplay/register.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/views/game_view.h"

namespace gameplaytest {

using Log = std::vector<std::string>;

// The chapter's view: it hears the wiring's messages and writes them down.
class TestView : public gameplay::BaseGameViewController {
public:
    static void Describe(eng::Type<TestView>& type) {
        type.Base<BaseGameViewController>()
            .Handler("OnToolLampClick", &TestView::Check)
            .Handler("OnToolMedicineClick", &TestView::Check)
            .Handler("OnToolBowlStart", &TestView::Tool)
            .Handler("OnToolsStart", &TestView::Tool)
            .Handler("OnToolBowlEnd", &TestView::Tool)
            .Handler("OnToolBowlHover", &TestView::Tool)
            .Handler("OnChangeDoor", &TestView::Icon)
            .Handler("OnDoorConfirmed", &TestView::Plain);
    }
    static inline Log* log = nullptr;
    void Put(const std::string& s) {
        if (log) log->push_back(s);
    }
    void OnAllToolsDone() override { Put("all done"); }
    eng::Routine StartFinishStory() override { co_return; }
    // The message's name is not passed to a handler: the tests tell them apart by argument.
    void Check(gameplay::UIToolCompleteCheck* check) { Put("click:" + check->name()); }
    void Tool(gameplay::CollisionTriggerTool* tool) { Put("tool:" + (tool ? tool->name() : std::string("none"))); }
    void Icon(eng::Node* icon) { Put("icon:" + icon->name()); }
    void Plain() { Put("plain"); }
};

inline const char* kStar = R"(
name: StarAnimImage
at: [0, 0]
)";

class ChapterTest : public ::testing::Test {
protected:
    ChapterTest() {
        framework::RegisterFrameworkTypes();
        gameplay::RegisterGameplayTypes();
        if (!eng::TypeRegistry::Instance().Find("TestView")) eng::TypeRegistry::Instance().Add<TestView>("TestView");
        TestView::log = &log;
        game.CopyContent("framework/templates/BlockLayer2.yaml", "templates/BlockLayer2.yaml");
        game.WriteData("templates/StarAnimImage.yaml", kStar);
        previousSink = eng::SetLogSink([this](eng::LogLevel level, std::string_view text) {
            constexpr std::string_view kMissing = "Sound not found: ";
            if (text.starts_with(kMissing)) sounds.emplace_back(text.substr(kMissing.size()));
            if (level == eng::LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~ChapterTest() override {
        game.Stop();
        eng::SetLogSink(previousSink);
        TestView::log = nullptr;
        framework::BlockLayer::blocks.clear();
    }
    // Starts on a scene with a camera, the page manager "Chapter", the view "GameView" and the
    // canvas "Canvas" holding `canvasChildren` (YAML list items, indented for it).
    void StartChapter(const std::string& viewFields, const std::string& canvasFields, const std::string& canvasChildren,
                      const std::string& more = "") {
        game.WriteData("scenes/Chapter.yaml", R"(
nodes:
  - name: Main Camera
    Camera: {}
  - name: Chapter
    GamePageManager: {}
  - name: GameView
    TestView: {)" + viewFields + R"(}
  - name: Canvas
    tag: Canvas
    Canvas: {drawOrder: 10}
    )" + canvasFields + R"(
    children:
)" + canvasChildren + more);
        eng::Runtime& runtime = game.Start();
        runtime.SetViewSize(768, 1024);
        ASSERT_TRUE(runtime.Start("Chapter"));
        game.Frames(2);
    }
    eng::World& world() { return game.runtime().world(); }
    // Active or not, by path from a root, or an active one by name.
    eng::Node* Find(const std::string& path) {
        if (eng::Node* n = world().activeScene().Find(path)) return n;
        return world().Find(path);
    }
    TestView* view() { return world().FindComponent<TestView>(); }
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60 + 0.5f)); }
    int Blockers() { return static_cast<int>(framework::BlockLayer::blocks.size()); }
    long Heard(const std::string& sound) const { return std::count(sounds.begin(), sounds.end(), sound); }
    // Touches in canvas units from the view's centre.
    static eng::vec2 TopLeft(eng::vec2 p) { return {384 + p.x, 512 - p.y}; }
    eng::Input& input() { return eng::Input::Of(world()); }
    void Down(eng::vec2 p) { input().PointerDown(0, TopLeft(p)); }
    void MoveTo(eng::vec2 p) { input().PointerMove(0, TopLeft(p)); }
    void Up(eng::vec2 p) { input().PointerUp(0, TopLeft(p)); }
    void Tap(eng::vec2 p) {
        Down(p);
        game.Frames(3);
        Up(p);
        game.Frames(2);
    }
    // Where a node stands, in canvas units.
    static eng::vec2 At(const eng::Node* n) { return eng::vec2(n->position()) * 100.0f; }

    frameworktest::RunningGame game;
    Log log;
    Log sounds;
    std::vector<std::string> errors;
    eng::LogSink previousSink;
};

}  // namespace gameplaytest
