// The yes/no dialogs: made closed, opened by Show on their timeline, one answer a dialog after
// the screen is clear again, the `instance` of each class, and what a missing template gives.
#include "framework/popups/dialogs.h"

#include "engine/audio/source.h"
#include "framework/audio/audio_manager.h"
#include "framework/pages/loading.h"
#include "framework/popups/comm_ui_button.h"
#include "popup_fixture.h"

using namespace framework;

namespace {

// Doubled braces come out of fmt::format as single ones. The name goes in as {0} twice, as the
// root's name and as the target of both onClick bindings, so the two must stay equal. The mask
// path "." makes the root's own Graphic the dimmer.
std::string DialogTemplate(const std::string& name, const std::string& controller) {
    return fmt::format(R"(
name: {0}
rect: {{anchors: [0, 0, 1, 1], size: [0, 0]}}
Graphic: {{color: "#10204080"}}
{1}: {{mask: ., container: Panel, txtInfo: Panel/Text}}
children:
  - name: Panel
    rect: {{size: [600, 450]}}
    children:
      - {{name: Text, Text: {{text: "The template's question"}}}}
      - {{name: Yes, at: [110, -150], Graphic: {{}}, Button: {{onClick: {0}.OnClickYES}}}}
      - {{name: No, at: [-110, -150], Graphic: {{}}, Button: {{onClick: {0}.OnClickNO}}}}
)",
                       name, controller);
}

class DialogTest : public popuptest::PopupFixture {
protected:
    // AlertPopUp has a template but no controller, and RestartPopUp has no template at all.
    // NoDialogWithoutItsTemplateOrACanvas relies on both, so filling either gap would break it.
    DialogTest()
        : PopupFixture({{"ConfirmPopUp", DialogTemplate("ConfirmPopUp", "ConfirmPopUpController")},
                        {"CongratulationPopUp", DialogTemplate("CongratulationPopUp", "CongratulationPopUpController")},
                        {"AlertPopUp", "name: AlertPopUp\nrect: {size: [10, 10]}\n"},
                        {"Loading", "name: Loading\nLoading: {}\n"}}) {}

    std::vector<std::string> answers;
    // Builds the answer callback. It holds a Ref, so it can tell whether the dialog was destroyed
    // before it answered, and it logs the answer next to the sounds and events so their order can
    // be compared.
    std::function<void(bool)> Record(eng::Ref<YesNoDialog> dialog) {
        return [this, dialog](bool yes) {
            Put(yes ? "yes" : "no");
            EXPECT_TRUE(dialog) << "the dialog is still there when it answers";
        };
    }
};

}  // namespace

TEST_F(DialogTest, MadeClosedUnderTheCanvasAndOpenedByShow) {
    ConfirmPopUpController* dialog = ConfirmPopUpController::CreateAlert();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->node()->parent(), canvas);
    EXPECT_EQ(dialog->mask->color.a, 0);
    EXPECT_EQ(dialog->container->localScale().x, 0);
    Seconds(1);
    EXPECT_TRUE(log.empty()) << "nothing shows before Show";

    // An empty text leaves the template's question standing; the second dialog below shows that
    // any other text replaces it.
    dialog->Show("", nullptr);
    EXPECT_EQ(dialog->txtInfo->text, "The template's question");
    // By a quarter of a second the dimmer has reached its full 0.5 while the card is still at
    // scale 0, so the two run on separate timings.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(dialog->mask->color.a, 0.5f);
    EXPECT_EQ(dialog->container->localScale().x, 0);  // the card waits half a second
    // 0.25 + 0.95 is 1.2 s after Show, by which time the card, which began at 0.5 s, has finished
    // growing.
    Seconds(0.95f);
    EXPECT_EQ(dialog->container->localScale(), eng::vec3(1));
    // Show was called at 1.00 after the idle second, so the pause is immediate and the sound comes
    // with the card at 1.50. Comparing the whole log also proves that nothing else was raised.
    EXPECT_EQ(log,
              (std::vector<std::string>{"1.00 event_popup", "1.00 DIRECTOR_ON_PAUSE_EVENT", "1.50 UI/pop_up_open"}));

    ConfirmPopUpController* second = ConfirmPopUpController::CreateAlert();
    second->Show("Reset all progress?", nullptr);
    EXPECT_EQ(second->txtInfo->text, "Reset all progress?");
}

TEST_F(DialogTest, OneAnswerAfterTheScreenClearsThenTheDialogGoes) {
    for (bool yes : {true, false}) {
        log.clear();
        ConfirmPopUpController* dialog = ConfirmPopUpController::CreateAlert();
        eng::Ref<YesNoDialog> ref(dialog);
        dialog->Show("Sure?", Record(ref));
        // Longer than the opening needs, so the taps meet a dialog that is fully open.
        Seconds(2);
        double tapped = Now();
        // Drops the opening's entries, so the exact comparison at the end covers the closing
        // alone.
        log.clear();
        // A second tap, on either button, and a Close from code change nothing.
        if (yes) {
            dialog->OnClickYES();
            // The first tap decides. In the yes round this is a repeat, in the no round below it
            // is the opposite button, and in both the log shows one button sound and one answer.
            dialog->OnClickYES();
        } else {
            dialog->OnClickNO();
            dialog->OnClickYES();
        }
        dialog->Close();
        // Stops just short of the 1.3 s at which the answer is due, to show that the dialog has
        // not gone early.
        Seconds(1.29f);
        EXPECT_TRUE(ref);
        Until([&] { return !ref; });
        auto at = [&](double s) { return fmt::format("{:.2f} ", tapped + s); };
        // The resume event stands before the answer although both carry the same time, so a
        // callback can count on the game being resumed.
        EXPECT_EQ(log,
                  (std::vector<std::string>{at(0) + "UI/button_common", at(0.5) + "UI/pop_up_close",
                                            at(1.3) + "DIRECTOR_ON_RESUME_EVENT", at(1.3) + (yes ? "yes" : "no")}));
    }
}

