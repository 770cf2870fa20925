// Show and disappear effects: where UIEffect places its two points, how it moves between
// them, the delays and the broadcast, and the world sprite that slides in from an edge.
#include "framework/effects/effect.h"

#include <gtest/gtest.h>

#include "engine/audio/clip.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/register.h"

using namespace framework;
using eng::vec2;
using eng::vec3;

namespace {

// On a 768 x 1024 view around the origin: the screen's edges are x ±3.84, y ±5.12.
class EffectTest : public ::testing::Test {
protected:
    // Node::Create takes no world, so the member `world` has to exist before any node is made;
    // members are built before this body runs, which guarantees it. The framework's types are
    // registered first, ahead of the components the tests add.
    EffectTest() {
        RegisterFrameworkTypes();
        eng::tween::Install(world);
        eng::Node* camera = eng::Node::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->Add<eng::Camera>();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    // Counts 60 frames to the second and rounds to the nearest whole frame, so Seconds(0.45f) runs
    // 27 frames. The added half keeps a product that lands just under a whole number from losing a
    // frame in the cast.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // An effect that does not show by itself, made on an inactive object so its fields are set
    // before it wakes.
    UIEffect* Effect(const std::string& name, vec3 at, eng::Node* parent = nullptr) {
        eng::Node* n = eng::Node::Create(name, parent);
        n->SetPosition(at);
        n->Activate(false);
        auto* e = n->Add<UIEffect>();
        e->autoShow = false;
        // Both listeners write into the shared list `ends`, so a test reads the order of endings
        // across several effects. The name is captured by value because the parameter is gone by
        // the time they fire.
        e->OnShowEnd.Add(nullptr, [this, name] { ends.push_back(name + " shown"); });
        e->callBack.onDidDisappear.Add(nullptr, [this, name] { ends.push_back(name + " gone"); });
        return e;
    }
    static std::shared_ptr<eng::SoundClip> Clip(const std::string& name) {
        return std::make_shared<eng::SoundClip>(name, 0.2, nullptr);
    }
    // The one-shots playing now, by clip name.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        // Without an audio manager the answer is an empty list, so a test can expect silence
        // before anything has played.
        if (AudioManager::IsInited())
            for (auto& c : AudioManager::Instance()->node()->children()) names.push_back(c->name());
        return names;
    }

