#pragma once
// The progress bar the tools of a scene share: each tool reports its progress under its own
// key, the bar shows one key at a time and fills towards the report in small steps, and a key
// whose bar is full is marked completed, after which the bar hides and empties. It hears only
// the event bus.
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace framework {

class ProgressIndicator : public eng::Component {
public:
    static inline const std::string EVENT_SHOW_PROGRESS = "event_show_progress_indicator";
    static inline const std::string EVENT_HIDE_PROGRESS = "event_hide_progress_indicator";
    static inline const std::string EVENT_SET_PROGRESS = "event_set_progress_indicator_progress";
    static inline const std::string EVENT_RESET_PROGRESS = "event_reset_progress_indicator_progress";
    static inline const std::string EVENT_CLEAR_PROGRESS = "event_clear_progress_indicator_progress";
    static inline const std::string EVENT_ANIMATION_PROGRESS = "event_animation_progress";
    static void Describe(eng::Type<ProgressIndicator>& type);

    eng::Ref<eng::ui::Image> background;  // the frame, scaled in and out
    eng::Ref<eng::ui::Image> progress;    // the fill: its fill part is the progress shown
    eng::Ref<eng::Node> mark;             // optional: rides along the fill's end
    eng::Ref<eng::ui::Text> text;         // optional: the percentage
    float m_tempAddPercent = 0;           // still to be added by the frame steps
    float m_speed = 0.03f;                // added each frame
    std::string m_currentProgressKey;     // empty: none shown
    std::map<std::string, float> progressDic;
    std::map<std::string, float> completedProgressDic;
    eng::vec2 markStartPos{0};
    float barWidth = 0;

    float GetProgress(const std::string& key) const;
    void showProgress(std::string key);
    void hideProgress();
    void setProgress(std::string key, float percent);
    void resetProgress(std::string key);
    void resetProgress();
    void clearProgressData(std::string key);
    void progressFromTo(float from, float to, float seconds);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void addProgressKey(const std::string& key);
    void removeProgressKey(std::string key);  // a copy: the current key is cleared on the way
    void swithProgress(const std::string& key, float percent);
    void Hide(std::function<void()> then);
    float Fill() const { return progress ? progress->fillPart : 0; }
    void SetFill(float f);
    void PlaceMark(float offset);
};

}  // namespace framework
