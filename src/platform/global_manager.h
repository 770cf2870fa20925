#pragma once
// The kept global object "[GlobalManager]". When it wakes it sets the frame rate and the
// finger mode, and takes the advert mediator's object and the audio service's object (set in
// the scene, or found by name). While a full-screen advert shows it holds the game: "Pause" to
// the audio service and time stopped (a cross-promotion leaves time running); when the last one
// has closed, "Resume" and time at 1 again. It passes the device's return-to-foreground notice
// on to what the scene binds to onAppResume.
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "framework/platform/plugin_bridge.h"
#include "framework/services/service.h"

namespace platform {

using framework::AdType;

class GlobalManager final : public framework::Service<GlobalManager> {
public:
    static void Describe(eng::Type<GlobalManager>& type);

    int frameRate = 60;
    bool multiTouchEnabled = false;
    eng::Event<> onAppResume;
    eng::Ref<eng::Node> adsManager;    // "[AdsManager]"
    eng::Ref<eng::Node> audioManager;  // "[AudioManager]"

    // Listeners of the bridge's advert events.
    void OnAdsShow(AdType type);
    void OnAdsRemoved(AdType type);
    // The device's message when the game comes back to the front.
    void OnApplicationWillEnterForeground() { onAppResume.Invoke(); }

    void OnWake() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void SendToAudio(const std::string& message);
    bool m_listening = false;
    bool m_timeStopped = false;
};

}  // namespace platform
