#pragma once
// The reader of dialogue scripts. A script is a CSV text (the dialect of framework::CSV): a
// header row, then one row a spoken line, nine cells each:
//
//   direction,role,delay,filePath,text,animation,endAnimation,interaction,soundEffects
//   Left,Corvin,,Vo/5,"Tessa has a fever. Will you help me?",fever,,,"0.5,Sounds/LV1/bubble;2,UI/show"
//
// The last cell holds timed cues, "seconds,path" joined by ";", so it is quoted. A row that
// cannot be a line (fewer than nine cells, a delay or a cue that is not a number, a cue with
// no path) is an authoring fault: it is logged as an error with the line of the script it
// starts on, and dropped, so the rest of the story still plays.
#include <queue>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"

namespace story {

class SoundTimeLinePlayer final : public eng::Component {
public:
    // One timed cue of a line: seconds from the line's start, and the sound's path.
    struct SoundEffect {
        float delay = 0;
        std::string path;
    };

    // One spoken line, as the script gives it.
    struct TimeLineData {
        std::string direction;  // "None", "Left", "Right" or ""
        std::string role;       // the speaker, whose head icon is "HeadIcon/" + role
        float delay = 0;        // before the voice starts
        std::string filePath;   // the voice; "": none
        std::string text;       // the subtitle; "": the voice plays without one
        std::string animation;  // what the story's characters play for the line
        std::string endAnimation;
        std::string interaction;  // the scene object the child taps to go on
        std::vector<SoundEffect> soundEffects;
    };

    // A queue of lines; nothing makes one yet.
    class TimeLineScheduler {
    public:
        explicit TimeLineScheduler(std::vector<TimeLineData> lines);
        std::vector<TimeLineData> datas;
        float timeTick = 0;
        std::queue<TimeLineData> _timeLineQueue;
        bool _isSkip = false;
    };

    static void Describe(eng::Type<SoundTimeLinePlayer>&) {}

    // The reader of the running scene, made on an object of its own when there is none.
    static SoundTimeLinePlayer* Instance();

    // The lines of a script in playing order. `source` names the script in the log.
    std::vector<TimeLineData> ReadVoiceData(const std::string& csvString, const std::string& source = "dialogue");

    void OnWake() override;

    std::vector<TimeLineScheduler> _schedulers;

private:
    // The cues of the ninth cell; false when one of them is malformed.
    static bool DecodeSoundEffect(const std::string& soundeffect, std::vector<SoundEffect>& out);

    static inline eng::Ref<SoundTimeLinePlayer> m_instance;
};

}  // namespace story
