#pragma once
// The kit every mini-game is built on. A mini-game is a popup a chapter opens from one of its
// tools: a few steps of drags, taps and choices on a stage of its own, led by a moving hand,
// voices, particles and rig animations. It ends by closing itself and handing back to its
// chapter. Each mini-game derives from MakePopup and holds only its own steps, each a routine
// that reads from top to bottom (minigames/kit/kit.h gives the names they use):
//
//   Routine MakeMedicinePopup::FirstStep() {             // once the popup stands at full size
//       co_await BringIn(Tool("MedicineBowlTool"), "Vo/6-1", Hand::Sprite);
//   }
//   void MakeMedicinePopup::OnToolMedicineBowlHover(CollisionTriggerTool* tool) {
//       StartRoutine(Feed(tool));                         // a handler starts its step
//   }
//   Routine MakeMedicinePopup::Feed(Ref<CollisionTriggerTool> bowl) {
//       co_await Snap(bowl.get(), mouth->position(), 0.5f);
//       co_await PlayToEnd(rig, "2work");
//       ...
//       Finish(1.1f, [] { Chapter1()->EndOfTool1(); });
//   }
//
// The steps' routines belong to the popup and end with it, whatever they wait for. Finish is
// the timed ending: input blocked at once for 1.1 s, the popup closing after 1 s and gone about
// 2.45 s after the last step, the hand-back at its own delay while it shrinks. A popup the child
// closed first never finishes, and one that finished hands back exactly once. Blockers and
// looping sounds started through the kit go with the popup, however it ends.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/popups/base_popup.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/views/squash_shake.h"
#include "story/chapters/icon_table.h"

namespace eng {
class Armature;
class RigSlot;
}  // namespace eng

namespace minigames {

class MakePopup : public framework::BasePopUp {
public:
    static void Describe(eng::Type<MakePopup>& type);

    // Set in the template.
    eng::Ref<eng::Node> handTip;                // the dragging hand (a picture among its children)
    eng::Ref<eng::Node> handClickTip;           // the tapping hand; may be absent
    std::vector<eng::Ref<eng::Particles>> par;  // the popup's particles, by index
    // A hand in the world, in the mini-games whose stage needs one beside the dragging hand. They
    // name it themselves: spriteHandTip in the medicine game, spriteTip in the acupuncture.
    eng::Ref<eng::Node> spriteHandTip;
    // The icon bar, in the popups that have one: the bar, its pages, the page shown, the icon
    // filled last and the bar's buttons. The acupuncture, which has no bar, counts the points of
    // its line in curNum.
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
    // The pulsing tap hint on the hand in the world; the drag hint's loop is left alone.
    void ShowHandClickSpriteTip(eng::vec3 position);
    void HideHandClickSpriteTip();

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
    // One target's marker shown (scale 1) or hidden (scale 0), when it has one.
    static void MarkTarget(eng::Node* target, bool shown);

    // The icon bar: the current page slides in, its fifteen toggles switched off.
    virtual void ShowBar();
    virtual void HideBar();
    // The chapter's icons into the bar's pages: each range of fifteen icons of the chapter's
    // table fills the toggles (the first child) of one page, 88 x 88; a scale given replaces the
    // template's. A chapter that is not running has no table: nothing changes then.
    struct IconRange {
        int first = 0;  // the first icon of the chapter's table on this page
        int page = 0;   // which of `content`
        std::optional<float> scale;
    };
    void SecondBarIconsLoad(const story::IconTable* sprites, const std::vector<IconRange>& ranges);
    // The choice an icon stands for: the number after the first five letters of its name
    // ("Icon_12" is 12), 0 when there is none.
    static int ChoiceNumber(const eng::Node* icon);
    // A chosen display of a slot shown, its picture growing from almost nothing to its own size
    // in 0.2 s; a grow still running on it ends first, so quick picks never leave it small.
    static eng::tween::Tween PopDisplay(eng::RigSlot* slot, int index);

