// The desktop's stand-in for the phone: it reports Android so the facades act, answers the
// permission on the next frame, keeps the share in "Shared" beside the pictures, quits through
// the host, rates by the store address or a thank-you, shows alerts in the window, hands out
// the start-up scene's advert ids (none: no advert ever loads), and says when the window is back.
#include "engine/ui/text.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/toast.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using platform::desktop::DesktopDevice;

// The base constructor installs the scripted device first; this constructor then puts the desktop
// device in its place before MakeServices runs, so the bridge and its facades are made with the
// desktop device already installed. The two templates are the smallest that a toast and an alert
// can be shown with.
class Desktop : public PlatformFixture {
protected:
    Desktop()
        : PlatformFixture({{"NativeToast",
                            "name: NativeToast\nNativeToast: {text: Text, heart: Heart}\nchildren:\n"
                            "  - {name: Heart, active: false}\n  - {name: Text, Text: {}}\n"},
                           {"AlertPopUp",
                            "name: AlertPopUp\nAlertPopUpController: {txtInfo: Text}\nchildren:\n"
                            "  - {name: Text, Text: {}}\n"}}) {
        // "Pictures" is made here but its "Shared" subfolder is not, so Shared() returns an empty
        // list until a share has been written.
        fs::create_directories(folder / "Pictures");
        eng::App().saveFolder = (folder / "save").string();
        platform::desktop::InstallDesktopDevice({folder / "Pictures"});
        // Tests change this component's fields later, between calls, and the device is expected to
        // follow the new values without being installed again.
        settings = eng::Node::Create("[DesktopDevice]")->Add<DesktopDevice>();
        MakeServices();
        // Both hooks capture this. The base destructor sets them back to null, so no call can
        // reach a fixture that is gone.
        eng::App().quit = [this](int status) { quits.push_back(status); };
        eng::App().openUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    // The base destructor does not reset saveFolder, so it is cleared here; otherwise the next
    // test in the process would start with a path into a deleted folder.
    ~Desktop() override { eng::App().saveFolder.clear(); }
    std::vector<fs::path> Shared() const {
        std::vector<fs::path> out;
        if (fs::exists(folder / "Pictures" / "Shared"))
            for (auto& entry : fs::directory_iterator(folder / "Pictures" / "Shared")) out.push_back(entry.path());
        // directory_iterator gives no fixed order. Sorting makes the index meaningful: the sharing
        // test relies on the picture being files[0] and its words files[1].
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    DesktopDevice* settings = nullptr;
    std::vector<int> quits;
    std::vector<std::string> opened;
};

TEST_F(Desktop, ItPassesForAnAndroidDeviceWithNoAdverts) {
    EXPECT_TRUE(platform::OnDevice());
    EXPECT_EQ(bridge->internalSDk().getSDCardPath(), (folder / "Pictures").string());
    EXPECT_FALSE(bridge->internalSDk().checkNetworkAvailable());
    EXPECT_EQ(bridge->adsPlugin().GetAdId(AdType::AdTypeInterstitialAds), "");
    // An id set in the start-up scene is handed out, and still no advert ever loads.
    settings->adIds = {{AdType::AdTypeInterstitialAds, "inter-id"}, {AdType::AdTypeCrosspromoAds, "app,sig"}};
    mediator->PreloadAllAds();
    Frames(2);
    EXPECT_FALSE(mediator->ShowInterstitialWithLoading());
    EXPECT_FALSE(mediator->ShowAds(AdType::AdTypeCrosspromoAds));
    // gtest evaluates the streamed message only when the check fails, so errors.front() is not
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Desktop, ThePermissionIsGrantedOnTheNextFrame) {
    std::vector<bool> answers;
    bridge->OnPermissionAction.Assign(bridge, [&](bool yes) { answers.push_back(yes); });
    // With pace at 0 the answer must still arrive after one frame, so it cannot wait on paced
    // time.
    world().time().pace = 0;
    bridge->RequestPermission();
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(Desktop, SharingWritesThePictureAndItsWordsThenSaysSo) {
    int done = 0, failed = 0;
    bridge->OnShareDidSuccessed.Add(bridge, [&] { ++done; });
    bridge->OnShareDidFailed.Add(bridge, [&] { ++failed; });
    fs::create_directories(folder / "save");
    std::ofstream(folder / "save" / "screenshot.png", std::ios::binary) << "JPEG bytes";
    bridge->sharePlugin().ShareToEmail("Look", "My picture", (folder / "save" / "screenshot.png").string());
    // The outcome is not reported inside the share call but on the next frame, so a caller can
    // still add its handlers after calling.
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    auto files = Shared();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(Read(files[0]), "JPEG bytes");
    // The words are stored as the subject, a blank line and then the message.
    EXPECT_EQ(Read(files[1]), "Look\n\nMy picture");

    // No picture to share: a failure, and nothing more in the folder.
    bridge->sharePlugin().ShareToAll("Again", (folder / "save" / "missing.png").string());
    Frames(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Shared().size(), 2u);
    // A second share in the same second keeps the first.
    bridge->sharePlugin().ShareToAll("Again", (folder / "save" / "screenshot.png").string());
    Frames(1);
    EXPECT_EQ(done, 2);
    // Each successful share adds two files, so two shares leave 2 + 2 = 4. Had the second reused
    // the first one's names, the count would still be 2.
    EXPECT_EQ(Shared().size(), 4u);
}

TEST_F(Desktop, QuittingEndsTheProgramWithStatusZero) {
    bridge->QuitGame();
    EXPECT_EQ(quits, std::vector<int>{0});
}

TEST_F(Desktop, RatingOpensTheStoreOrThanksThePlayer) {
    bridge->RateUs();
    auto* toast = world().Find("NativeToast");
    ASSERT_TRUE(toast);
    // The template has Heart inactive, so finding it active shows that the thank-you switched it
    // on; the plain toast in the alert test leaves it off.
    EXPECT_TRUE(toast->Find("Heart")->activeItself());
    EXPECT_EQ(toast->Find("Text")->Get<eng::ui::Text>()->text, "Thank you!");
    EXPECT_TRUE(opened.empty());
    // Three seconds are 180 frames, enough for the toast to have removed its node.
    Seconds(3);
    EXPECT_EQ(world().Find("NativeToast"), nullptr);  // brief
    // The address is read when RateUs is called: the same device gave a thank-you while it was
    // empty and opens the store now.
    settings->storeUrl = "https://store.example/moonpearl";
    bridge->RateUs();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/moonpearl"});
    EXPECT_TRUE(bridge->HasRated());
}

TEST_F(Desktop, AlertsAndToastsShowInTheWindow) {
    bridge->internalSDk().popAlertDialog("Saved to your pictures");
    auto* alert = world().Find("AlertPopUp");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->Find("Text")->Get<eng::ui::Text>()->text, "Saved to your pictures");
    bridge->internalSDk().makeToast("A moment");
    auto* toast = world().Find("NativeToast");
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->Find("Heart")->activeItself());
}

TEST_F(Desktop, TheWindowComingBackIsTheForegroundMessage) {
    int resumed = 0;
    global->onAppResume.Add(global, [&] { ++resumed; });
    Frames(1);
    world().SetFocus(false);
    // Focus is lost and regained with no frame between. The return is kept for the next frame, so
    // resumed is still 0 straight after and becomes 1, not 2, once that frame has run.
    world().SetFocus(true);
    EXPECT_EQ(resumed, 0);
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(Desktop, WithoutAPicturesFolderTheStorageIsTheSaveFolder) {
    // A second install takes over from the one in the constructor. With no folder in its list, the
    // storage path falls back to App().saveFolder, which the constructor set to "save".
    platform::desktop::InstallDesktopDevice({});
    EXPECT_EQ(bridge->internalSDk().getSDCardPath(), (folder / "save").string());
}

}  // namespace
}  // namespace platformtest
