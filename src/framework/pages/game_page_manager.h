#pragma once
// The page manager of every scene. On its first frame it preloads (see BasePageManager), then
// calls Init, takes the scene-change overlay down and calls OnLoadingRemoved, where each page
// starts its own work. gamePageInstance is how tools, views and popups reach the current page.
// It also keeps the page's praise voices (one voice every third request), the small
// celebration particle, an optional pointing finger, and the end of a chapter, which raises the
// map's progress and goes back to the map.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/source.h"
#include "engine/particles/particle_system.h"
#include "framework/pages/base_page_manager.h"
#include "framework/pages/dy_icons_config.h"
#include "framework/platform/plugin_bridge.h"
#include "framework/views/base_view.h"

namespace framework {

// The chapter's UI layer is a class of the gameplay layer, which this one cannot name: it
// carries this mark so that the page finds it on the object "Canvas".
class GameUILayer {
public:
    virtual ~GameUILayer() = default;
};

class GamePageManager : public BasePageManager {
public:
    static void Describe(eng::Type<GamePageManager>& type);

    void PreLoadComplete() override;
    void displayPreLoadTextures() override {}
    void OnDestroyed() override;
    // gamePageInstance, then the preloading.
    void OnFirstFrame() override;
    // The page's set-up once preloaded, before the overlay goes.
    virtual void Init() {}
    // The page's own start, once the overlay has gone.
    virtual void OnLoadingRemoved() {}
    // The chapter of the page; -1 where it is no chapter.
    virtual int GetLevelIndex() { return -1; }
    // Finds the scene's particles, view and UI layer. The home and map pages replace it.
    void OnWake() override;
    // The chapter is done: progress, celebration, and back to the map.
    virtual void SetLevelComplete();

    // Takes the overlay down, then OnLoadingRemoved; at once when no overlay is up.
    void RemoveLoading();
    // The small particle at a world position: itself moved there, or a copy that goes when its
    // particles have lived their life.
    void PlayQuanpingsmallParticleAt(eng::vec3 position, bool newParticle);
    void PlayQuanpingsmallParticleAt(eng::Component* at, bool newParticle);
    eng::Routine DelayCallBack(float delay, std::function<void()> callBack);

    // The page's own source for praise voices, made on first use.
    eng::SoundPlayer* soundAudio();
    void SetSounds(std::vector<std::string> paths) { sounds = std::move(paths); }
    void ResetSoundRandCount() { m_randCount = randCount; }
    // A voice on the first request and on every randCount-th after it, never the last one again.
    void PlayRandomSound();
    void PlayRandomSoundImmediately();
    void PlayAudio(const std::string& path, bool addRandomCount);
    void StopSound();

    void ShowFingerTip();
    void ShowFingerTip(eng::vec3 position);
    void HideFingerTip();

    // Time stands still around an interstitial; nothing subscribes these in the game.
    void OnAdsShowHandler(AdType type);
    void OnAdsRemoveHandler(AdType type);

    eng::Ref<eng::Particles> levelfinishParticle;
    eng::Ref<eng::Particles> togetherParticle;
    eng::Ref<eng::Particles> quanpingParticle;
    eng::Ref<eng::Particles> quanpingsmallParticle;
    eng::Ref<eng::Node> fingerTip;
    static inline eng::Ref<GamePageManager> gamePageInstance;
    eng::Ref<BaseView> baseGameViewController;      // the chapter view, on "GameView"
    eng::Ref<eng::Component> baseGameUIController;  // the chapter UI layer, on "Canvas"
    int currentLevelIndex = 0;
    std::vector<DyIconsConfig> dyCreateSecondIconConfig;
    eng::Ref<eng::SoundPlayer> m_soundAudio;
    std::vector<std::string> sounds{"Vo/f_great", "Vo/f_perfect", "Vo/f_welldone"};
    int m_soundIndex = -1;
    int randCount = 3;
    int m_randCount = 3;

private:
    eng::Routine LevelComplete();
    void PickSound();
    void PlayVoice(const std::string& path);
};

}  // namespace framework
