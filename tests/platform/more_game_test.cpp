// The privacy button, the tap bounce of a world sprite, and the bridge layer's more-games button
// that takes itself away.
#include "platform/widgets/more_game.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "platform/native/modules.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

// A world sprite with a collider stands in front of a tagged main camera, so a tap goes through
// real input, screen to world conversion and collision before MoreGameAnim sees it.
class MoreGame : public PlatformFixture {
protected:
    MoreGame() {
        eng::Input::Of(world()).screen().size = {768, 1024};
        eng::Node* camera = eng::Node::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->Add<eng::Camera>();
        shell = eng::Node::Create("Shell");
        shell->SetLocalScale({0.5f, 0.5f, 0.5f});
        // A collider of 2 by 2 at scale 0.5 covers one world unit around the origin, from -0.5 to
        // 0.5. The tap at (0.2, 0.1) hits it and the one at (3, 3) misses.
        shell->Add<eng::BoxCollider>()->size = {2, 2};
        bounce = shell->Add<platform::MoreGameAnim>();
        Frames(1);
    }
    // A tap at a world point; fingers beyond the first are held down meanwhile.
    void Tap(eng::vec2 at, int extraFingers = 0) {
        auto& input = eng::Input::Of(world());
        // The centre of the 768 by 1024 screen is (384, 512), one unit is 100 pixels and y grows
        // downwards. The point (0.2, 0.1) becomes pixel (404, 502).
        eng::vec2 pixels{384 + at.x * 100, 512 - at.y * 100};
        // The extra fingers go down first and land 200 pixels, or two units, to the right, clear
        // of the sprite. What stops the bounce is therefore their number and not what they touch.
        for (int f = 1; f <= extraFingers; ++f) input.PointerDown(f, pixels + eng::vec2(200, 0));
        input.PointerDown(0, pixels);
        Frames(2);
        input.PointerUp(0, pixels);
        for (int f = 1; f <= extraFingers; ++f) input.PointerUp(f, pixels + eng::vec2(200, 0));
        Frames(1);
    }
    float ScaleX() const { return shell->localScale().x; }

    eng::Node* shell = nullptr;
    platform::MoreGameAnim* bounce = nullptr;
};

TEST_F(MoreGame, ATapSwellsTheSpriteAndSettlesIt) {
    Tap({0.2f, 0.1f});
    EXPECT_GT(ScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(bounce->baseScale(), 0.5f);
    Seconds(0.1f);
    Tap({0, 0});  // a second tap while it swells starts again from there
    Seconds(0.5f);
    // The sprite started with a z scale of 0.5 and ends with 1: the bounce restores x and y from
    // the base scale and sets z itself.
    EXPECT_EQ(shell->localScale(), eng::vec3(0.5f, 0.5f, 1));
}

TEST_F(MoreGame, NoBounceForAMissTwoFingersOrTheUiInFront) {
    Tap({3, 3});
    Tap({0, 0}, 1);
    eng::Node* panel = eng::Node::Create("Panel", canvas);
    panel->SetSizeOffset({400, 400});
    panel->Add<eng::ui::Graphic>();
    Frames(1);
    Tap({0, 0});
    Seconds(0.5f);
    // The scale alone would prove little, since a finished bounce also ends at 0.5. The base scale
    // is taken when a bounce starts, so 0 shows that none did.
    EXPECT_FLOAT_EQ(bounce->baseScale(), 0);  // never bounced
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
}

TEST_F(MoreGame, ThePrivacyButtonOpensItsAddressAndAnEmptyOneNothing) {
    std::vector<std::string> opened;
    eng::App().openUrl = [&](const std::string& url) { opened.push_back(url); };
    eng::Node* node = eng::Node::Create("Privacy", canvas);
    auto* button = node->Add<eng::ui::Button>();
    auto* privacy = node->Add<platform::MoreGameButton>();
    Frames(1);
    // The first click comes before an address is set. The final list holds a single entry, so that
    // click opened nothing.
    button->onClick.Invoke();
    privacy->androidUrl = "https://example.org/privacy";
    button->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(MoreGame, TheBridgeLayersMoreGamesButtonIsGoneAfterItsFirstFrame) {
    eng::Node::Create("MoreGames")->Add<platform::native::MoreGameButton>();
    EXPECT_NE(world().Find("MoreGames"), nullptr);
    Frames(2);
    EXPECT_EQ(world().Find("MoreGames"), nullptr);
    // The device may still send to a node that has removed itself. Such a message has to be
    // dropped without an error in the log.
    platform::NativeCallbacks::Send("MoreGames", "OnMoreGameDidAppear", "x");
    Frames(1);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace platformtest
