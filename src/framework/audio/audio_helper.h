#pragma once
// The voiced lines of the story scenes: the voice through the audio service, its subtitle in
// the scene's subtitle bar (or, when the scene has none, out on the bus as
// "EVENT_SHOW_TIMELINE_TEXT"), and one completion a voice path, run when the line has ended
// or when "EVENT_SKIP_TEXT" cuts it. It also plays a line's timed sound cues.
//
//   AudioHelper::Instance()->PlaySoundEffectWithText("Vo/5", "Hello!", true, [story] { ... });
//
// One lives in each scene, on "[AudioHelper]", and goes with it: a line's timed completion that
// comes after its scene has gone finds no helper and does nothing. A line is over once its
// completion has run, once it was cut, or once a new line took its path: its later timed
// completion then does nothing, so it never ends the line that came after it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "framework/audio/subtitle_bar.h"

namespace framework {

class AudioHelper final : public eng::Component {
public:
    static void Describe(eng::Type<AudioHelper>& type);

    // The helper of the running scene, made on an object of its own when there is none.
    static AudioHelper* Instance();

    // A sound cue; the clip's length (0 when there is no such clip).
    float PlaySoundEffect(const std::string& resourcePath, float volume, float delay);
    // A voiced line: the voice 0.3 s from now, the subtitle from now for the clip's length
    // less 0.2 s, on the right side when dirRight. Returns the clip's length; without a clip
    // the completion runs before this returns, and the result is 0.
    float PlaySoundEffectWithText(const std::string& resourcePath, const std::string& text, bool dirRight,
                                  std::function<void()> callBack);
    // Runs and forgets the completion pending under that voice path.
    void ExcuteCallBack(const std::string& key);
    // Cuts the oldest pending line: its completion runs now and its voice stops.
    void Skip();

    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;

    eng::Ref<SubtitleBar> bottomText;  // set in the scene, or none

private:
    struct Pending {
        std::string path;
        std::function<void()> callBack;
        uint64_t serial = 0;
    };
    Pending* Find(const std::string& key);
    // The timed end of one particular line: nothing when that line is over.
    void LineEnded(const std::string& key, uint64_t serial);
    void Run(const std::string& key, uint64_t serial);

    std::vector<Pending> _soundEffectCallBack;  // in the order the lines started
    uint64_t m_serial = 0;

    static inline eng::Ref<AudioHelper> m_instance;
};

}  // namespace framework
