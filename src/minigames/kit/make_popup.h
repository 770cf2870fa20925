#pragma once
// The kit every mini-game is built on. A mini-game is a popup a chapter opens from one of its
// tools: a few steps of drags, taps and choices on a stage of its own, led by a moving hand,
// voices, particles and rig animations. It ends by closing itself and handing back to its
// chapter. Each mini-game derives from MakePopup and holds only its own steps:
//
//   class MakeMedicinePopup final : public MakePopup {
//       void FirstStep() override { ... }              // runs once the popup stands at full size
//       void OnToolCapsuleHover(CollisionTriggerTool* tool) {
//           ...
//           if (--virusesCount == 0) Finish(1.1f, [] { Chapter1()->EndOfTool1(); });
//       }
//   };
//
// Finish is the timed ending: input blocked at once for 1.1 s, the popup closing after 1 s and
// gone about 2.45 s after the last step, the hand-back at its own delay while it shrinks. A popup
// the child closed first never finishes, and one that finished hands back exactly once.
// Blockers and looping sounds started through the kit go with the popup, however it ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/tween/sequence.h"
#include "framework/popups/base_popup.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/views/squash_shake.h"

namespace minigames {

class MakePopup : public framework::BasePopUp {
public:
    static void Describe(eng::Type<MakePopup>& type);

    // Set in the template.
    eng::Ref<eng::Node> handTip;                // the dragging hand (a picture among its children)
    eng::Ref<eng::Node> handClickTip;           // the tapping hand; may be absent
    std::vector<eng::Ref<eng::Particles>> par;  // the popup's particles, by index
    eng::Ref<eng::Node> spriteHandTip;          // a hand drawn in the world, where the stage needs one
    // The icon bar, in the popups that have one: the bar, its pages, the page shown, the icon
    // filled last and the bar's buttons.
    eng::Ref<eng::Node> bar;
    std::vector<eng::Ref<eng::Node>> content;
    int curNum = 0;
    eng::Ref<eng::Node> rt, finishBtn, closeBtn;

    bool isFinish = false;  // set when the finished popup starts closing
    eng::tween::Sequence m_HandTipQue;
    gameplay::SquashShaker shaker{this};

    // Hints. Starting one hand's loop stops the other's, which stays as the loop left it.
    void ShowHandTip(eng::vec3 start, eng::vec3 end, float during);
    void HideHandTip();
    void ShowHandClickTip(eng::vec3 position);
    void HideHandClickTip();
    void ShowSpriteHandTip(eng::vec3 start, eng::vec3 end, float during);
    void HideSpriteHandTip();

    void Shake(eng::Node* target, std::function<void()> callBack, float changeScale, float during);
    // A routine to start on the popup: waits, then runs the callback when there is one.
    eng::Routine DelayCallBack(float delay, std::function<void()> callBack);
    // The finishing routine: a blocker for 1.1 s, then after 1 s isFinish and Close.
    eng::Routine DelayFinish();
    // The last step: DelayFinish, and handBack after delay seconds, once. Nothing while the
    // popup is already closing, or when it finished before. A popup that goes before its delay
    // (the child closed it meanwhile) hands back as it goes.
    void Finish(float delay, std::function<void()> handBack);

    // The target markers: the child "UIArrow" of every live target of the tool.
    virtual void ShowArrow(gameplay::CollisionTriggerTool* tool);
    virtual void HideArrow(gameplay::CollisionTriggerTool* tool);

    // The icon bar: the current page slides in, its fifteen toggles switched off.
    virtual void ShowBar();
    virtual void HideBar();
    // The chapter's icons into the bar's pages: each range of fifteen icons fills one page.
    struct IconRange {
        int first = 0;  // the first icon of the chapter's table on this page
        int page = 0;   // which of `content`
        float scale = 1;
    };
    void SecondBarIconsLoad(const std::vector<std::shared_ptr<eng::Sprite>>& sprites,
                            const std::vector<IconRange>& ranges);
    // The choice an icon stands for: the number after the first five letters of its name
    // ("Icon_12" is 12), 0 when there is none.
    static int ChoiceNumber(const eng::Node* icon);

    // Small things every step does: a tool's drag switched on (its whole input), a sound or
    // voice at volume 1, a particle system by index (none when the template has no such).
    static void EnableDrag(eng::Node* tool, bool on = true);
    static void Say(const std::string& path, float delay = 0);
    eng::Particles* Par(int index) const;

    // Blockers and looping sounds that go with the popup.
    void ShowBlocker();
    void RemoveBlocker(float delay = 0);
    void StartLoop(const std::string& path);
    void StopLoop(const std::string& path);

    void OnShow() override;
    // The kit's closing hook raises nothing: the chapter hears of a mini-game only by its
    // hand-back. A mini-game that must point the chapter back at its tool overrides it.
    void OnClose() override {}
    void OnDestroyed() override;

protected:
    // The mini-game's first step, once the popup stands at full size.
    virtual void FirstStep() {}

private:
    void StopHandLoop();
    void HandBack();
    bool finishing_ = false;
    bool handedBack_ = false;
    std::function<void()> handBack_;
    int blockers_ = 0;
    std::vector<std::string> loops_;
};

}  // namespace minigames
