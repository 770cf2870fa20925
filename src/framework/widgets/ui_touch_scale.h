#pragma once
// Press feedback of buttons and icons: a squash (or a pulse) of the element, the click sound,
// and three events the other parts and the templates hang their work on. It stays silent while
// it, or the button or toggle on its target, is disabled or not interactable, so locking one of
// them locks the feedback too.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/pointer.h"
#include "engine/ui/selectable.h"

namespace framework {

class UITouchScale final : public eng::Component,
                           public eng::ui::PressHandler,
                           public eng::ui::TapHandler,
                           public eng::ui::ReleaseHandler {
public:
    static void Describe(eng::Type<UITouchScale>& type);

    eng::Ref<eng::Node> target;  // what squashes and whose control gates it; none: this node
    float changeScale = 0.14f;
    float during = 0.5f;  // the time base of the squash
    bool animable = true;
    bool onlyScale = false;  // a uniform pulse instead of the squash
    // The rest scale it starts from and returns to; the element's own scale is not read.
    eng::vec3 baseScale{1};
    eng::Ref<eng::ui::Button> m_btn;
    eng::Ref<eng::ui::Toggle> m_Toggle;
    eng::Event<> onTouchDown, onTouchUp, onTouchClick;
    std::string clickSound = "UI/button_common";
    bool downPlaySound = false;  // the sound on the press instead of the click

    bool CheckEnable() const;
    void Anim();

    void OnFirstFrame() override;
    void OnPress(eng::ui::PointerData& data) override;
    void OnTap(eng::ui::PointerData& data) override;
    void OnRelease(eng::ui::PointerData& data) override;

private:
    void PlayClick() const;
};

}  // namespace framework