    // What the steps share. A tool comes in the kit's common way: shown at scale 1, it slides
    // to local x 0 in 0.5 s; when it arrives its input goes on, its voice plays and the hand
    // runs from it to its first target. A tool grabbed on its way in (one whose drag is on from
    // the start) never arrives, and none of that happens.
    enum class Hand { None, Drag, Sprite };
    eng::Routine BringIn(eng::Ref<eng::Node> tool, std::string voice = {}, Hand hand = Hand::Drag);
    // The drag hint from a tool to its target `index`, aimed at the target's marker where it
    // has one: a 0.5 s move in each pass.
    void HintDrag(eng::Node* tool, int index = 0, Hand hand = Hand::Drag);
    // A tool on its target: its drag goes off at once and it moves to `at` (world) in seconds.
    static eng::tween::Tween Snap(gameplay::CollisionTriggerTool* tool, eng::vec3 at, float seconds);
    // Plays an animation; what a step awaits is done when the animation ends by itself (one
    // replaced or stopped first never is, as a callback of the play would never run).
    static eng::CompletionPtr PlayToEnd(eng::Armature* rig, const std::string& name);

    // Small things every step does: a tool's drag switched on (its whole input), a sound or
    // voice at volume 1, a particle system by index (none when the template has no such).
    static void EnableDrag(eng::Node* tool, bool on = true);
    static void Say(const std::string& path, float delay = 0, float volume = 1);
    eng::Particles* Par(int index) const;
    // The first rig at or below a node, or none; a button switched on or off, where there is one.
    static eng::Armature* RigOf(eng::Node* node);
    static void SetButton(eng::Node* node, bool on);
    // A rig slot's colour, to `end` in seconds.
    static eng::tween::Tween SlotColour(eng::RigSlot* slot, eng::Color end, float seconds);
    // A tool's target by index, or none when it has no such (or it was destroyed).
    static eng::Node* Target(gameplay::CollisionTriggerTool* tool, int index);
    // A part of the template the steps cannot do without, by its path below root (root itself
    // for an empty path), or a component of it. A missing one is a fault of the template: it is
    // logged and ends the step that asked.
    static eng::Node* Need(eng::Node* root, std::string_view path = {});
    template <class T>
    static T* Need(eng::Node* root, std::string_view path = {}) {
        eng::Node* node = Need(root, path);
        if (T* found = node->Get<T>()) return found;
        Missing(node, typeid(T));
    }

    // The same for a part found by name anywhere below root.
    static eng::Node* NeedDeep(eng::Node* root, std::string_view name);
    // A rig's slot, or a display of it (its picture's node), that the steps cannot do without:
    // a missing one is a fault of the template, as with Need.
    static eng::RigSlot* NeedSlot(eng::Armature* rig, std::string_view slot);
    static eng::Node* NeedDisplay(eng::Armature* rig, std::string_view slot, int index);

    // Blockers and looping sounds that go with the popup.
    void ShowBlocker();
    void RemoveBlocker(float delay = 0);
    void StartLoop(const std::string& path, float volume = 1);
    void StopLoop(const std::string& path);

    void OnShow() override;
    // The kit's closing hook raises nothing: the chapter hears of a mini-game only by its
    // hand-back. A mini-game that must point the chapter back at its tool overrides it.
    void OnClose() override {}
    void OnDestroyed() override;

protected:
    // The mini-game's first step, started once the popup stands at full size.
    virtual eng::Routine FirstStep() { co_return; }

private:
    [[noreturn]] static void Missing(const eng::Node* node, const std::type_info& component);
    void StopHandLoop();
    void HandBack();
    bool finishing_ = false;
    bool handedBack_ = false;
    std::function<void()> handBack_;
    int blockers_ = 0;
    std::vector<std::string> loops_;
};

}  // namespace minigames