    eng::World world;
    std::vector<std::string> ends;
};

// Compares each component with an absolute tolerance, because positions reached through screen
// sizes and tween steps are not exact floats.
void ExpectNear(vec3 got, vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

}  // namespace

TEST_F(EffectTest, TheTwoPointsComeFromTheScreenTheOffsetsAndTheDirection) {
    using T = UIEffect::TargetType;
    using A = UIEffect::AppearDirection;
    struct Case {
        const char* what;
        vec3 at;
        float parentScale;
        T target;
        A direction;
        vec2 offset;
        float appearOffset;
        vec3 targetPos, appearPos;
    };
    // Traced for the half-width parent: the bottom left corner is (-3.84, -5.12), the offset (1,
    // 2) is scaled by (0.5, 1) to (0.5, 2), and the target becomes (-3.34, -4.12). The appear
    // offset of 1 is not scaled, so the start lies at -2.34. The z of the effect's own place is
    // kept in every case.
    const Case cases[] = {
        {"its own place, from the left", {1, 2, 3}, 1, T::None, A::Left, {0, 0}, 1, {1, 2, 3}, {0, 2, 3}},
        {"top right, from above", {0, 0, 0}, 1, T::TOP_RIGHT, A::Up, {0, 0}, 2, {3.84f, 5.12f, 0}, {3.84f, 7.12f, 0}},
        {"centre direction starts at the origin",
         {2, -1, 5},
         1,
         T::CURRENT,
         A::Center,
         {0, 0},
         1,
         {2, -1, 5},
         {0, 0, 5}},
        {"offset under a parent of half width",
         {0, 0, 0},
         0.5f,
         T::BOTTOM_LEFT,
         A::Right,
         {1, 2},
         1,
         {-3.34f, -4.12f, 0},
         {-2.34f, -4.12f, 0}},
        {"no direction", {0, 0, 1}, 1, T::BOTTOM, A::None, {0, 0}, 1, {0, -5.12f, 1}, {0, -5.12f, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node* parent = eng::Node::Create("Parent");
        parent->SetLocalScale({c.parentScale, 1, 1});
        UIEffect* e = Effect("Part", c.at, parent);
        e->targetType = c.target;
        e->appearDirection = c.direction;
        e->targetOffset = c.offset;
        e->appearOffset = c.appearOffset;
        // The node wakes only after every field is set, and the frame that follows gives the
        // effect its chance to work out both points and go to the appear point.
        e->node()->Activate(true);
        Frames();
        ExpectNear(e->targetPos(), c.targetPos);
        ExpectNear(e->appearPos(), c.appearPos);
        ExpectNear(e->node()->position(), c.appearPos);  // it waits at the appear point
        Seconds(1);
        ExpectNear(e->node()->position(), c.appearPos);  // and shows only when told
    }
}

TEST_F(EffectTest, ShowAndDisappearMoveBetweenThePointsAndReportTheirEnds) {
    UIEffect* e = Effect("Play", {1, 0, 0});
    e->appearDirection = UIEffect::AppearDirection::Left;
    e->autoShow = true;
    e->showSound = Clip("UI/in");
    e->disappearSound = Clip("UI/out");
    e->tweenTimeDisappear = 0.3f;
    e->node()->Activate(true);
    Frames();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UI/in"});
    Seconds(0.45f);
    // The show takes 0.5 s by default: 27 frames after the first it is still under way, and the 6
    // frames that follow carry it past its end.
    EXPECT_TRUE(ends.empty());
    Seconds(0.1f);
    EXPECT_EQ(ends, std::vector<std::string>{"Play shown"});
    ExpectNear(e->node()->position(), {1, 0, 0});

    e->disAppear();
    // 21 frames cover the 0.3 s set for disappearing, which is 18 frames, with a little to spare.
    // Left with the default offset puts the appear point at x 0, one unit from the target.
    Seconds(0.35f);
    EXPECT_EQ(ends, (std::vector<std::string>{"Play shown", "Play gone"}));
    ExpectNear(e->node()->position(), {0, 0, 0});
    EXPECT_FALSE(e->node()->activeItself());  // disappearActive is false
}

TEST_F(EffectTest, TheMoveBackOvershootsByATenthAndSettles) {
    UIEffect* e = Effect("Bar", {2, 0, 0});
    e->appearDirection = UIEffect::AppearDirection::Left;
    e->appearOffset = 2;
    e->showMoveBackEffect = true;
    // A linear ease does not leave its range by itself, so any overshoot measured here comes from
    // the move back.
    e->easeShow = eng::tween::Ease::Linear;
    e->node()->Activate(true);
    Frames();
    e->show();
    float furthest = 0;
    // The peak lies in the middle of the movement, so the position is sampled after every frame.
    // The travel is 2 units, from x 0 to 2, and a tenth of it makes the peak 2.2. 47 frames are
    // about 0.78 s, just short of the 0.8 s total; two more pass it.
    for (int i = 0; i < 47; ++i) {
        Frames();
        furthest = std::max(furthest, e->node()->position().x);
    }
    EXPECT_NEAR(furthest, 2.2f, 1e-4f);
    EXPECT_TRUE(ends.empty());  // 0.5 + 0.2 + 0.1 s
    Frames(2);
    EXPECT_EQ(ends, std::vector<std::string>{"Bar shown"});
    ExpectNear(e->node()->position(), {2, 0, 0});
}

TEST_F(EffectTest, WhereItGoesWhenItDisappears) {
    using D = UIEffect::DisAppearType;
    struct Case {
        D type;
        bool after;
        vec3 end;
        bool activeAfter;
    };
    // The effect rests at x 1 and appears from the left by 1, so its appear point is 0 and the
    // opposite one is 1 + 1 = 2. With type None it stays at 1. The flag `after` decides whether
    // the node is switched off at the end.
    const Case cases[] = {
        {D::AppearPoint, true, {0, 0, 0}, false},
        {D::OppositeAppearPoint, true, {2, 0, 0}, false},
        {D::None, true, {1, 0, 0}, false},  // no move, but the same wait and the same ending
        {D::None, false, {1, 0, 0}, true},  // the active state left alone
    };
    for (auto& c : cases) {
        // Every effect in this loop is called "Tip" and reports to the same list, so the entries
        // of the previous case must go before the sizes are checked.
        ends.clear();
        UIEffect* e = Effect("Tip", {1, 0, 0});
        e->appearDirection = UIEffect::AppearDirection::Left;
        e->disAppearType = c.type;
        e->disAppearAffterEffect = c.after;
        // With no show time the effect is at its target within the two frames after show(), so
        // each disappearance starts from x 1.
        e->tweenTime = 0;
        e->tweenTimeDisappear = 0.5f;
        e->node()->Activate(true);
        Frames();
        e->show();
        Frames(2);
        e->disAppear();
        Seconds(0.4f);
        // The single entry is "Tip shown". 24 of the 30 frames of the 0.5 s wait have passed, so
        // the node must still be active, also in the cases that do not move.
        EXPECT_EQ(ends.size(), 1u);
        EXPECT_TRUE(e->node()->activeItself());
        Seconds(0.15f);
        EXPECT_EQ(ends.back(), "Tip gone");
        ExpectNear(e->node()->position(), c.end);
        EXPECT_EQ(e->node()->activeItself(), c.activeAfter);
    }
}

TEST_F(EffectTest, AShortDelayShowsAtOnceAndALongerOneNeedsALiveObject) {
    // Effect() leaves the node inactive and this test never wakes it, so a delay that needs a
    // running object has nothing to run on.
    UIEffect* e = Effect("Hidden", {0, 0, 0});
    e->showSound = Clip("UI/in");
    e->delayShow(0.02f);
    Seconds(1);
    EXPECT_TRUE(Sounds().empty());
    // No frame runs between this call and the check, so the sound has to start inside delayShow
    // itself. The limit for showing at once therefore lies from 0.01 s up to below 0.02 s.
    e->delayShow(0.01f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UI/in"});
}

TEST_F(EffectTest, TheBroadcastReachesEnabledEffectsThatTakeItEachAfterItsOwnDelay) {
    auto make = [&](const char* name, float delay, bool takes, bool enabled) {
        UIEffect* e = Effect(name, {0, 0, 0});
        e->disappearDelay = delay;
        e->showDisAppearEffect = takes;
        e->tweenTimeDisappear = 0.1f;
        e->node()->Activate(true);
        // The component is switched off after its node has become active, so "Off" differs from
        // the others by its enabled state alone.
        e->SetEnabled(enabled);
    };
    make("Now", 0, true, true);
    make("Later", 0.5f, true, true);
    make("Deaf", 0, false, true);
    make("Off", 0, true, false);
    Frames();
    // Before `::` the language ignores functions in its lookup, so this names the framework's type
    // and not the fixture's helper Effect(). "Now" ends after 0.1 s and "Later" after 0.5 + 0.1 =
    // 0.6 s, which puts the checks at 0.3 s and 0.7 s on either side of the second ending.
    Effect::DisAppearUI();
    Seconds(0.3f);
    EXPECT_EQ(ends, std::vector<std::string>{"Now gone"});
    Seconds(0.4f);
    EXPECT_EQ(ends, (std::vector<std::string>{"Now gone", "Later gone"}));
    Seconds(1);
    EXPECT_EQ(ends.size(), 2u);
}

namespace {

class AppearTest : public EffectTest {
protected:
    // Each test starts with one inactive fish. A test that needs several makes more with Fish()
    // and leaves this one asleep.
    AppearTest() { fish = Fish(); }
    // Inactive until the test has set it up.
    AppearInOutScreen* Fish() {
        eng::Node* n = eng::Node::Create("Fish");
        n->SetPosition({-6, 1, 0});
        n->Activate(false);
        auto* view = n->Add<eng::SpriteView>();
        view->sprite = std::make_shared<eng::Sprite>();
        view->sprite->rect = {0, 0, 200, 100};  // 2 x 1 units
        auto* f = n->Add<AppearInOutScreen>();
        f->appearOffsetX = 0.5f;
        f->showSound = Clip("UI/swim-in");
        f->disappearSound = Clip("UI/swim-out");
        auto& cb = f->eventCallBack;
        // All four callbacks write to one list, so the tests check the order of the events as well
        // as their presence.
        cb.OnShowBegin.Add(nullptr, [this] { events.push_back("show begins"); });
        cb.OnShowEnd.Add(nullptr, [this] { events.push_back("shown"); });
        cb.OnHideBegin.Add(nullptr, [this] { events.push_back("hide begins"); });
        cb.OnHideEnd.Add(nullptr, [this] { events.push_back("hidden"); });
        return f;
    }
    AppearInOutScreen* fish = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(AppearTest, ItRestsInsideTheEdgeAndHidesBeyondIt) {
    for (auto type : {AppearInOutScreen::AppearType::Left, AppearInOutScreen::AppearType::Right}) {
        fish = Fish();
        fish->appearType = type;
        fish->node()->Activate(true);
        Frames();
        float side = type == AppearInOutScreen::AppearType::Left ? -1 : 1;
        EXPECT_NEAR(fish->spriteWidth, 2, 1e-5f);
        // The sprite is 2 units wide, so its resting place is half of that inside the edge: 3.84 -
        // 1 = 2.84. The offset of 0.5 is added with the same sign on both sides, which gives -2.34
        // on the left and 3.34 on the right. The hiding place ignores the offset: 3.84 + 2 / 1.5
        // is about 5.17.
        EXPECT_NEAR(fish->desinationX, side * 2.84f + 0.5f, 1e-4f);
        EXPECT_NEAR(fish->hideX, side * (3.84f + 2 / 1.5f), 1e-4f);
        EXPECT_EQ(fish->node()->position().x, -6);  // not moved until shown
    }
}

TEST_F(AppearTest, ShowThenHideWithTheirEventsAndNoRepeats) {
    fish->node()->Activate(true);
    Frames();
    fish->hide();  // not showing: nothing at all
    EXPECT_TRUE(events.empty());
    fish->show();
    // The second call falls while the first show is under way and must add neither an event nor a
    // sound.
    fish->show();
    EXPECT_EQ(events, std::vector<std::string>{"show begins"});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"UI/swim-in"});
    EXPECT_TRUE(fish->isShowing());
    Seconds(0.55f);
    EXPECT_EQ(events, (std::vector<std::string>{"show begins", "shown"}));
    EXPECT_TRUE(fish->isShowEnd());
    EXPECT_NEAR(fish->node()->position().x, fish->desinationX, 1e-4f);

    fish->hide(false);
    EXPECT_EQ(events.back(), "hide begins");
    Seconds(0.55f);
    EXPECT_EQ(events.back(), "hidden");
    EXPECT_FALSE(fish->isShowing());
    EXPECT_NEAR(fish->node()->position().x, fish->hideX, 1e-4f);
    EXPECT_FALSE(fish->node()->activeItself());
}

TEST_F(AppearTest, OnceInItPulsesForEver) {
    fish->appearIndicate = true;
    fish->autoShow = true;
    fish->autoShowDelay = 0.2f;
    fish->node()->Activate(true);
    // 9 frames stay below the 0.2 s delay. The next 39 bring the total to 0.8 s, enough for the
    // delay and the slide in.
    Seconds(0.15f);
    EXPECT_FALSE(fish->isShowing());
    Seconds(0.65f);
    EXPECT_TRUE(fish->isShowEnd());
    // The starting values lie outside the expected range of 1 to 1.1, so the first sample replaces
    // both. Three seconds of samples catch both ends of the pulse, and the tween must still be
    // running afterwards.
    float biggest = 0, smallest = 10;
    for (int i = 0; i < 180; ++i) {
        Frames();
        biggest = std::max(biggest, fish->node()->localScale().x);
        smallest = std::min(smallest, fish->node()->localScale().x);
    }
    EXPECT_NEAR(biggest, 1.1f, 1e-3f);
    EXPECT_NEAR(smallest, 1, 1e-3f);
    EXPECT_TRUE(eng::tween::IsAnimated(fish->node()));
}
