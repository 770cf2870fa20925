#pragma once
// The small parts around scroll views: the option bar's close button with its pop, an arrow
// button that nudges a scroll view along, and an empty marker some templates carry.
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/scroll_rect.h"

namespace framework {

class SecondScrollView : public eng::Component {
public:
    static void Describe(eng::Type<SecondScrollView>& type);

    eng::Ref<eng::Node> content;   // the option icons
    eng::Ref<eng::Node> closeBtn;  // shown and popped once an icon is chosen

    void CloseBtnAnimation();
    void OnFirstFrame() override;

private:
    void OnCloseClick();
};

class ScrollButtonController : public eng::Component {
public:
    enum class Direction { LeftBtn, RightBtn, TopBtn, DownBtn };
    static void Describe(eng::Type<ScrollButtonController>& type);

    eng::Ref<eng::ui::ScrollRectangle> scrollRect;
    Direction direction = Direction::LeftBtn;

    void OnFirstFrame() override;
    void OnClick();
};

class ScrollEnhance : public eng::Component {
public:
    static void Describe(eng::Type<ScrollEnhance>&) {}
};

}  // namespace framework

namespace eng {
template <>
struct EnumNames<framework::ScrollButtonController::Direction> {
    static constexpr std::pair<const char*, int> values[] = {
        {"LeftBtn", 0}, {"RightBtn", 1}, {"TopBtn", 2}, {"DownBtn", 3}};
};
}  // namespace eng
