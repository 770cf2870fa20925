/*
 * Turns paths and clips into sources playing on child nodes of one service node, and clears them
 * away again. One-shots are in no table: StartOneShot gives their node a timed destruction. Keyed
 * sounds are listed in m_musicAudio under a generated key and, when started by path, in
 * m_musicPathAudio too; stopping a live one takes it out of both, and OnPhysicsStep sweeps up
 * those that have ended. The background music has a single source on the service node itself, so
 * loops over the children pass it by. Table references can become empty, so a source is tested
 * before it is used.
 */
#include "framework/audio/audio_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/resources/store.h"

namespace framework {

namespace {

constexpr float kQuiet = 0.01f;

template <class Table>
auto FindKey(Table& table, const std::string& key) {
    return std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == key; });
}

// Finds the entry of a source by its address, which is how the code crosses from one table to the
// other. Pass a live source: a null one would match the first entry whose reference is empty.
template <class Table>
auto FindSource(Table& table, const eng::SoundPlayer* source) {
    return std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.second.get() == source; });
}

}  // namespace

void AudioManager::Describe(eng::Type<AudioManager>& type) {
    type.Handler("Pause", &AudioManager::Pause).Handler("Resume", &AudioManager::Resume);
}

void AudioManager::OnWake() {
    if (!WakeAsService("[AudioManager]")) return;
    // A player already on the node is kept with its own loop and start settings; only one added
    // here gets them set. Either way it is marked as music.
    m_musicAS = node()->Get<eng::SoundPlayer>();
    if (!m_musicAS) {
        auto* source = node()->Add<eng::SoundPlayer>();
        source->loop = true;
        source->playAtStart = false;
        m_musicAS = source;
    }
    m_musicAS->music = true;
}

float AudioManager::volume() const { return eng::audio::ListenerVolume(); }
void AudioManager::SetVolume(float v) { eng::audio::SetListenerVolume(v); }

std::shared_ptr<eng::SoundClip> AudioManager::LoadClip(const std::string& path) {
    eng::ResourceStore* store = eng::ResourceStore::Current();
    return store ? store->Load<eng::SoundClip>(path) : nullptr;
}

eng::Node* AudioManager::MakeChild(const std::string& name) {
    eng::Node* child = eng::Node::Create(name, node());
    // The position is taken once, at creation; the child does not follow the camera afterwards.
    // Without a main camera it stays where it was created.
    if (eng::Camera* camera = eng::Camera::MainOf(world())) child->SetPosition(camera->node()->position());
    return child;
}

// The clip must not be null; callers check that. The node lives for the delay plus the clip's
// length, so a 2 s clip delayed by 0.3 s is destroyed after 2.3 s. A negative delay counts as
// none.
eng::SoundPlayer* AudioManager::StartOneShot(const std::shared_ptr<eng::SoundClip>& clip, float volume, float delay) {
    eng::Node* child = MakeChild(clip->name());
    auto* source = child->Add<eng::SoundPlayer>();
    source->playAtStart = false;
    source->loop = false;
    source->volume = volume;
    source->SetClip(clip);
    float length = static_cast<float>(clip->length());
    if (delay <= 0) {
        source->Play();
        eng::Destroy(child, length);
    } else {
        source->PlayAfter(delay);
        eng::Destroy(child, length + delay);
    }
    return source;
}

void AudioManager::PlaySoundEffect(const std::string& resourcePath, float volume, float delay) {
    if (this->volume() < kQuiet) return;
    auto clip = LoadClip(resourcePath);
    if (!clip) {
        eng::LogWarning("Sound not found: {}", resourcePath);
        return;
    }
    // Gives the node a name that StopSoundEffect can find by path. The overload taking a clip
    // leaves the clip's name as it is.
    clip->SetName(resourcePath);
    PlaySoundEffect(clip, volume, delay);
}

void AudioManager::PlaySoundEffect(std::shared_ptr<eng::SoundClip> clip, float volume, float delay) {
    if (!clip || this->volume() < kQuiet) return;
    StartOneShot(clip, volume, delay);
}

float AudioManager::PlaySoundEffectWithCallBack(const std::string& resourcePath, float volume, float delay,
                                                std::function<void()> callBack) {
    return PlaySoundEffectWithCallBack(LoadClip(resourcePath), volume, delay, std::move(callBack));
}

