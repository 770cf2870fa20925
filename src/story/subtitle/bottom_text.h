#pragma once
// The subtitle bar of a story scene: the line's words typed letter by letter into a bubble,
// the speaker's head sliding in from the line's side, and a next button that pops in when the
// child may go on. The voiced-line service hands it each subtitle, by a direct call with the
// side or by the event "EVENT_SHOW_TIMELINE_TEXT"; the stories show and hide its next button,
// set the head's picture and listen to OnNextClick. One bar serves every story of a scene.
//
// A subtitle of more than 130 characters is typed in two pages, the second after the first,
// in the same time per character; what lies beyond the 260th is not shown.
#include <string>

#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/audio/subtitle_bar.h"
#include "framework/widgets/ui_touch_scale.h"

namespace story {

class BottomText final : public framework::SubtitleBar {
public:
    // MOVE: the whole bar slides between anchored y -250 and 50; SCALE: content grows and shrinks.
    enum class AppearAniamtion { MOVE = 0, SCALE = 1 };

    static void Describe(eng::Type<BottomText>& type);

    static inline const std::string EVENT_SKIP_TEXT = "EVENT_SKIP_TEXT";
    static inline const std::string EVENT_SHOW_TIMELINE_TEXT = "EVENT_SHOW_TIMELINE_TEXT";
    static inline const std::string EVENT_HIDE_TIMELINE_TEXT = "EVENT_HIDE_TIMELINE_TEXT";
    static inline const std::string EVENT_HIDE_TIMELINE_TEXT_DELAY = "EVENT_HIDE_TIMELINE_TEXT_DELAY";
    static constexpr int kPageLength = 130;

    // Sets the side, drops a second page still waiting, and shows the text.
    void ShowText(const std::string& text, float animationTime, bool right) override;
    // On the side of the last line; also what "EVENT_SHOW_TIMELINE_TEXT" shows. A second page
    // left waiting by a subtitle that was hidden during its first page is dropped first.
    void ShowText(const std::string& text, float time);
    void HideText();
    void HideTextDelay(float delay);
    void ShowNext();
    void HideNext();

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

    eng::Ref<eng::ui::Text> bottomText;
    eng::Ref<eng::ui::Image> bgImage;
    eng::Ref<framework::UITouchScale> btnNext;  // may be unset
    eng::Ref<eng::ui::Image> headIcon;          // may be unset
    eng::Ref<eng::Node> content;
    eng::Ref<eng::ui::Image> _btnNextImage;
    eng::Ref<eng::Node> _curRectTransform;
    bool autoShowNext = false;
    eng::Event<> OnNextClick;
    AppearAniamtion appearAnimation = AppearAniamtion::MOVE;
    bool _defaultDirection = true;  // true: right
    std::string _cacheText;

private:
    // One page, and the second after it; the pages' own form, which keeps the rest it cached.
    void ShowPage(const std::string& text, float time);
    void PageEnd(float time, float pageTime);
    void NextClick();
    void SetNextClickable(bool clickable);
    void OnShowTimelineText(std::string text, float time);
    void OnHideTimelineTextDelay(float delay);
};

}  // namespace story

namespace eng {
template <>
struct EnumNames<story::BottomText::AppearAniamtion> {
    static constexpr std::pair<const char*, int> values[] = {{"MOVE", 0}, {"SCALE", 1}};
};
}  // namespace eng
