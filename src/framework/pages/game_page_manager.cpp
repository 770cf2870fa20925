/*
 * Takes a page from waking through preloading to its own start, and from the end of a chapter back
 * to the map. OnWake looks up scene objects by name, OnFirstFrame starts the base class's
 * preloading, and its PreLoadComplete leads to Init and then RemoveLoading. Voices share one sound
 * player and one request counter, which decides when a random voice is due.
 */
#include "framework/pages/game_page_manager.h"

#include "engine/base/log.h"
#include "engine/resources/store.h"
#include "framework/audio/audio_manager.h"
#include "framework/pages/loading.h"
#include "framework/progress/unlock_manager.h"
#include "framework/utils/find_active.h"
#include "framework/views/block_layer.h"

namespace framework {

namespace {

// Returns the first component on the named node that casts to T, or null if there is no node or no
// match. The cast lets T be a mark such as GameUILayer, which is not itself a component.
template <class T>
T* FindOn(eng::World& world, const char* name) {
    eng::Node* node = FindActive(world, name);
    if (!node) return nullptr;
    for (auto& c : node->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

eng::Particles* ParticlesOn(eng::World& world, const char* name) { return FindOn<eng::Particles>(world, name); }

// The settings are copied one by one, so a setting added to the particles must be added here too,
// or copies keep its default.
void CopySettings(const eng::Particles& from, eng::Particles& to) {
    to.duration = from.duration;
    to.looping = from.looping;
    to.prewarm = from.prewarm;
    to.launchDelay = from.launchDelay;
    to.lifeSpan = from.lifeSpan;
    to.launchSpeed = from.launchSpeed;
    to.launchSize = from.launchSize;
    to.launchAngle = from.launchAngle;
    to.launchColor = from.launchColor;
    to.gravityScale = from.gravityScale;
    to.space = from.space;
    to.particleLimit = from.particleLimit;
    to.playAtStart = from.playAtStart;
    to.emission = from.emission;
    to.shape = from.shape;
    to.driftOverLife = from.driftOverLife;
    to.wobbleOverLife = from.wobbleOverLife;
    to.colorOverLife = from.colorOverLife;
    to.sizeOverLife = from.sizeOverLife;
    to.spinOverLife = from.spinOverLife;
    to.tileAnimation = from.tileAnimation;
    to.sprite = from.sprite;
    to.material = from.material;
    to.drawLayer = from.drawLayer;
    to.drawOrder = from.drawOrder;
}

// A copy of a particle node and the systems below it, beside the original, not yet active.
eng::Node* CopyParticles(const eng::Node* from, eng::Node* parent) {
    eng::Node* copy = eng::Node::Create(from->name(), parent);
    copy->Activate(false);
    copy->SetLocalPosition(from->localPosition());
    copy->SetLocalAngles(from->localAngles());
    copy->SetLocalScale(from->localScale());
    copy->SetLayer(from->layer());
    if (const auto* particles = from->Get<eng::Particles>()) CopySettings(*particles, *copy->Add<eng::Particles>());
    // A child without particles is skipped with everything below it. Each copied child takes the
    // original's own active flag, while the top copy stays inactive until the caller places it.
    for (auto& child : from->children())
        if (child->Get<eng::Particles>()) CopyParticles(child.get(), copy)->Activate(child->activeItself());
    return copy;
}

}  // namespace

void GamePageManager::Describe(eng::Type<GamePageManager>& type) {
    type.Base<BasePageManager>()
        .Field("levelfinishParticle", &GamePageManager::levelfinishParticle)
        .Field("togetherParticle", &GamePageManager::togetherParticle)
        .Field("quanpingParticle", &GamePageManager::quanpingParticle)
        .Field("quanpingsmallParticle", &GamePageManager::quanpingsmallParticle)
        .Field("fingerTip", &GamePageManager::fingerTip)
        .Field("dyCreateSecondIconConfig", &GamePageManager::dyCreateSecondIconConfig)
        .Field("sounds", &GamePageManager::sounds)
        .Field("randCount", &GamePageManager::randCount);
}

void GamePageManager::OnWake() {
    gamePageInstance = this;
    eng::World& w = world();
    // A reference set in the scene is replaced only when the named object is found, so it remains
    // as the fallback.
    if (auto* p = ParticlesOn(w, "leveldone")) levelfinishParticle = p;
    if (auto* p = ParticlesOn(w, "tooldone_fullscreen")) quanpingParticle = p;
    if (auto* p = ParticlesOn(w, "tool_small")) quanpingsmallParticle = p;
    if (auto* view = FindOn<BaseView>(w, "GameView")) baseGameViewController = view;
    if (auto* ui = FindOn<GameUILayer>(w, "Canvas")) baseGameUIController = dynamic_cast<eng::Component*>(ui);
    currentLevelIndex = GetLevelIndex();
}

void GamePageManager::OnFirstFrame() {
    gamePageInstance = this;
    StartPreLoad();
}

// The base call comes first, so the page already counts as preloaded when Init runs. Init can rely
// on the tables, and its work is done while the overlay is still up.
void GamePageManager::PreLoadComplete() {
    BasePageManager::PreLoadComplete();
    Init();
    RemoveLoading();
}

void GamePageManager::RemoveLoading() {
    Loading* loading = Loading::current.get();
    if (!loading) {
        OnLoadingRemoved();
        return;
    }
    // Subscribed before Remove is called, so the notice is caught even if it comes during that
    // call.
    loading->OnRemoved.Add(this, [this](Loading*) { OnLoadingRemoved(); });
    loading->Remove();
}

void GamePageManager::SetLevelComplete() { StartRoutine(LevelComplete()); }

eng::Routine GamePageManager::LevelComplete() {
    UnlockManager* progress = UnlockManager::instance();
    // Progress only goes up. For chapter 2, a stored level of 1 or 2 becomes 3, while a stored 3
    // stays and no value is handed to the map. This comes before the two-second wait, so it does
    // not depend on the page lasting that long.
    if (progress->GetUnlockMapLevel() < currentLevelIndex + 1) {
        sharedData["UnlockedMap"] = currentLevelIndex + 1;
        progress->SetMapLevel(currentLevelIndex + 1);
    }
    progress->SaveLvCompleteCount();
    AudioManager::Instance()->PlaySoundEffect("UI/level_complete", 1, 0);
    if (levelfinishParticle) levelfinishParticle->Play();
    BlockLayer::Show("BlockLayer2");
    co_await eng::Wait(2);
    BlockLayer::Remove(0);
    Loading::Create("MapPage", 0.5f);
}

// Without newParticle the one original is moved and played; with it each call gets its own copy,
// so bursts can overlap. The sound plays even when the page has no such particle.
void GamePageManager::PlayQuanpingsmallParticleAt(eng::vec3 position, bool newParticle) {
    if (quanpingsmallParticle) {
        eng::Node* original = quanpingsmallParticle->node();
        if (!newParticle) {
            original->SetPosition(position);
            quanpingsmallParticle->Play();
        } else {
            eng::Node* copy = CopyParticles(original, original->parent());
            copy->SetPosition(position);
            copy->Activate(true);
            eng::Particles* particles = copy->Get<eng::Particles>();
            particles->Play();
            // The copy may go before the delay ends, for example with its parent, so the callback
            // tests a Ref. The top system's longest life sets the delay for the whole copy: a
            // maximum of 1.5 removes it 1.5 s after it starts.
            eng::Ref<eng::Node> gone(copy);
            StartRoutine(DelayCallBack(particles->lifeSpan.max, [gone] {
                if (gone) eng::Destroy(gone.get());
            }));
        }
    }
    AudioManager::Instance()->PlaySoundEffect("UI/shiny", 1, 0);
}

// With no component nothing happens at all, not even the sound.
void GamePageManager::PlayQuanpingsmallParticleAt(eng::Component* at, bool newParticle) {
    if (at) PlayQuanpingsmallParticleAt(at->node()->position(), newParticle);
}

eng::Routine GamePageManager::DelayCallBack(float delay, std::function<void()> callBack) {
    co_await eng::Wait(delay);
    if (callBack) callBack();
}

// The Ref empties if the player is destroyed, and the next call then makes a new one.
eng::SoundPlayer* GamePageManager::soundAudio() {
    if (!m_soundAudio) {
        auto* source = node()->Add<eng::SoundPlayer>();
        source->loop = false;
        source->playAtStart = false;
        m_soundAudio = source;
    }
    return m_soundAudio.get();
}

// With no resource store or no clip at the path, it logs a warning and plays nothing.
void GamePageManager::PlayVoice(const std::string& path) {
    eng::ResourceStore* store = eng::ResourceStore::Current();
    auto clip = store ? store->Load<eng::SoundClip>(path) : nullptr;
    if (!clip) {
        eng::LogWarning("Sound not found: {}", path);
        return;
    }
    clip->SetName(path);
    soundAudio()->PlayOnce(clip, 1);
}

void GamePageManager::PickSound() {
    int count = static_cast<int>(sounds.size());
    if (count == 0) return;
    // The index goes straight into the list, so this relies on Range leaving out its upper end.
    // Drawing repeats until the index differs from the last one; a list of one skips that, as it
    // could never end, and repeats its voice. The starting index of -1 matches no draw.
    int index = world().random().Range(0, count);
    while (count > 1 && index == m_soundIndex) index = world().random().Range(0, count);
    m_soundIndex = index;
    PlayVoice(sounds[static_cast<size_t>(index)]);
}

// With both counts at their default of 3, the first request makes 4, which plays a voice and
// resets to 0. The next two make 1 and 2 and stay silent, and the fourth makes 3 and plays. A
// count of -1 also plays, and leaves 0.
void GamePageManager::PlayRandomSound() {
    int before = m_randCount;
    m_randCount = before + 1;
    if (before + 1 >= randCount) {
        m_randCount = 0;
        PickSound();
    } else if (before == -1) {
        PickSound();
    }
}

// The counter is raised but not reset, so the next counted voice comes one request sooner: from 0,
// the second PlayRandomSound after this plays instead of the third.
void GamePageManager::PlayRandomSoundImmediately() {
    m_randCount += 1;
    PickSound();
}

// With addRandomCount, a voice chosen by path also brings the next random one a request nearer.
void GamePageManager::PlayAudio(const std::string& path, bool addRandomCount) {
    if (addRandomCount) m_randCount += 1;
    PlayVoice(path);
}

// Goes through soundAudio, so it makes the player if no voice has been played yet.
void GamePageManager::StopSound() { soundAudio()->Stop(); }

void GamePageManager::ShowFingerTip() {
    if (fingerTip) fingerTip->Activate(true);
}

void GamePageManager::ShowFingerTip(eng::vec3 position) {
    if (!fingerTip) return;
    fingerTip->Activate(true);
    fingerTip->SetPosition(position);
}

void GamePageManager::HideFingerTip() {
    if (fingerTip) fingerTip->Activate(false);
}

void GamePageManager::OnAdsShowHandler(AdType type) {
    eng::LogInfo("OnAdsShowHandler {}", AdTypeName(type));
    if (type == AdType::AdTypeInterstitialAds) world().time().pace = 0;
}

// The pace goes back to 1, whatever it was before the ad. Other kinds of ad leave it alone.
void GamePageManager::OnAdsRemoveHandler(AdType type) {
    if (type == AdType::AdTypeInterstitialAds) world().time().pace = 1;
}

void GamePageManager::OnDestroyed() {
    // Only a bridge that lives: the page may go while the game shuts down.
    if (PluginBridge* bridge = PluginBridge::Existing()) {
        bridge->OnAdsShowHandler.Remove(this, &GamePageManager::OnAdsShowHandler);
        bridge->OnAdsRemoveHandler.Remove(this, &GamePageManager::OnAdsRemoveHandler);
    }
    // The base releases the page's own pictures, so a page that overrides this must still call it.
    BasePageManager::OnDestroyed();
}

}  // namespace framework