float AudioManager::PlaySoundEffectWithCallBack(std::shared_ptr<eng::SoundClip> clip, float volume, float delay,
                                                std::function<void()> callBack) {
    if (!clip) return 0;
    StartOneShot(clip, volume, delay);
    float length = static_cast<float>(clip->length());
    // The completion hangs on a timer, not on the source, so cutting the sound early does not
    // cancel it. AudioHelper relies on its serials to ignore such late calls.
    StartRoutine(CallBack(delay > 0 ? delay + length : length, std::move(callBack)));
    return delay + length;
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once the starting call has returned.
eng::Routine AudioManager::CallBack(float seconds, std::function<void()> callBack) {
    co_await eng::Wait(seconds);
    if (callBack) callBack();
}

void AudioManager::RandomPlaySoundEffect(const std::string& resourcePath, float p, float delay) {
    float fraction = static_cast<float>(world().random().Range(0, 100)) / 100.0f;
    // With p at 0.25 a draw of 24 plays and a draw of 25 does not; p at 0 never plays.
    if (p > fraction) PlaySoundEffect(resourcePath, 1, delay);
}

void AudioManager::StopSoundEffect(const std::string& resourcePath) {
    for (auto* source : node()->FindAllBelow<eng::SoundPlayer>()) {
        // Passes over the background music on the service node and anything looping. Keyed sounds
        // that do not loop get this far, but their nodes are named "Music_" plus the key, not
        // after their path.
        if (source->node() == node() || source->loop) continue;
        if (source->node()->name().find(resourcePath) == std::string::npos) continue;
        eng::Destroy(source->node());
        return;
    }
}

std::string AudioManager::NewGuid() {
    auto& random = world().decorationRandom();
    std::string hex;
    // The 32 digits are cut 8-4-4-4-12, which makes 36 characters with the hyphens.
    for (int i = 0; i < 32; ++i) hex += "0123456789abcdef"[random.Range(0, 16)];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

std::string AudioManager::PlayMusic(const std::string& resourcePath, float volume, bool isLoop, bool dontDestroy) {
    auto known = FindKey(m_musicPathAudio, resourcePath);
    // A path with a live source is not started a second time. If it is playing, its key comes back
    // and the other arguments have no effect; if it has stopped, it starts again with the new
    // isLoop but its earlier volume.
    if (known != m_musicPathAudio.end() && known->second) {
        eng::SoundPlayer* source = known->second.get();
        if (!source->isPlaying()) {
            source->SetLoop(isLoop);
            source->Stop();
            source->Play();
        }
        auto key = FindSource(m_musicAudio, source);
        return key == m_musicAudio.end() ? std::string() : key->first;
    }
    auto clip = LoadClip(resourcePath);
    if (!clip) return {};
    std::string key = PlayMusic(clip, volume, isLoop, dontDestroy);
    eng::Ref<eng::SoundPlayer> source = GetMusicByGUID(key);
    // The iterator is still valid because the overload called above adds only to m_musicAudio. An
    // entry whose reference had become empty is refilled here, so a path is listed once.
    if (known != m_musicPathAudio.end())
        known->second = source;
    else
        m_musicPathAudio.emplace_back(resourcePath, source);
    return key;
}

std::string AudioManager::PlayMusic(std::shared_ptr<eng::SoundClip> clip, float volume, bool isLoop, bool dontDestroy) {
    std::string key = NewGuid();
    eng::Node* child = MakeChild("Music_" + key);
    if (dontDestroy) world().KeepAcrossLoads(child);
    auto* source = child->Add<eng::SoundPlayer>();
    source->playAtStart = false;
    source->loop = isLoop;
    source->volume = volume;
    source->SetClip(std::move(clip));
    source->Play();
    // Only the key is listed here. A sound started straight from a clip has no path entry, so
    // StopMusicByPath and GetMusicByPath do not find it.
    m_musicAudio.emplace_back(key, source);
    return key;
}

void AudioManager::StopMusicByGUID(const std::string& guid) {
    auto it = FindKey(m_musicAudio, guid);
    if (it == m_musicAudio.end()) return;
    if (eng::SoundPlayer* source = it->second.get()) {
        source->Stop();
        // The path entry is matched by the source's address, so it is looked up before the node is
        // destroyed.
        auto path = FindSource(m_musicPathAudio, source);
        if (path != m_musicPathAudio.end()) m_musicPathAudio.erase(path);
        eng::Destroy(source->node());
    }
    m_musicAudio.erase(FindKey(m_musicAudio, guid));
}

void AudioManager::StopMusicByPath(const std::string& path) {
    auto it = FindKey(m_musicPathAudio, path);
    if (it == m_musicPathAudio.end()) return;
    if (eng::SoundPlayer* source = it->second.get()) {
        source->Stop();
        auto key = FindSource(m_musicAudio, source);
        if (key != m_musicAudio.end()) m_musicAudio.erase(key);
        eng::Destroy(source->node());
    }
    m_musicPathAudio.erase(FindKey(m_musicPathAudio, path));
}

eng::SoundPlayer* AudioManager::GetMusicByGUID(const std::string& guid) const {
    auto it = std::find_if(m_musicAudio.begin(), m_musicAudio.end(), [&](const auto& e) { return e.first == guid; });
    return it == m_musicAudio.end() ? nullptr : it->second.get();
}

eng::SoundPlayer* AudioManager::GetMusicByPath(const std::string& path) const {
    auto it =
        std::find_if(m_musicPathAudio.begin(), m_musicPathAudio.end(), [&](const auto& e) { return e.first == path; });
    return it == m_musicPathAudio.end() ? nullptr : it->second.get();
}

void AudioManager::PlayBgMusic(const std::string& resourcePath, bool isContinue) {
    if (auto clip = LoadClip(resourcePath)) PlayBgMusic(clip, isContinue);
}

void AudioManager::PlayBgMusic(std::shared_ptr<eng::SoundClip> clip, bool isContinue) {
    if (!m_musicAS) return;
    // Clips are compared by pointer, so the music goes on only when the very same clip object is
    // passed. A stopped source starts again even with isContinue.
    if (isContinue && clip && m_musicAS->clip == clip && m_musicAS->isPlaying()) return;
    m_musicAS->Stop();
    m_musicAS->SetClip(std::move(clip));
    // A null clip passed in directly ends the music and leaves the source without a clip. The path
    // overload returns before this when loading fails, so the present music plays on.
    if (m_musicAS->clip) m_musicAS->Play();
}

void AudioManager::StopBgMusic() {
    if (m_musicAS) m_musicAS->Stop();
}

float AudioManager::bgMusicVolume() const { return m_musicAS ? m_musicAS->volume : 0; }

void AudioManager::SetBgMusicVolume(float v) {
    if (m_musicAS) m_musicAS->SetVolume(v);
}

void AudioManager::StopAll(bool stopBgMusic) {
    for (auto& [key, source] : m_musicAudio)
        if (source) {
            source->Stop();
            eng::Destroy(source->node());
        }
    m_musicAudio.clear();
    m_musicPathAudio.clear();
    // Takes the one-shots, which no table lists. Completions already being timed by CallBack are
    // not cancelled here.
    for (auto& child : node()->children()) eng::Destroy(child.get());
    if (stopBgMusic) StopBgMusic();
}

void AudioManager::Pause() {
    for (auto& child : node()->children())
        if (auto* source = child->Get<eng::SoundPlayer>()) source->Pause();
}

// Play, not resume: a one-shot still waiting for its delay starts at once.
void AudioManager::Resume() {
    for (auto& child : node()->children())
        if (auto* source = child->Get<eng::SoundPlayer>()) source->Play();
}

// A keyed sound that has ended (or is paused without looping) goes at the next physics step.
void AudioManager::OnPhysicsStep() {
    if (m_musicAudio.empty()) return;
    // Keys are gathered first because StopMusicByGUID erases from m_musicAudio, which would
    // invalidate the loop over it. Entries with an empty reference are gathered too, and simply
    // dropped from the table.
    m_removeGuids.clear();
    for (auto& [key, source] : m_musicAudio)
        if (!source || (!source->loop && !source->isPlaying())) m_removeGuids.push_back(key);
    for (auto& key : m_removeGuids) StopMusicByGUID(key);
}

}  // namespace framework
