// The sprite drag's companions: only the first collider counts for a sprite tool's hover, and
// its hover sound loops once at a time; the hover listener's enter, exit and drop events; a
// zone that holds the sprite, and the movement event.
#include "gameplay/drag/sprite_drag_tools.h"

#include "framework/audio/audio_manager.h"
#include "framework/register.h"
#include "tools_fixture.h"

namespace gameplaytest {

using gameplay::SpriteDrag;

class SpriteToolsTest : public ToolsTest {
protected:
    SpriteToolsTest() {
        framework::RegisterFrameworkTypes();
        sponge = Target("Sponge", {0, 0});
        sponge->Add<eng::SpriteView>();
        drag = sponge->Add<SpriteDrag>();
    }
    // Holds the sprite at p for a while (the grab starts on the first held frame).
    void HoldAt(vec2 p, float seconds = 1) {
        if (!held) {
            Down(grabbedAt);
            Frames(2);
            held = true;
        }
        MoveTo(p);
        Seconds(seconds);
    }
    void Let(vec2 p) {
        Up(p);
        Frames();
        held = false;
    }
    eng::Node* sponge = nullptr;
    SpriteDrag* drag = nullptr;
    vec2 grabbedAt{0, 0};
    bool held = false;
};

TEST_F(SpriteToolsTest, ASpriteToolHoversOnlyWhenItsTargetIsFirstAndItsLoopStartsOnce) {
    UseSounds({"Sounds/scrub"});
    auto* tool = sponge->Add<gameplay::SpriteCollisionTriggerTool>();
    tool->hoverSoundPath = "Sounds/scrub";
    eng::Node* spot = Target("Spot", {300, 0});
    spot->SetPosition({3, 0, -1});
    tool->cols.emplace_back(spot->Get<eng::Collider>());
    tool->onHover().Add(nullptr, [this] { log.push_back("hover"); });
    Frames();
    EXPECT_FALSE(spot->Get<eng::Collider>()->enabled());
    HoldAt({300, 0});
    EXPECT_TRUE(spot->Get<eng::Collider>()->enabled());
    long hovers = std::count(log.begin(), log.end(), "hover");
    EXPECT_GT(hovers, 10);  // every held frame over it
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound:Sounds/scrub"), 1);
    Let({300, 0});
    EXPECT_EQ(framework::AudioManager::Instance()->GetMusicByPath("Sounds/scrub"), nullptr);
    EXPECT_FALSE(spot->Get<eng::Collider>()->enabled());

    log.clear();
    Target("Foam", {300, 0})->SetPosition({3, 0, -2});  // in front of the spot
    grabbedAt = {300, 0};
    HoldAt({301, 0});
    Let({301, 0});
    EXPECT_EQ(std::count(log.begin(), log.end(), "hover"), 0);
}

TEST_F(SpriteToolsTest, TheHoverListenerEntersEachTargetAndExitsOnlyTheLast) {
    drag->sendHoverEvent = true;  // as its scene sets it
    auto* listener = sponge->Add<gameplay::SpriteDragHoverListener>();
    for (int i = 0; i < 2; ++i) {
        eng::Node* cup = Target("Cup" + std::to_string(i), {200.0f + 200 * i, 0});
        listener->AddSpecifiedTarget(cup->Get<eng::Collider>(), nullptr);
    }
    Target("Table", {0, 300});
    auto& events = listener->callBack;
    events.OnHoverEnterEvent.Add(nullptr, [this](eng::Node*, eng::Node* t) { log.push_back("enter:" + t->name()); });
    events.OnHoverExitEvent.Add(nullptr, [this](eng::Node*, eng::Node* t) { log.push_back("exit:" + t->name()); });
    events.OnDropEvent.Add(nullptr, [this](eng::Node*) { log.push_back("drop"); });
    events.OnDropInEvent.Add(nullptr, [this](eng::Node*, eng::Node* t) { log.push_back("in:" + t->name()); });
    events.OnDropOutEvent.Add(nullptr, [this](eng::Node*) { log.push_back("out"); });
    Frames();
    HoldAt({200, 0});
    HoldAt({400, 0});
    HoldAt({-300, -300});
    EXPECT_EQ(log, (Log{"enter:Cup0", "enter:Cup1", "exit:Cup1"}));
    log.clear();
    HoldAt({0, 300});  // over the table, no target
    Let({0, 300});
    EXPECT_EQ(log, (Log{"drop"}));
    EXPECT_EQ(listener->TotalSpecifiedTargetCount(), 2);
}

TEST_F(SpriteToolsTest, ASpriteToolStopsAtItsZonesEdgeAndReportsOnlyRealMoves) {
    auto* tool = sponge->Add<gameplay::SpriteDragTool>();
    tool->dragZone = Target("Tray", {0, 0}, {200, 200})->Get<eng::Collider>();
    int moves = 0;
    tool->onDragMove().Add(nullptr, [&] { ++moves; });
    Frames();
    HoldAt({50, 0});
    EXPECT_GT(moves, 0);
    EXPECT_NEAR(At(sponge).x, 50, 0.5f);
    HoldAt({500, 0});
    EXPECT_NEAR(At(sponge).x, 100, 1e-3f);
    moves = 0;
    HoldAt({500, 0.5f});  // a move of half a pixel a frame is no move
    EXPECT_EQ(moves, 0);
    Let({500, 0});
}

}  // namespace gameplaytest
