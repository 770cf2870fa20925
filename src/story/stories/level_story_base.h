#pragma once
// A story scene object: the characters of one story (armatures and track skeletons below it)
// and one dialogue script played over them, line by line. A line plays its voice with its
// subtitle in the scene's bar, sets the speaker's head, plays its animation on every character
// that has it (the others are scaled away), starts its sound cues and, where it names one,
// shows an object the child taps to go on. The next line comes from the bar's next button,
// from chapter code (Skip) or from the tap object; the skip button ends the story at once.
// OnStoryEnd is raised once when it ends.
//
// Every story is a subclass that starts its first line from StartStory. A line is over once
// the next one has been asked for or the story has ended: what its voice or its characters
// still report then (a late completion, an animation that ends) is dropped, so it never acts
// on the line after it, and a story that has ended plays nothing more.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw.h"
#include "engine/resources/text_asset.h"
#include "engine/rig/armature.h"
#include "engine/rig/skeleton.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "gameplay/input/sprite_touch.h"
#include "gameplay/views/story_scene.h"
#include "story/script/sound_timeline_player.h"
#include "story/subtitle/bottom_text.h"

namespace story {

class LevelStoryBase : public gameplay::StoryScene {
public:
    // The side of a line's subtitle.
    enum class DD { NONE = -1, LEFT = 0, RIGHT = 1 };
    using Line = SoundTimeLinePlayer::TimeLineData;

    static void Describe(eng::Type<LevelStoryBase>& type);

    // Collects the characters and reads the script.
    void OnWake() override;
    // The set-up, and the bar's next button bound to Skip.
    void OnFirstFrame() override;

    // Activates the story object; a concrete story then starts its first line.
    virtual void StartStory();
    // The next line, or the end when none is left.
    virtual void Skip();
    // Ends the whole story at once.
    virtual void SkipAll();
    // How every Skip begins: the story's routines stop, and with no line left the story ends.
    // True when a line is left to start.
    bool StopForNextLine();

    eng::Routine DelayCall(float seconds, std::function<void()> action);
    const std::vector<Line>& SoundDatas() const { return _datas; }
    bool finished() const { return m_finished; }

    eng::Ref<BottomText> bottomText;
    std::shared_ptr<eng::TextAsset> dialogueCsv;
    std::map<std::string, std::shared_ptr<eng::Sprite>> headIconSprites;
    eng::Event<> OnStoryEnd;
    eng::Event<eng::Node*, std::string> OnPlayAnimationCallBack;
    std::vector<DD> _direction;
    std::map<std::string, eng::Ref<eng::Node>> _interactionGo;
    std::vector<eng::Ref<eng::Armature>> _armatures;
    eng::Ref<eng::Skeleton> mainSkAnimation;
    std::vector<eng::Ref<eng::Skeleton>> _skAnimations;
    std::vector<Line> _datas;
    std::map<std::string, eng::vec3> _armaturesScale;

protected:
    virtual void ReadData();
    virtual void SetupData();
    // The child tapped the line's object: the next line.
    virtual void OnInteraction(gameplay::SpriteTouch* touch);
    // Plays exactly one line.
    virtual eng::Routine StartDialogue();
    virtual void CheckRoleAnimation(const Line& line);
    virtual void OnStoryFinish();
    virtual void CallStoryEnd();

    // The tapping hand of the page's UI layer.
    void ShowHandClickTip(eng::vec3 position);
    void HideHandClickTip();

private:
    // Whether what a line reports still counts: it is the line playing, and the story goes on.
    bool Current(uint64_t line) const { return !m_finished && line == m_line; }
    // A character's animation for the line has ended.
    void EndStep(const Line& line, uint64_t serial, eng::Armature* armature, eng::Skeleton* skeleton);
    void LineVoiceEnded(const Line& line, uint64_t serial);
    void RegisterTapObject(const std::string& name);
    void WireTap(gameplay::SpriteTouch* touch);

    uint64_t m_line = 0;  // counts the lines asked for
    bool m_finished = false;
};

}  // namespace story

namespace eng {
template <>
struct EnumNames<story::LevelStoryBase::DD> {
    static constexpr std::pair<const char*, int> values[] = {{"NONE", -1}, {"LEFT", 0}, {"RIGHT", 1}};
};
}  // namespace eng