// Instance is not a count or a stack: a dialog's going empties it even when it pointed to another
// that is still open. Code that reads it must be ready for null.
TEST_F(DialogTest, InstanceIsTheLastWokenAndEmptiesWhenAnyGoes) {
    ConfirmPopUpController* first = ConfirmPopUpController::CreateAlert();
    ConfirmPopUpController* second = ConfirmPopUpController::CreateAlert();
    EXPECT_EQ(ConfirmPopUpController::instance.get(), second);
    EXPECT_FALSE(CongratulationPopUpController::instance);  // each class has its own
    first->Show("", nullptr);
    first->OnClickNO();
    // The first dialog is the one closing here, yet instance pointed to the second; it empties all
    // the same.
    Until([&] { return !ConfirmPopUpController::instance; });
    EXPECT_TRUE(eng::Ref<ConfirmPopUpController>(second)) << "the other dialog stays open";
}

TEST_F(DialogTest, ATapAnywhereOnTheCongratulationIsAYes) {
    CongratulationPopUpController* dialog = CongratulationPopUpController::Create();
    ASSERT_NE(dialog, nullptr);
    dialog->Show("Well done!", Record(eng::Ref<YesNoDialog>(dialog)));
    Seconds(2);
    dialog->OnClickScreen();
    Seconds(1.4f);
    // Log entries start with the time and a space, so substr(5) cuts "3.30 " off "3.30 yes". This
    // holds while the game time stays below 10 s.
    EXPECT_EQ(log.back().substr(5), "yes");
}

TEST_F(DialogTest, NoDialogWithoutItsTemplateOrACanvas) {
    std::vector<std::string> errors;
    // The sink holds errors by reference, so the old sink must be put back before the test
    // returns, or later log calls would write to a dead vector.
    auto old = eng::SetLogSink([&](eng::LogLevel level, std::string_view text) {
        if (level == eng::LogLevel::Error) errors.emplace_back(text);
    });
    EXPECT_EQ(ConfirmPopUpController::CreateRestart(), nullptr);  // no "RestartPopUp" here
    EXPECT_EQ(AlertPopUpController::Create(), nullptr);           // a template with no controller
    // The useless copy is not taken away within Create itself, so the child count is read after a
    // few frames.
    Seconds(0.1f);
    EXPECT_EQ(canvas->childCount(), 0) << "the copy without a controller is taken away";
    eng::DestroyNow(canvas);
    EXPECT_EQ(ConfirmPopUpController::CreateAlert(), nullptr);
    eng::SetLogSink(old);
    // One error for each way to fail: no template, no controller on the template, and no canvas.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(log.empty());
}

TEST_F(DialogTest, TheMapButtonAsksFirstAndTheHomeButtonDoesNot) {
    auto* buttons = eng::Node::Create("Buttons")->Add<CommUIButtonController>();
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBgMusic("UI/button_common", false);
    // No comes first because it leaves no Loading behind; yes makes one, and the checks after the
    // loop read it.
    for (bool yes : {false, true}) {
        // The returned id finds the sound again later. After a no it must still be known to the
        // manager, and after a yes it must not.
        std::string sound = audio->PlayMusic("UI/pop_up_open", 1, true, false);
        buttons->OnClickMapButton();
        ConfirmPopUpController* dialog = ConfirmPopUpController::instance.get();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->txtInfo->text, "The template's question");
        eng::Ref<ConfirmPopUpController> ref(dialog);
        Seconds(2);
        yes ? dialog->OnClickYES() : dialog->OnClickNO();
        Until([&] { return !ref; });
        EXPECT_EQ(audio->GetMusicByGUID(sound) != nullptr, !yes) << "yes stops the sounds";
        EXPECT_TRUE(audio->node()->Get<eng::SoundPlayer>()->isPlaying()) << "the music plays on";
        ASSERT_EQ(static_cast<bool>(Loading::current), yes);
    }
    EXPECT_EQ(Loading::current->nextScene, "MapPage");
    EXPECT_EQ(Loading::current->delay, 0);
    // Removed so that the Loading found after the home button is a new one, not the one left by
    // the map button.
    eng::DestroyNow(Loading::current->node());

    buttons->OnClickHomeButton();
    ASSERT_TRUE(Loading::current);
    // Home goes straight to Loading with a delay of 1, whereas the map button, which has already
    // spent time on its dialog, uses 0.
    EXPECT_EQ(Loading::current->nextScene, "HomePage");
    EXPECT_EQ(Loading::current->delay, 1);
    EXPECT_FALSE(ConfirmPopUpController::instance);
    eng::DestroyNow(Loading::current->node());
}
