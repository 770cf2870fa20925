/*
 * Starts a voiced line's sound, subtitle and completion together, and ends the line by time or by
 * a skip. PlaySoundEffectWithText records a Pending entry under the voice path, then gives
 * AudioManager a timed callback that carries the path and a serial. That callback goes through
 * LineEnded, which checks the serial; a skip or a failed load goes through ExcuteCallBack, which
 * takes the serial now on the entry. Both reach Run, which calls the completion and drops the
 * entry. The entry has to exist before the clip is loaded, because a failed load completes through
 * it.
 */
#include "framework/audio/audio_helper.h"

#include <algorithm>

#include "engine/audio/clip.h"
#include "engine/base/log.h"
#include "engine/resources/store.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"

namespace framework {

namespace {

constexpr float kVoiceDelay = 0.3f;     // the voice starts this long after the call
constexpr float kSubtitleShort = 0.2f;  // the words are typed in this much less than the voice
const std::string kSkipText = "EVENT_SKIP_TEXT";
const std::string kShowTimelineText = "EVENT_SHOW_TIMELINE_TEXT";

std::shared_ptr<eng::SoundClip> LoadClip(const std::string& path) {
    eng::ResourceStore* store = eng::ResourceStore::Current();
    auto clip = store ? store->Load<eng::SoundClip>(path) : nullptr;
    if (!clip) eng::LogWarning("Sound not found: {}", path);
    return clip;
}

}  // namespace

void AudioHelper::Describe(eng::Type<AudioHelper>& type) { type.Field("bottomText", &AudioHelper::bottomText); }

AudioHelper* AudioHelper::Instance() {
    // m_instance is set only in OnWake, so the new component has to wake before the return below
    // can hand it out. With no current world nothing is made.
    if (!m_instance && eng::World::HasCurrent()) eng::Node::Create("AudioHelper")->Add<AudioHelper>();
    return m_instance.get();
}

void AudioHelper::OnWake() {
    if (m_instance && m_instance.get() != this) {
        eng::Destroy(node());
        return;
    }
    node()->SetName("[AudioHelper]");
    m_instance = this;
}

void AudioHelper::OnEnabled() { Messenger::AddListener(kSkipText, Listener<>(this, &AudioHelper::Skip)); }
void AudioHelper::OnDisabled() { Messenger::RemoveListener(kSkipText, Listener<>(this, &AudioHelper::Skip)); }

float AudioHelper::PlaySoundEffect(const std::string& resourcePath, float volume, float delay) {
    auto clip = LoadClip(resourcePath);
    if (!clip) return 0;
    clip->SetName(resourcePath);
    AudioManager::Instance()->PlaySoundEffect(clip, volume, delay);
    return static_cast<float>(clip->length());
}

float AudioHelper::PlaySoundEffectWithText(const std::string& resourcePath, const std::string& text, bool dirRight,
                                           std::function<void()> callBack) {
    // One line a path: a new line on a path still pending takes it over, and the old one is over.
    uint64_t serial = ++m_serial;
    // The entry is changed where it stands, so it keeps its place in the queue that Skip reads
    // from the front. The replaced completion is dropped without being run.
    if (Pending* known = Find(resourcePath)) {
        known->callBack = std::move(callBack);
        known->serial = serial;
    } else {
        _soundEffectCallBack.push_back({resourcePath, std::move(callBack), serial});
    }
    auto clip = LoadClip(resourcePath);
    if (!clip) {
        ExcuteCallBack(resourcePath);
        return 0;
    }
    // StartOneShot names the sound's node after the clip, and Skip later stops the voice by
    // looking for this path in node names.
    clip->SetName(resourcePath);
    // The callback can outlive this helper, so it tests a reference first. It carries path and
    // serial rather than a Pending pointer, which a change to the vector could leave dangling.
    eng::Ref<AudioHelper> self = this;
    AudioManager::Instance()->PlaySoundEffectWithCallBack(clip, 1, kVoiceDelay, [self, resourcePath, serial] {
        if (self) self->LineEnded(resourcePath, serial);
    });
    // A 3 s clip is typed out in 2.8 s from now, while its voice runs from 0.3 s to 3.3 s. The
    // event is sent even for an empty text; the bar is called only when there is one.
    float length = static_cast<float>(clip->length());
    if (!bottomText)
        Messenger::DispatchEvent(kShowTimelineText, text, length - kSubtitleShort);
    else if (!text.empty())
        bottomText->ShowText(text, length - kSubtitleShort, dirRight);
    return length;
}

AudioHelper::Pending* AudioHelper::Find(const std::string& key) {
    auto it = std::find_if(_soundEffectCallBack.begin(), _soundEffectCallBack.end(),
                           [&](const Pending& p) { return p.path == key; });
    return it == _soundEffectCallBack.end() ? nullptr : &*it;
}

void AudioHelper::ExcuteCallBack(const std::string& key) {
    if (Pending* pending = Find(key)) Run(key, pending->serial);
}

void AudioHelper::LineEnded(const std::string& key, uint64_t serial) {
    Pending* pending = Find(key);
    if (pending && pending->serial == serial) Run(key, serial);
}

// The callback runs before its entry goes; if it started a new line on the same path, that
// line's entry stays.
void AudioHelper::Run(const std::string& key, uint64_t serial) {
    // Callers have checked that the entry exists. The function is copied out because the
    // completion may start lines, which can move the entry or replace its callBack during the
    // call.
    std::function<void()> callBack = Find(key)->callBack;
    eng::Ref<AudioHelper> self = this;
    if (callBack) callBack();
    // The completion may have destroyed this helper, so no member is touched before this test.
    if (!self) return;
    auto it = std::find_if(_soundEffectCallBack.begin(), _soundEffectCallBack.end(),
                           [&](const Pending& p) { return p.path == key && p.serial == serial; });
    if (it != _soundEffectCallBack.end()) _soundEffectCallBack.erase(it);
}

void AudioHelper::Skip() {
    if (_soundEffectCallBack.empty()) return;
    // Copied, since ExcuteCallBack erases the entry this string lives in and the path is needed
    // afterwards.
    std::string key = _soundEffectCallBack.front().path;
    ExcuteCallBack(key);
    AudioManager::Instance()->StopSoundEffect(key);
}

}  // namespace framework
