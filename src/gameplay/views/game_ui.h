#pragma once
// The UI layer of a chapter, on its canvas "Canvas": it finds its bars, buttons and hint hands
// by name, slides the first tool bar in when the opening story ends (ShowUI), swaps the first
// bar for an option bar and back, shows the dragging and tapping hands that chapters, stories
// and mini-games point at things, and pops the step and share buttons. When it wakes it also
// wires every tool below it to the chapter's view by method name and builds the option bars
// the page asks for (tool_wiring.cpp).
//
// Every blocker these moves put up comes down when the move ends, also when its tween is
// killed on the way, so the screen is never left locked.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "framework/pages/game_page_manager.h"
#include "framework/popups/base_popup.h"
#include "framework/utils/find_active.h"
#include "gameplay/drag/ui_drag.h"

namespace gameplay {

class BaseGameViewController;

class BaseGameUIController : public eng::Component, public framework::GameUILayer {
public:
    using Done = std::function<void()>;

    static void Describe(eng::Type<BaseGameUIController>& type);

    eng::Ref<eng::Node> btnHome, btnMoregame, btnShare, btnPrev, btnNext;
    eng::Ref<eng::Node> firstBar;         // "Left_Anchor/FirstBar"
    eng::Ref<eng::Node> secondBar;        // "Left_Anchor/SecondBar": the option bars' frame
    eng::Ref<eng::Node> m_SecondContent;  // below it, "ScrollBar/Viewport/Content"
    eng::Ref<eng::Node> handTip;          // "HandUITip": the dragging hand
    eng::Ref<eng::Node> handClickTip;     // "HandClickTip": the tapping hand
    eng::Ref<eng::Node> bottomFirstBar, bottomSecondBar, m_BottomSecondContent;
    eng::tween::Sequence m_HandTipQue;
    std::vector<eng::Ref<eng::ui::HorizontalOrVerticalLayoutGroup>> SecondIcons;  // the option bars
    std::vector<eng::Ref<KGUIDrag>> tools;
    float firstBarStayPosX = 90;
    float secondBarStayPosX = 80;
    float barHidePosX = -90;
    eng::Ref<eng::Node> secondIconParent;        // "Left_Anchor/SecondIcons": where option bars wait
    eng::Ref<eng::Node> secondIconParentBottom;  // "Bottom_Anchor/SecondIcons"

    // Bars
    virtual eng::Routine ShowUI(float delay);
    void ShowFirstBar(Done callBack = nullptr);
    void HideFirstBar();
    void ShowSecondBar(const std::string& barName);
    void ShowSecondBar(int index);
    void ShowSecondBar(eng::Node* bar);
    void ClearSecondBarContent();
    void HideSecondBar(bool showFirstBar);

    // Hands
    void ShowHandTip(eng::vec3 start, eng::vec3 end, float during);
    // The dragging hand's loop on any hand: fade in at start, glide to end, fade out, again.
    static eng::tween::Sequence LoopHand(eng::Node* hand, eng::vec3 start, eng::vec3 end, float during);
    // A hand shown at start, its tweens stopped, fully seen and in its held pose, in front of its
    // siblings; what fades it as one.
    static eng::ui::UiGroup* ReadyHand(eng::Node* hand, eng::vec3 start);
    void HideHandTip();
    void ShowDragToolHandTip(eng::vec3 toolPosition);
    void ShowCollisionTriggerToolHandTip(eng::Component* tool);
    void ShowHandClickTip(eng::vec3 position);
    void HideHandClickTip();

    // Buttons
    void ShowNextStepBtn(Done onClick);
    void ShowPrevStepBtn(Done onClick);
    void ShowShareBtn();
    void ShowPrevBtn();

    // The component of type T on the scene object of that name (an active one); when it must not
    // stay, the object is put away at scale 0.
    template <class T>
    T* SetupReference(const std::string& name, bool stayActive) {
        eng::Node* found = framework::FindActive(world(), name);
        if (!found) return nullptr;
        if (!stayActive) {
            found->SetLocalScale(eng::vec3(0));
            found->Activate(false);
        }
        if constexpr (std::is_same_v<T, eng::Node>)
            return found;
        else
            return found->Get<T>();
    }
    template <class T>
    T* ShowSecondPopup(const std::string& templateName, eng::Node* start) {
        return framework::BasePopUp::Show<T>(templateName, start);
    }
    // Off the screen on its side, at once; slid in; slid out (7.68 world units, the view's width).
    static void SetupTransform(eng::Component* component, bool forceRight);
    static eng::tween::Tween ShowTransform(eng::Component* component, Done callBack, bool sound);
    static eng::tween::Tween HideTransform(eng::Component* component, Done callBack, bool sound, bool forceLeft);

    // The tool wiring, again.
    void SetupAllTools() { SetUpAllDragTools(); }
    void SetUpAllDragTools();
    void SetupSecondIcons();

    void OnWake() override;

protected:
    eng::Routine SetupToolsAndSecondIcons();
    // The chapter's view as the page knows it, looked up at each message.
    static BaseGameViewController* View();
    // The last part of the wiring: the completions of the drawing and foam tools.
    void WireCompletions(KGUIDrag* tool, const std::string& base);

private:
    void PopStepButton(eng::Node* button, Done onClick, bool withParticle);
    void AddLayoutGroups(eng::Node* root);
};

}  // namespace gameplay
