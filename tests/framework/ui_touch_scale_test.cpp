// Press feedback: which events and sounds a press gives, when the control locks it, and the
// shape of the squash.
#include "framework/widgets/ui_touch_scale.h"

#include "../engine/ui_fixture.h"
#include "engine/tween/tween.h"
#include "framework/register.h"
#include "sound_probe.h"

namespace {

using framework::UITouchScale;
using Log = std::vector<std::string>;

class TouchScaleTest : public uitest::UiTest {
protected:
    TouchScaleTest() {
        framework::RegisterFrameworkTypes();
        eng::tween::Install(world);
        button = MakeImage("Play", {0, 0}, {200, 200})->node()->Add<eng::ui::Button>();
        feedback = button->node()->Add<UITouchScale>();
        feedback->onTouchDown.Add(nullptr, [this] { events.push_back("down"); });
        feedback->onTouchUp.Add(nullptr, [this] { events.push_back("up"); });
        feedback->onTouchClick.Add(nullptr, [this] { events.push_back("click"); });
        Frame();
    }
    // The target's scale each frame from a press until it has rested for a while.
    std::vector<eng::vec3> PressAndWatch(int frames = 60) {
        std::vector<eng::vec3> seen;
        Down({0, 0});
        for (int i = 0; i < frames; ++i) {
            Frame();
            seen.push_back(button->node()->localScale());
        }
        Up({0, 0});
        Frame();
        return seen;
    }

    frameworktest::SoundProbe sounds;
    eng::ui::Button* button = nullptr;
    UITouchScale* feedback = nullptr;
    Log events;
};

TEST_F(TouchScaleTest, APressGivesItsEventsAndOneClickSound) {
    Tap({0, 0});
    EXPECT_EQ(events, (Log{"down", "up", "click"}));
    EXPECT_EQ(sounds.asked, (Log{"UI/button_common"}));

    // Dragged off before the release: no click, so no sound.
    events.clear();
    Down({0, 0});
    Frame();
    MoveTo({300, 0});
    Up({300, 0});
    Frame();
    EXPECT_EQ(events, (Log{"down", "up"}));
    EXPECT_EQ(sounds.asked.size(), 1u);

    feedback->downPlaySound = true;
    Down({0, 0});
    Frame();
    EXPECT_EQ(sounds.asked.size(), 2u);  // on the press
    Up({0, 0});
    Frame();
    EXPECT_EQ(sounds.asked.size(), 2u);  // and not again on the click

    feedback->clickSound.clear();
    events.clear();
    Tap({0, 0});
    EXPECT_EQ(events, (Log{"down", "up", "click"}));
    EXPECT_EQ(sounds.asked.size(), 2u);
}

TEST_F(TouchScaleTest, ALockedControlSilencesEverything) {
    auto locks = std::vector<std::function<void(bool)>>{
        [this](bool on) { button->interactable = !on; },
        [this](bool on) { button->SetEnabled(!on); },
    };
    for (auto& lock : locks) {
        lock(true);
        Tap({0, 0});
        lock(false);
    }
    // A toggle on the target gates it the same way.
    eng::Node* sound = MakeImage("Sound", {0, 300}, {100, 100})->node();
    sound->Add<eng::ui::Toggle>()->interactable = false;
    sound->Add<UITouchScale>()->onTouchDown.Add(nullptr, [this] { events.push_back("toggle down"); });
    Frame();
    Tap({0, 300});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sounds.asked.empty());
    EXPECT_EQ(button->node()->localScale(), eng::vec3(1));
}

TEST_F(TouchScaleTest, TheSquashWidensFirstAndRestsAtTheBaseScale) {
    struct Case {
        const char* what;
        eng::vec3 rest, base;
        bool onlyScale;
        eng::vec3 first, second;  // the first two extremes, in order
    };
    const Case cases[] = {
        {"plain", {1, 1, 1}, {1, 1, 1}, false, {1.14f, 0.86f, 1}, {0.86f, 1.14f, 1}},
        {"mirrored", {-1, 1, 1}, {-1, 1, 1}, false, {-1.14f, 0.86f, 1}, {-0.86f, 1.14f, 1}},
        {"pulse", {1, 1, 1}, {1, 1, 1}, true, {1.14f, 1.14f, 1}, {1, 1, 1}},
        {"rest differs from base", {2, 2, 1}, {1, 1, 1}, false, {1.14f, 0.86f, 1}, {0.86f, 1.14f, 1}},
    };
    feedback->during = 0.8f;  // squash legs of 12, 12 and 16 frames, pulse legs of 24
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        button->node()->SetLocalScale(c.rest);
        feedback->baseScale = c.base;
        feedback->onlyScale = c.onlyScale;
        auto seen = PressAndWatch();
        EXPECT_NEAR(seen.front().x, c.base.x, 0.15f);  // from the base scale, not the element's own
        // The frames where the height turns: its lowest, then its highest after that.
        auto low = std::min_element(seen.begin(), seen.end(), [](auto a, auto b) { return a.y < b.y; });
        auto high =
            std::max_element(c.onlyScale ? seen.begin() : low, seen.end(), [](auto a, auto b) { return a.y < b.y; });
        auto first = c.onlyScale ? high : low;
        EXPECT_NEAR(first->x, c.first.x, 1e-4f);
        EXPECT_NEAR(first->y, c.first.y, 1e-4f);
        if (!c.onlyScale) {
            EXPECT_NEAR(high->x, c.second.x, 1e-4f);
            EXPECT_NEAR(high->y, c.second.y, 1e-4f);
        }
        int settled = static_cast<int>(std::find(seen.begin(), seen.end(), c.base) - seen.begin());
        EXPECT_NEAR(settled, c.onlyScale ? 48 : 40, 1);
        EXPECT_EQ(seen.back(), c.base);
    }
}

}  // namespace
