// The home page: the play button asleep through the intro, the reset question, and the back
// key's quit question (once at a time, never while a scene change is under way).
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/input.h"
#include "engine/ui/selectable.h"
#include "framework/pages/home_page_manager.h"
#include "framework/platform/platform_calls.h"
#include "framework/popups/dialogs.h"
#include "framework/progress/unlock_manager.h"
#include "pages_fixture.h"

using framework::ConfirmPopUpController;
using framework::HomePageManager;
using framework::Loading;
using framework::PlatformCalls;
using framework::UnlockManager;
using frameworktest::PagesTest;

namespace {

// The page without its title scene: the intro then only waits, 5 s and a few frames in all.
const char* kHome = R"(
nodes:
  - name: Main Camera
    Camera: {}
  - name: Canvas
    tag: Canvas
    Canvas: {}
    children:
      - {name: Reset, rect: {size: [110, 110]}, Graphic: {}, Button: {onClick: Home.OnClickReset}}
      - {name: Play, rect: {size: [210, 210]}, Graphic: {}, Button: {onClick: Home.OnClickPlay}}
  - name: Home
    HomePageManager: {btnReset: Canvas/Reset, btnPlay: Canvas/Play}
)";

// The mask field points at ".", the dialog's own root node, which the anchors stretch over its
// whole parent, while the container and the text are found by path. The root has to keep the name
// ConfirmPopUp, because Dialogs() counts open dialogs by that name.
const char* kDialog = R"(
name: ConfirmPopUp
rect: {anchors: [0, 0, 1, 1], size: [0, 0]}
Graphic: {color: "#00000088"}
ConfirmPopUpController: {mask: ., container: Panel, txtInfo: Panel/Text}
children:
  - name: Panel
    rect: {size: [600, 450]}
    children:
      - {name: Text, rect: {size: [500, 200]}, Text: {text: "?"}}
)";

class HomeTest : public PagesTest {
protected:
    // Scene and template have to be on disk before a test calls StartOn. The quit call is replaced
    // by a counter, so a YES to the quit question can be checked as a number.
    HomeTest() {
        game.WriteData("scenes/HomePage.yaml", kHome);
        game.WriteData("templates/ConfirmPopUp.yaml", kDialog);
        PlatformCalls::quitGame = [this] { ++quits; };
    }
    // The hook is static and its lambda holds this fixture's address, so it is cleared here; left
    // in place, it would write to a destroyed object.
    ~HomeTest() override { PlatformCalls::quitGame = nullptr; }
    void Back() {
        eng::Input::Of(game.runtime().world()).TapKey(eng::Key::Back);
        game.Frames(1);
    }
    // Looks at the direct children of Canvas and needs that node to exist, so it must be called
    // while a scene with a canvas is up.
    int Dialogs() {
        eng::Node* canvas = game.runtime().world().Find("Canvas");
        int n = 0;
        for (auto& child : canvas->children()) n += child->name() == "ConfirmPopUp";
        return n;
    }
    // Answers the dialog that is open; its callback comes 1.3 s later.
    void Answer(bool yes) {
        ConfirmPopUpController* dialog = ConfirmPopUpController::instance.get();
        // A fatal assertion leaves just this helper, not the test that called it; it keeps the
        // next line from using a null dialog.
        ASSERT_TRUE(dialog);
        yes ? dialog->OnClickYES() : dialog->OnClickNO();
        Seconds(1.5f);
    }
    eng::Node* Play() { return game.runtime().world().Find("Canvas/Play"); }
    int quits = 0;
};

}  // namespace

TEST_F(HomeTest, ThePlayButtonIsUnseenAndOffUntilTheIntroIsOverThenPulses) {
    StartOn("HomePage");
    // The two waits close in on the end of the intro: at 5 s the button is still hidden and off,
    // at 5.6 s it has to be on.
    Seconds(5);
    EXPECT_EQ(Play()->localScale(), eng::vec3(0));
    EXPECT_FALSE(Play()->Get<eng::ui::Button>()->enabled());
    Seconds(0.6f);
    EXPECT_TRUE(Play()->Get<eng::ui::Button>()->enabled());
    // At least 1 rather than exactly 1, since the pulse may already have begun by this moment.
    EXPECT_GE(Play()->localScale().x, 1.0f);
    Seconds(0.4f);
    EXPECT_GT(Play()->localScale().x, 1.0f);  // on its way to 1.1
}

TEST_F(HomeTest, ResetAsksFirstAndNoLeavesTheProgressAsItWas) {
    std::filesystem::create_directories(game.settingsFile().parent_path());
    // The saved progress is written before the page starts. Chapter 3 with four unlocked differs
    // from the reset values of 1 and 1, so a reset can be told from no reset.
    std::ofstream(game.settingsFile()) << "CurrentLv=3\nUnlockMapLevel=4\n";
    StartOn("HomePage");
    auto* page = game.runtime().world().Find("Home")->Get<HomePageManager>();
    page->OnClickReset();
    EXPECT_EQ(ConfirmPopUpController::instance->txtInfo->text, "Reset all progress?");
    Answer(false);
    EXPECT_EQ(UnlockManager::instance()->GetUnlockMapLevel(), 4);
    // Asking again after a NO has to open a new dialog, and only the YES brings both values back
    // to 1.
    page->OnClickReset();
    Answer(true);
    EXPECT_EQ(UnlockManager::instance()->GetUnlockMapLevel(), 1);
    EXPECT_EQ(UnlockManager::currentLv, 1);
}

TEST_F(HomeTest, TheBackKeyAsksOnceAtATimeAndNeverDuringASceneChange) {
    StartOn("HomePage");
    Back();
    ASSERT_EQ(Dialogs(), 1);
    EXPECT_EQ(ConfirmPopUpController::instance->txtInfo->text, "Are you sure you want to quit this game?");
    // The second press comes while the first dialog is still open and must not stack another on
    // it.
    Back();
    EXPECT_EQ(Dialogs(), 1);
    Answer(false);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(Dialogs(), 0);

    Back();
    Answer(true);
    EXPECT_EQ(quits, 1);

    // The delay of 5 s keeps the home scene standing one frame later. The count of 0 therefore
    // means that the key was refused, not that the canvas had gone.
    Loading::Create("HomePage", 5);
    Back();
    EXPECT_EQ(Dialogs(), 0);
}
