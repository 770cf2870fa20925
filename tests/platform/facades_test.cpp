// The facades over the device's layer: nothing off a device, the calls in the device's own names
// and argument types, the module objects read once, and the album copy, which is written whole
// or reported as failed with nothing left behind.
#include "platform/native/modules.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

using platform::native::AndroidHelper;

// The scripted device stays installed here, so the tests can compare exactly what the facades send
// to it. The two counters hear the bridge's album events.
class Facades : public PlatformFixture {
protected:
    Facades() {
        MakeServices();
        saved = failed = 0;
        bridge->OnImageSaveSuccessed.Add(bridge, [this] { ++saved; });
        bridge->OnImageSaveFailed.Add(bridge, [this] { ++failed; });
        // Each facade tells the device the bridge's name once, as it is made.
        bridge->internalSDk();
        bridge->sharePlugin();
        bridge->rateTool();
        bridge->permissiom();
        // Later tests compare the whole call list or want it empty, so the calls made while the
        // facades were set up are dropped. The read counts in native->reads are kept.
        native->calls.clear();
    }
    // A root that does not exist gives an empty list, so a test can ask about a folder that a
    // failed copy may not have made.
    std::vector<fs::path> FilesUnder(const fs::path& root) {
        std::vector<fs::path> out;
        std::error_code ec;
        if (fs::exists(root, ec))
            for (auto& entry : fs::recursive_directory_iterator(root))
                if (entry.is_regular_file()) out.push_back(entry.path());
        return out;
    }
    const std::vector<uint8_t> jpeg{0xff, 0xd8, 0xff, 0xe0, 1, 2, 3};
    // These have no initialiser, so the constructor must zero them before it hooks up the handlers
    // that increment them.
    int saved, failed;
};

TEST_F(Facades, OffADeviceEveryCallIsEmptyAndTheDeviceIsNotTouched) {
    // The services were made while the device called itself Android, so the facades have to ask
    // for the platform at each call. The id and the storage path are filled in on purpose: an
    // empty answer then shows that the device was not asked.
    native->kind = platform::RuntimePlatform::Desktop;
    native->adIds = {{2722, "inter-id"}};
    native->storage = folder.string();
    EXPECT_EQ(bridge->adsPlugin().GetAdId(AdType::AdTypeInterstitialAds), "");
    EXPECT_FALSE(bridge->adsPlugin().getDebugMode());
    EXPECT_EQ(bridge->internalSDk().getSDCardPath(), "");
    EXPECT_FALSE(bridge->internalSDk().checkNetworkAvailable());
    EXPECT_EQ(bridge->internalSDk().densityScale(), 0);
    bridge->internalSDk().rateUs();
    bridge->RequestPermission();
    bridge->analyticsPlugin().StartAllSessions();
    EXPECT_FALSE(bridge->HasRated());
    EXPECT_FALSE(bridge->sharePlugin().SaveImage("Album", jpeg, 7));
    // Off a device SaveImage returns nothing and raises neither event, unlike a failed copy on a
    // device, which raises OnImageSaveFailed.
    EXPECT_EQ(saved + failed, 0);
    EXPECT_TRUE(native->calls.empty());
    // The ads facade's calls test only for the authoring tool: they still reach the mediator.
    EXPECT_TRUE(bridge->adsPlugin().ShowAd(AdType::AdTypeBannerAds));
}

TEST_F(Facades, CallsGoOverInTheDevicesNamesAndTypes) {
    native->adIds = {{2724, "app,p1"}};
    EXPECT_EQ(bridge->adsPlugin().GetAdId(AdType::AdTypeRewardedAds), "app,p1");
    bridge->internalSDk().makeToast("hello");
    bridge->internalSDk().sendEmailAndFilePic("Look", "My picture", "/tmp/shot.png");
    bridge->sharePlugin().ShareToTwitter("My picture", "/tmp/shot.png");
    bridge->rateTool().OpenUrl("https://example.org/");
    // 1 << 40 is 1099511627776, too large for 32 bits, so the number in the expected list shows
    // that the value went over as a 64-bit integer.
    bridge->analyticsPlugin().SendEvent("cat", "act", "lab", int64_t(1) << 40);
    // The whole list is compared, so an extra, missing or reordered call fails too. The two spaces
    // in the fourth entry come from an empty subject: ShareToTwitter sends it as an empty string
    // before the message.
    EXPECT_EQ(native->calls, (std::vector<std::string>{
                                 "getAdid 2724", "makeToast hello", "sendEmailAndFilePic Look My picture /tmp/shot.png",
                                 "sendEmailAndFilePic  My picture /tmp/shot.png", "openUrl https://example.org/",
                                 "sendEvent cat act lab 1099511627776"}));
    // Traced by method only: what the arguments hold stays out of the trace.
    EXPECT_NE(std::find(traces.begin(), traces.end(), "native makeToast"), traces.end());
}

