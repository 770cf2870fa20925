// The bridge and the global object: the sound kept off from the first full-screen advert to the
// last, time and the audio service held around them, one bridge and one global object for the
// run, the banner asked for once the game's scenes begin, the permission's one answer, the names
// the device is told, quitting, and the device's messages arriving between frames.
#include "framework/platform/platform_calls.h"
#include "platform_fixture.h"

namespace platformtest {
namespace {

class Bridge : public PlatformFixture {
protected:
    Bridge()
        : PlatformFixture({{"scenes/Start.yaml", "nodes: []\n"},
                           {"scenes/First.yaml", "nodes: []\n"},
                           {"scenes/Later.yaml",
                            "nodes:\n  - {name: Copy, PluginManager: {}}\n  - {name: Again, GlobalManager: {}}\n"}}) {}
};

TEST_F(Bridge, TheSoundComesBackWhenTheLastFullScreenAdvertCloses) {
    MakeServices();
    std::vector<std::string> heard;
    bridge->OnAdsShowHandler.Add(bridge, [&](AdType t) { heard.push_back("show " + framework::AdTypeName(t)); });
    bridge->OnAdsRemoveHandler.Add(bridge, [&](AdType t) { heard.push_back("gone " + framework::AdTypeName(t)); });

    // A close that never opened gives nothing back, and is not passed on.
    eng::audio::SetListenerVolume(0.6f);
    bridge->OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(eng::audio::ListenerVolume(), 0.6f);
    // A banner changes no sound, but is passed on either way.
    bridge->OnAdsExpanded(AdType::AdTypeBannerAds);
    bridge->OnAdsCollapsed(AdType::AdTypeBannerAds);
    EXPECT_FLOAT_EQ(eng::audio::ListenerVolume(), 0.6f);

    bridge->OnAdsExpanded(AdType::AdTypeInterstitialAds);
    bridge->OnAdsExpanded(AdType::AdTypeCrosspromoAds);  // a second on top: the 0.6 is kept
    EXPECT_FLOAT_EQ(eng::audio::ListenerVolume(), 0);
    EXPECT_TRUE(probe->paused);
    EXPECT_FLOAT_EQ(pace(), 0);
    bridge->OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(eng::audio::ListenerVolume(), 0);
    EXPECT_TRUE(probe->paused);
    EXPECT_FLOAT_EQ(pace(), 1);  // only the cross-promotion is left, which lets time run
    EXPECT_TRUE(bridge->CheckScreenAdIsShowed());
    bridge->OnAdsCollapsed(AdType::AdTypeCrosspromoAds);
    EXPECT_FLOAT_EQ(eng::audio::ListenerVolume(), 0.6f);
    EXPECT_FALSE(probe->paused);
    EXPECT_FALSE(bridge->CheckScreenAdIsShowed());
    EXPECT_FALSE(bridge->CheckAdIsShowed(AdType::AdTypeRewardedAds));  // never reported

    EXPECT_EQ(heard, (std::vector<std::string>{"show AdTypeBannerAds", "gone AdTypeBannerAds",
                                               "show AdTypeInterstitialAds", "show AdTypeCrosspromoAds",
                                               "gone AdTypeInterstitialAds", "gone AdTypeCrosspromoAds"}));
    EXPECT_TRUE(Logged("---OnAdsExpanded: AdTypeInterstitialAds"));
}

TEST_F(Bridge, AnInterstitialClosingSetsTimeGoingWhateverItWasBefore) {
    MakeServices();
    world().time().pace = 0.5f;
    bridge->OnAdsExpanded(AdType::AdTypeInterstitialAds);
    bridge->OnAdsCollapsed(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(pace(), 1);
    world().time().pace = 0.5f;  // a cross-promotion leaves it as it is
    bridge->OnAdsExpanded(AdType::AdTypeCrosspromoAds);
    bridge->OnAdsCollapsed(AdType::AdTypeCrosspromoAds);
    EXPECT_FLOAT_EQ(pace(), 0.5f);
    EXPECT_EQ(probe->pauses, 2);
    EXPECT_EQ(probe->resumes, 2);
}

TEST_F(Bridge, OneBridgeAndOneGlobalObjectForTheRun) {
    ASSERT_TRUE(world().LoadScene("Start"));
    MakeServices();
    int shows = 0;
    bridge->OnAdsShowHandler.Add(bridge, [&](AdType) { ++shows; });
    // Disabled and enabled again, the global object still listens once.
    global->SetEnabled(false);
    global->SetEnabled(true);
    world().LoadSceneLater("Later");
    Frames(2);
    EXPECT_EQ(world().Find("Copy"), nullptr);
    EXPECT_EQ(world().Find("Again"), nullptr);
    EXPECT_EQ(platform::PluginManager::Instance(), bridge);
    bridge->OnAdsExpanded(AdType::AdTypeInterstitialAds);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(pace(), 0);
    bridge->OnAdsCollapsed(AdType::AdTypeInterstitialAds);

    // Gone, it leaves the bridge's events.
    eng::DestroyNow(global->node());
    EXPECT_FALSE(bridge->OnAdsRemoveHandler.HasListeners());
    bridge->OnAdsExpanded(AdType::AdTypeInterstitialAds);
    EXPECT_FLOAT_EQ(pace(), 1);
}

TEST_F(Bridge, TheBannerIsAskedForOnceTheGamesScenesBegin) {
    native->adIds = {{2720, "banner-id"}};
    ASSERT_TRUE(world().LoadScene("Start"));  // build index 0
    MakeServices();
    Seconds(3);
    ASSERT_EQ(mobile->banners.size(), 1u);
    EXPECT_EQ(mobile->banners[0]->shows, 0);
    world().LoadSceneLater("First");  // build index 1
    Seconds(1.5f);
    EXPECT_EQ(mobile->banners[0]->shows, 1);
    Seconds(5);
    EXPECT_EQ(mobile->banners[0]->shows, 1);
}

TEST_F(Bridge, ThePermissionAnswerGoesToTheLastAskerWhileItLives) {
    MakeServices();
    std::vector<std::string> answers;
    eng::Node* first = eng::Node::Create("First");
    eng::Node* second = eng::Node::Create("Second");
    bridge->OnPermissionAction.Assign(
        first, [&](bool yes) { answers.push_back(std::string("first ") + (yes ? "yes" : "no")); });
    bridge->RequestPermission();
    bridge->OnPermissionAction.Assign(
        second, [&](bool yes) { answers.push_back(std::string("second ") + (yes ? "yes" : "no")); });
    bridge->RequestPermission();
    EXPECT_EQ(native->Count("requestRuntimePermissionsForKivra3D 100 8388608"), 2);
    EXPECT_EQ(native->Count("setGameObjectName [PluginManager]"), 1);  // the facade, once

    bridge->node()->Message("onPermissionGranted", std::string("100"));
    bridge->node()->Message("onPermissionDenied", std::string("100"));
    EXPECT_EQ(answers, (std::vector<std::string>{"second yes", "second no"}));
    eng::DestroyNow(second);
    bridge->node()->Message("onPermissionGranted", std::string("100"));
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(static_cast<bool>(bridge->OnPermissionAction));
    (void)first;
}

TEST_F(Bridge, TellsTheDeviceItsNameAndThatTheGameRunsAndQuitsThroughIt) {
    MakeServices();
    EXPECT_EQ(native->Count("setGameObjName [PluginManager]"), 1);  // the ads facade, made at once
    EXPECT_EQ(native->Count("kivraIsReady"), 1);
    EXPECT_EQ(native->reads["com.common.android.LaunchActivity.actInstance"], 1);
    bridge->sharePlugin();
    bridge->rateTool();
    EXPECT_EQ(bridge->sharePlugin()._gameObjectName, "[PluginManager]");
    EXPECT_EQ(native->Count("setGameObjectName [PluginManager]"), 2);
    framework::PlatformCalls::QuitGame();
    EXPECT_EQ(native->Count("quitGame"), 1);
}

TEST_F(Bridge, OffADeviceTheLaunchNoticeFailsQuietly) {
    platform::SetNative(nullptr);
    MakeServices();
    EXPECT_TRUE(Logged("Something is wrong while atempt to notify kivra is ready "));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Bridge, TheDevicesMessagesArriveBetweenFramesAlsoWhileTimeStands) {
    MakeServices();
    int shared = 0, resumed = 0;
    bridge->OnShareDidSuccessed.Add(bridge, [&] { ++shared; });
    global->onAppResume.Add(global, [&] { ++resumed; });
    world().time().pace = 0;
    platform::NativeCallbacks::Send("[PluginManager]", "OnShareSuccessed", "done");
    platform::NativeCallbacks::Send("[GlobalManager]", "OnApplicationWillEnterForeground");
    EXPECT_EQ(shared, 0);  // never inside the call that sent it
    Frames(1);
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(resumed, 1);
    bridge->node()->Message("NBViewDidShow");
    EXPECT_TRUE(bridge->newsblastIsShow());
    bridge->node()->Message("viewDidClickOK");
    EXPECT_FALSE(bridge->newsblastIsShow());
}

TEST_F(Bridge, TheGlobalObjectSaysWhenTheMediatorIsMissing) {
    probe = eng::Node::Create("[AudioManager]")->Add<AudioProbe>();
    global = eng::Node::Create("")->Add<platform::GlobalManager>();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "adsManager is null"), 1);
    EXPECT_EQ(global->audioManager.get(), probe->node());
    // Without a mediator the ads facade's calls by name find nothing, and say no.
    EXPECT_FALSE(platform::PluginManager::Instance()->adsPlugin().ShowAd(AdType::AdTypeBannerAds));
    EXPECT_FALSE(platform::PluginManager::Instance()->adsPlugin().ShowInterstitialWithLoading());
}

TEST_F(Bridge, InTheAuthoringToolTheGlobalObjectAndTheAdsFacadeKeepQuiet) {
    eng::App().inAuthoringTool = true;
    global = eng::Node::Create("")->Add<platform::GlobalManager>();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(platform::PluginManager::Instance()->adsPlugin().ShowAd(AdType::AdTypeBannerAds));
    EXPECT_FALSE(Logged("no advert mediator"));
}

}  // namespace
}  // namespace platformtest
