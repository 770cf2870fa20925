/*
 * Sets the frame rate and touch mode at the start, then holds the game while adverts are up. The
 * bridge's show and remove events drive it: a show pauses the sound and, for most kinds, sets the
 * world's pace to 0, and a removal undoes each once the bridge counts no advert that still needs
 * it. Sound and time are released separately, so one may come back before the other.
 */
#include "platform/global_manager.h"

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "platform/native/native_layer.h"
#include "platform/plugin_manager.h"

namespace platform {

namespace {

// Kinds that stop time while they show: every full-screen kind but the cross-promotion.
bool StopsTime(AdType type) { return type != AdType::AdTypeBannerAds && type != AdType::AdTypeCrosspromoAds; }

}  // namespace

void GlobalManager::Describe(eng::Type<GlobalManager>& type) {
    type.Field("frameRate", &GlobalManager::frameRate)
        .Field("multiTouchEnabled", &GlobalManager::multiTouchEnabled)
        .Field("onAppResume", &GlobalManager::onAppResume)
        .Field("adsManager", &GlobalManager::adsManager)
        .Field("audioManager", &GlobalManager::audioManager)
        .Handler("OnApplicationWillEnterForeground", &GlobalManager::OnApplicationWillEnterForeground);
}

void GlobalManager::OnWake() {
    // A copy that fails to become the service stops here, so it can't overwrite the application's
    // settings.
    if (!WakeAsService("[GlobalManager]")) return;
    eng::App().framesPerSecond = frameRate;
    eng::App().manyFingers = multiTouchEnabled;
    // A link set in the scene wins; the search by name only fills an empty one.
    if (!adsManager) adsManager = world().Find("[AdsManager]");
    if (!adsManager && !InAuthoringTool()) eng::LogError("adsManager is null");
    if (!audioManager) audioManager = world().Find("[AudioManager]");
}

void GlobalManager::OnEnabled() {
    // The live one listens once, for as long as it lives.
    if (m_instance.get() != this || m_listening) return;
    // Enabling again after a pause must not add the handlers twice. The flag also tells
    // OnDestroyed whether there is anything to remove.
    m_listening = true;
    PluginManager* bridge = PluginManager::Instance();
    bridge->OnAdsShowHandler.Add(this, &GlobalManager::OnAdsShow);
    bridge->OnAdsRemoveHandler.Add(this, &GlobalManager::OnAdsRemoved);
}

void GlobalManager::OnDestroyed() {
    if (!m_listening) return;
    // At the end of a run the bridge may already be gone, and then there is nothing left to
    // remove.
    if (framework::PluginBridge* bridge = framework::PluginBridge::Existing()) {
        bridge->OnAdsShowHandler.Remove(this, &GlobalManager::OnAdsShow);
        bridge->OnAdsRemoveHandler.Remove(this, &GlobalManager::OnAdsRemoved);
    }
}

void GlobalManager::SendToAudio(const std::string& message) {
    if (eng::Node* audio = audioManager.get()) audio->Message(message);
}

void GlobalManager::OnAdsShow(AdType type) {
    if (type == AdType::AdTypeBannerAds) return;
    // Comes before the test on time because a cross-promotion silences the game too, though it
    // lets time run on.
    SendToAudio("Pause");
    if (StopsTime(type)) {
        world().time().pace = 0;
        m_timeStopped = true;
    }
}

void GlobalManager::OnAdsRemoved(AdType type) {
    if (type == AdType::AdTypeBannerAds) return;
    // The game goes on only when the last full-screen advert has gone; time as soon as none
    // that stops it is left.
    PluginManager* bridge = PluginManager::Instance();
    if (!bridge->CheckScreenAdIsShowed()) SendToAudio("Resume");
    bool timeStillStopped = false;
    // These are kinds that StopsTime accepts. Another one that stops time has to be listed here
    // too, or closing some other advert would restart time beneath it.
    for (AdType kind : {AdType::AdTypeInterstitialAds, AdType::AdTypeRewardedAds, AdType::AdTypeNone})
        timeStillStopped = timeStillStopped || bridge->CheckAdIsShowed(kind);
    // The flag covers a cross-promotion closing while time is still held from an earlier advert:
    // its own kind wouldn't release it. All this relies on the bridge no longer counting the
    // advert that has just closed, or the pace would stay at 0.
    if ((StopsTime(type) || m_timeStopped) && !timeStillStopped) {
        world().time().pace = 1;
        m_timeStopped = false;
    }
}

}  // namespace platform