TEST_F(Facades, ModuleObjectsAreReadOnceAndTheActivityEachTime) {
    AndroidHelper::getAdsManagerAndroidObject();
    AndroidHelper::getAdsManagerAndroidObject();
    AndroidHelper::getObj();
    AndroidHelper::getObj();
    EXPECT_EQ(native->reads["com.common.ads.AdsManager.instance"], 1);  // the bridge read it already
    // Two getObj calls give two reads, so the activity is fetched afresh each time. Because reads
    // is not cleared in the constructor, the 2 also shows that making the services did not read
    // it.
    EXPECT_EQ(native->reads[AndroidHelper::kPlayerClass + ".currentActivity"], 2);
    EXPECT_FALSE(bridge->moreGame().getIconsPath());
    EXPECT_EQ(bridge->moreGame().getButtonImagePath(), "");
}

TEST_F(Facades, TheAlbumCopyIsWrittenAndReportedBeforeSaveReturns) {
    // This folder does not exist yet; SaveImage has to create both it and the album folder inside
    // it.
    native->storage = (folder / "pictures").string();
    auto file = bridge->sharePlugin().SaveImage("Sugar Cone Kiosk", jpeg, 7);
    ASSERT_TRUE(file);
    // No frame is run between the save and this check, so the event must have been raised inside
    // SaveImage.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(fs::path(*file).parent_path(), folder / "pictures" / "Sugar Cone Kiosk");
    EXPECT_EQ(fs::path(*file).extension(), ".png");
    EXPECT_EQ(fs::file_size(*file), jpeg.size());
    // The gallery is told about the new file once, by its full path.
    EXPECT_EQ(native->Count("refreshDCIM " + *file), 1);
}

TEST_F(Facades, AFailedAlbumCopyIsReportedAndLeavesNoFile) {
    fs::create_directories(folder / "pictures");
    // The temporary stream closes at the end of the statement, so a regular file called "Album" is
    // in place before the cases run, and creating a folder of that name fails.
    std::ofstream(folder / "pictures" / "Album") << "a file where the folder would go";
    struct Case {
        const char* why;
        std::string storage;
        std::vector<uint8_t> bytes;
    };
    for (const Case& c : {Case{"no storage path", "", jpeg}, Case{"no bytes", (folder / "pictures").string(), {}},
                          Case{"cannot be written", (folder / "pictures").string(), jpeg}}) {
        native->storage = c.storage;
        // failed starts again at 0 for each case, so every case must report exactly one failure.
        // saved is not reset, so a success in an earlier case would still show up.
        failed = 0;
        EXPECT_FALSE(bridge->sharePlugin().SaveImage("Album", c.bytes, 7)) << c.why;
        EXPECT_EQ(failed, 1) << c.why;
        EXPECT_EQ(saved, 0) << c.why;
    }
    EXPECT_EQ(FilesUnder(folder / "pictures").size(), 1u);  // the file that was in the way
    EXPECT_FALSE(fs::exists("Album"));                      // an empty storage path never lands beside the game
    // rfind with position 0 matches only at the start of the string, so npos means that the call
    // is not a gallery refresh. A failed copy must not announce a file.
    for (auto& call : native->calls) EXPECT_EQ(call.rfind("refreshDCIM", 0), std::string::npos) << call;
}

TEST_F(Facades, BeforeAReceiverIsNamedTheAlbumCopyIsWrittenAndNobodyTold) {
    native->storage = (folder / "pictures").string();
    // Made directly and not through the bridge, so it was not given the bridge's name and has
    // nobody to report to. The copy itself does not depend on that.
    platform::native::ShareControllerScript unnamed;
    EXPECT_TRUE(unnamed.SaveImage("Album", jpeg, 7));
    EXPECT_EQ(saved + failed, 0);
    EXPECT_EQ(FilesUnder(folder / "pictures").size(), 1u);
}

TEST_F(Facades, TheModuleManagerIsOneKeptObjectThatDoesNothing) {
    auto* first = platform::native::ModuleManager::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->node()->name(), "[ModuleManager]");
    eng::Node* copy = eng::Node::Create("Copy");
    copy->Add<platform::native::ModuleManager>();
    // One frame is enough for the second manager to take its whole node away, while Instance()
    // goes on returning the first.
    Frames(1);
    EXPECT_EQ(world().Find("Copy"), nullptr);
    EXPECT_EQ(platform::native::ModuleManager::Instance(), first);
    first->EnterModule("shop", true);
    EXPECT_TRUE(native->calls.empty());
}

}  // namespace
}  // namespace platformtest
