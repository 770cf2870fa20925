#pragma once
// The state of one tool on a bar: whether the child may use it now, whether it is finished,
// and whether it is a tap tool that opens its step on a tap instead of being dragged. Beside
// the tool's drag it allows or refuses drags through the drag's validity check; on a plain
// button it listens to the press feedback. A refused touch shakes the tool; a finished tool
// shows its done mark; the tool to use now glows, where the scene gives it a glow. The game
// view counts Complete and sends "OnComplete".
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "gameplay/drag/ui_drag.h"

namespace gameplay {

class UIToolCompleteCheck : public eng::Component {
public:
    static void Describe(eng::Type<UIToolCompleteCheck>& type);

    bool touchEnable = true;
    bool touchEnableAnimation = true;
    bool clickTool = false;
    eng::Ref<eng::ui::Image> doneImage;
    eng::Ref<eng::Node> turnGlow;  // shown, pulsing, while the tool may be used and is not done
    eng::Event<> OnClickToolClick;
    eng::Ref<KGUIDrag> _drag;
    bool _isComplete = false;
    eng::vec3 _baseScale{0};
    float _clickDeltaTime = 0.2f;

    bool Complete() const { return _isComplete; }
    void SetTouchEnable(bool value);
    void OnComplete();
    void SetComplete() { OnComplete(); }
    bool DragValidCheck(eng::ui::PointerData* data);
    void ShakeAnimation();
    void OnClick();
    void TouchScale();
    void OnTouch();

    void OnFirstFrame() override;

private:
    void ShowTurn();
};

}  // namespace gameplay
