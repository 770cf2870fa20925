/*
 * On waking, the layer looks up its buttons, bars and hands by fixed names, so the scene's object
 * names are part of the contract. Icon bars are parked below secondIconParent; ShowSecondBar moves
 * one into the scroll content and swaps the first bar for the frame, and HideSecondBar swaps them
 * back and tells the view which bar was confirmed. A block layer covers these swaps. The rest
 * shows hint hands, pops up step buttons and slides panels in and out.
 */
#include "gameplay/views/game_ui.h"

#include "engine/particles/particle_system.h"
#include "engine/rig/armature.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/effects/hand_hint.h"
#include "framework/views/block_layer.h"
#include "framework/widgets/ui_touch_scale.h"
#include "gameplay/tools/collision_trigger_tool.h"
#include "gameplay/views/game_view.h"

namespace gameplay {

using eng::Node;
using eng::vec2;
using eng::vec3;
using framework::AudioManager;
using framework::BlockLayer;
namespace tween = eng::tween;

namespace {

void Play(const char* path, float delay = 0) { AudioManager::Instance()->PlaySoundEffect(path, 1, delay); }

// The blocker of a move comes down when the move ends, completed or killed.
void RemoveBlockerAtEnd(tween::Tween& move) {
    move.Ended([] { BlockLayer::Remove(0); });
}

}  // namespace

void BaseGameUIController::Describe(eng::Type<BaseGameUIController>& type) {
    type.Field("firstBarStayPosX", &BaseGameUIController::firstBarStayPosX)
        .Field("secondBarStayPosX", &BaseGameUIController::secondBarStayPosX)
        .Field("barHidePosX", &BaseGameUIController::barHidePosX)
        .Handler("HideFirstBar", &BaseGameUIController::HideFirstBar)
        .Handler("HideHandTip", &BaseGameUIController::HideHandTip)
        .Handler("HideHandClickTip", &BaseGameUIController::HideHandClickTip)
        .Handler("ShowHandClickTip", &BaseGameUIController::ShowHandClickTip)
        .Handler("HideSecondBar", &BaseGameUIController::HideSecondBar)
        .Handler("ShowSecondBar",
                 static_cast<void (BaseGameUIController::*)(const std::string&)>(&BaseGameUIController::ShowSecondBar))
        .Handler("ShowShareBtn", &BaseGameUIController::ShowShareBtn)
        .Handler("ShowPrevBtn", &BaseGameUIController::ShowPrevBtn)
        .Handler("SetupAllTools", &BaseGameUIController::SetupAllTools);
}

// The bars that are active by their own flags: the layer wakes before the objects below it are
// marked active.
void BaseGameUIController::AddLayoutGroups(Node* root) {
    // An inactive object leaves out everything below it too.
    if (!root || !root->activeItself()) return;
    // The order found here is the index that ShowSecondBar(int) takes, and the left side is added
    // before the bottom: with three bars on the left, the first bottom bar has index 3.
    for (auto* group : root->GetAll<eng::ui::HorizontalOrVerticalLayoutGroup>()) SecondIcons.emplace_back(group);
    for (auto& child : root->children()) AddLayoutGroups(child.get());
}

void BaseGameUIController::OnWake() {
    btnPrev = SetupReference<Node>("PrevBtn", false);
    btnShare = SetupReference<Node>("ShareBtn", true);
    btnNext = SetupReference<Node>("NextBtn", false);
    btnMoregame = SetupReference<Node>("MoreBtnInGame", true);
    btnHome = SetupReference<Node>("HomeBtn", true);

    handTip = node()->Find("HandUITip");
    handClickTip = node()->Find("HandClickTip");
    firstBar = node()->Find("Left_Anchor/FirstBar");
    secondBar = node()->Find("Left_Anchor/SecondBar");
    // Stays null without a second bar; ClearSecondBarContent and HideSecondBar then do nothing.
    if (secondBar) m_SecondContent = secondBar->Find("ScrollBar/Viewport/Content");
    secondIconParent = node()->Find("Left_Anchor/SecondIcons");
    AddLayoutGroups(secondIconParent.get());

    bottomFirstBar = node()->Find("Bottom_Anchor/FirstBar");
    bottomSecondBar = node()->Find("Bottom_Anchor/SecondBar");
    if (bottomSecondBar) m_BottomSecondContent = bottomSecondBar->Find("ScrollBar/Viewport/Content");
    secondIconParentBottom = node()->Find("Bottom_Anchor/SecondIcons");
    AddLayoutGroups(secondIconParentBottom.get());

    tools.clear();
    for (auto* drag : node()->FindAllBelow<KGUIDrag>(true)) tools.emplace_back(drag);
    StartRoutine(SetupToolsAndSecondIcons());
}

// The delay is the derived layers' to use.
eng::Routine BaseGameUIController::ShowUI(float) {
    eng::Ref<Node> bar = firstBar;
    // Without a first bar the whole entrance is skipped, including the home and more buttons.
    if (!bar) co_return;
    auto blocked = BlockLayer::Hold("BlockLayer2");
    bar->Activate(true);
    // Laid out first, so that the tools start from their own places, less the slide.
    eng::ui::LayoutSystem::Rebuild(bar.get());
    // Child 0 is left in place; children 1 to 6 are moved back by 200. The second loop must cover
    // the same children, since it adds the 200 again: x 50 goes to -150 here and returns to 50
    // there.
    for (int i = 1; i <= 6 && i < bar->childCount(); ++i) {
        Node* child = bar->child(i);
        child->SetAnchorOffset(child->anchorOffset() - vec2(200, 0));
    }
    co_await eng::Wait(0.4f);
    Play("UI/RopeSwing");
    auto slideIn = tween::AnchorPosX(bar.get(), 85, 0.4f).Eased(tween::Ease::OutBack);
    // The tools wait until the bar has arrived.
    co_await slideIn;
    co_await eng::Wait(0.05f);
    for (int i = 1; i < bar->childCount() && i < 7; ++i) {
        Node* child = bar->child(i);
        tween::AnchorPosX(child, child->anchorOffset().x + 200, 0.25f).Eased(tween::Ease::OutBack);
        Play("UI/button_common");
        // Starts the tools one after another; six of them take 0.6 s.
        co_await eng::Wait(0.1f);
    }
    // Touches are let through 0.1 s after the last tool started, while it still has 0.15 s to
    // move.
    blocked.Release();
    co_await eng::Wait(0.25f);
    Play("UI/RopeSwing");
    if (btnHome) tween::AnchorPosY(btnHome.get(), -60, 0.2f).Eased(tween::Ease::OutBack).After(0.1f);
    if (btnMoregame) tween::AnchorPosY(btnMoregame.get(), -60, 0.2f).Eased(tween::Ease::OutBack).After(0.2f);
    // Delayed like the more button's move, so that each button has its own sound.
    Play("UI/RopeSwing", 0.2f);
}

void BaseGameUIController::ShowFirstBar(Done callBack) {
    Node* bar = firstBar.get();
    bar->Activate(true);
    // A hide still under way would switch the bar off at its end.
    tween::StopAll(bar);
    Play("UI/RopeSwing");
    tween::AnchorPosX(bar, firstBarStayPosX, 0.4f).Eased(tween::Ease::OutBack).Done([callBack] {
        if (callBack) callBack();
    });
}

void BaseGameUIController::HideFirstBar() {
    Node* bar = firstBar.get();
    tween::StopAll(bar);
    Play("UI/RopeSwing");
    eng::Ref<Node> ref(bar);
    tween::AnchorPosX(bar, barHidePosX, 0.4f).Eased(tween::Ease::InBack).Done([ref] {
        if (ref) ref->Activate(false);
    });
}

// The name has to match exactly. If two bars share it, the later one stays, because each showing
// clears the content first.
void BaseGameUIController::ShowSecondBar(const std::string& barName) {
    auto bars = SecondIcons;  // showing one moves it, so walk a copy
    for (auto& group : bars)
        if (group && group->name() == barName) ShowSecondBar(group->node());
}

void BaseGameUIController::ShowSecondBar(int index) {
    // An index outside the list, or a bar that is gone, is ignored.
    if (index < 0 || index >= static_cast<int>(SecondIcons.size()) || !SecondIcons[index]) return;
    ShowSecondBar(SecondIcons[index]->node());
}

// The steps are timed by delays from the call: the first bar leaves from 0.4 to 0.8 s, the frame
// comes in from 1 to 1.4 s, and the icons slide into it from 1.4 to 2.15 s. The blocker comes down
// with the frame's arrival at 1.4 s, so the icons can be touched while they still slide. A change
// to one delay has to be carried through to the others.
void BaseGameUIController::ShowSecondBar(Node* bar) {
    if (!bar) return;
    BlockLayer::Show("BlockLayer2");
    // Leaves the new bar as the content's one child, which HideSecondBar relies on when it takes
    // the name from child 0.
    ClearSecondBarContent();

    Node* first = firstBar.get();
    tween::StopAll(first);
    Play("UI/tray_out", 0.4f);
    eng::Ref<Node> firstRef(first);
    tween::AnchorPosX(first, barHidePosX, 0.4f).After(0.4f).Eased(tween::Ease::InBack).Done([firstRef] {
        if (firstRef) firstRef->Activate(false);
    });

    secondBar->Activate(true);
    bar->Activate(true);
    Node* content = m_SecondContent.get();
    bar->SetParent(content, false);
    bar->SetLocalScale(vec3(1));
    // The content takes the bar's height, so that the scrolling covers just this bar. A bar 400
    // high starts at y 200 and slides to 0 below.
    float height = bar->rectSize().y;
    bar->SetAnchorOffset({0, height * 0.5f});
    content->SetSizeOffset({content->sizeOffset().x, height});
    content->SetAnchorOffset({0, 0});

    tween::StopAll(secondBar.get());
    Play("UI/RopeSwing", 1);
    auto frameIn = tween::AnchorPosX(secondBar.get(), secondBarStayPosX, 0.4f).After(1);
    RemoveBlockerAtEnd(frameIn);

    tween::StopAll(bar);
    tween::AnchorPosY(bar, 0, 0.75f).After(1.4f).Eased(tween::Ease::InOutSine);
}

void BaseGameUIController::ClearSecondBarContent() {
    if (!m_SecondContent) return;
    std::vector<eng::Ref<Node>> shown;
    // SetParent changes the list of children, so they are gathered before any is moved.
    for (auto& child : m_SecondContent->children()) shown.emplace_back(child.get());
    for (auto& bar : shown) {
        if (!bar) continue;
        bar->SetParent(secondIconParent.get(), false);
        // Parked far out and switched off; ShowSecondBar sets parent, scale and position anew when
        // the bar is wanted again.
        bar->SetAnchorOffset({2000, 2000});
        bar->Activate(false);
    }
}

void BaseGameUIController::HideSecondBar(bool showFirstBar) {
    // Tells whether the content holds a bar, not whether the frame is in view: a hidden bar stays
    // in the content until the next ShowSecondBar. With no bar there is no blocker and no message.
    if (!m_SecondContent || m_SecondContent->childCount() == 0) return;
    BlockLayer::Show("BlockLayer2");
    Node* frame = secondBar.get();
    tween::StopAll(frame);
    Play("UI/tray_out", 0.4f);
    eng::Ref<Node> frameRef(frame);
    eng::Ref<Node> contentRef = m_SecondContent;
    // The icons are unticked after the frame has left, so the child does not see the choice
    // vanish.
    tween::AnchorPosX(frame, barHidePosX, 0.4f).After(0.4f).Done([frameRef, contentRef] {
        if (contentRef) {
            for (auto& bar : contentRef->children()) {
                auto* group = bar->Get<eng::ui::ToggleGroup>();
                // A group that forbids unticking would keep its last toggle ticked, so it is
                // allowed for the moment. Afterwards the group forbids it, whatever was set
                // before.
                if (group) group->canUntick = true;
                for (auto& icon : bar->children())
                    if (auto* toggle = icon->Get<eng::ui::Toggle>()) toggle->SetTicked(false);
                if (group) group->canUntick = false;
            }
        }
        if (!frameRef) return;
        frameRef->Activate(false);
        if (Node* close = frameRef->Find("CloseBtn")) close->Activate(false);
    });

    if (showFirstBar) {
        Node* first = firstBar.get();
        first->Activate(true);
        tween::StopAll(first);
        Play("UI/RopeSwing", 0.9f);
        // The frame is out at 0.8 s; the first bar follows at 0.9 s and arrives at 1.3 s, when the
        // blocker comes down.
        auto firstIn = tween::AnchorPosX(first, firstBarStayPosX, 0.4f).After(0.9f);
        RemoveBlockerAtEnd(firstIn);
    } else {
        // No bar comes in whose arrival could take the blocker down, so it goes at once, while the
        // frame is still leaving.
        BlockLayer::Remove(0);
    }

    const std::string& shownName = m_SecondContent->child(0)->name();
    // Cuts the last five characters off the bar's name: a bar named "ColorIcons" sends
    // "OnColorConfirmed". A name of five characters or fewer gives "OnConfirmed".
    std::string bar = shownName.size() > 5 ? shownName.substr(0, shownName.size() - 5) : std::string();
    // Sent at once, before the frame moves, so the view can still read which icon is ticked.
    if (BaseGameViewController* view = View())
        view->node()->Message("On" + bar + "Confirmed", {}, eng::Receiver::Optional);
}

void BaseGameUIController::ShowHandTip(vec3 start, vec3 end, float during) {
    // The old loop repeats without end and would pull the hand against the new one.
    m_HandTipQue.Stop();
    m_HandTipQue = LoopHand(handTip.get(), start, end, during);
}

// Brings the hand back to a known state, whatever moment the last loop was stopped at: visible,
// white, in its holding pose and at the start.
eng::ui::UiGroup* BaseGameUIController::ReadyHand(Node* hand, vec3 start) {
    tween::StopAll(hand);
    hand->Activate(true);
    // The hand fades as one, whether it is a picture or a rig; it takes no touches.
    auto* look = hand->Get<eng::ui::UiGroup>();
    if (!look) {
        look = hand->Add<eng::ui::UiGroup>();
        look->blocksTouches = false;
    }
    // A loop stopped during its fade leaves the hand partly or wholly transparent.
    look->alpha = 1;
    if (auto* picture = hand->child(0) ? hand->child(0)->Get<eng::ui::Graphic>() : nullptr)
        picture->color = eng::Color::White();
    if (auto* rig = hand->FindBelow<eng::Armature>()) rig->Play("hold");
    hand->SetPosition(start);
    hand->SetAsLastSibling();
    return look;
}

// One round is a rest of 0.2 s at the start, since the hand is opaque already, then the move, a
// fade of 0.2 s and 0.2 s unseen. With a move of 0.7 s a round takes 1.3 s. It goes on until it is
// stopped, as HideHandTip does.
eng::tween::Sequence BaseGameUIController::LoopHand(Node* hand, vec3 start, vec3 end, float during) {
    auto* look = ReadyHand(hand, start);
    auto loop = tween::Sequence::Make(hand);
    loop.Add(tween::Fade(look, 1, 0.2f))
        .Add(tween::Move(hand, end, during).Eased(tween::Ease::OutSine))
        .Add(tween::Fade(look, 0, 0.2f))
        .AddWait(0.2f)
        .Repeat(-1, tween::RepeatMode::FromStart);
    return loop;
}

void BaseGameUIController::HideHandTip() { framework::StopHand(m_HandTipQue, handTip.get()); }

void BaseGameUIController::ShowDragToolHandTip(vec3 toolPosition) {
    // Hints at dragging in general: two units to the right, whatever the tool's real goal is.
    ShowHandTip(toolPosition, toolPosition + vec3(2, 0, 0), 0.7f);
}

void BaseGameUIController::ShowCollisionTriggerToolHandTip(eng::Component* tool) {
    if (!tool) return;
    auto* collision = tool->node()->Get<CollisionTriggerTool>();
    // The hint leads to the first collider; a tool without one gets no hint.
    if (!collision || collision->colliders.empty() || !collision->colliders.front()) return;
    ShowHandTip(tool->node()->position(), collision->colliders.front()->node()->position(), 3);
}

void BaseGameUIController::ShowHandClickTip(vec3 position) { framework::ShowTapHand(handClickTip.get(), position); }

void BaseGameUIController::HideHandClickTip() {
    if (handClickTip) handClickTip->Activate(false);
}

// Grows the button to scale 1 and gives it a single click action. The button has to be inactive
// and at scale 0 before, as the click leaves it, or there is nothing to see growing.
void BaseGameUIController::PopStepButton(Node* button, Done onClick, bool withParticle) {
    eng::Ref<eng::Particles> sparkle = withParticle ? button->FindBelow<eng::Particles>(true) : nullptr;
    if (withParticle)
        if (auto* page = framework::GamePageManager::gamePageInstance.get())
            page->PlayQuanpingsmallParticleAt(button->position(), false);
    button->Activate(true);
    eng::Ref<framework::UITouchScale> press(button->Get<framework::UITouchScale>());
    // Presses count from the moment the button has its full size.
    if (press) press->SetEnabled(false);
    tween::Scale(button, 1, 0.5f).Eased(tween::Ease::OutBack).Done([press, sparkle] {
        if (press) press->SetEnabled(true);
        if (sparkle) sparkle->Play();
    });
    if (!press) return;
    // The button is used again for later steps; without this an earlier step's action would run
    // along with the new one.
    press->onTouchClick.RemoveAllListeners();
    eng::Ref<Node> ref(button);
    press->onTouchClick.Add(this, [press, ref, sparkle, onClick] {
        // Disabled first, so that a second tap cannot run the action again.
        if (press) press->SetEnabled(false);
        if (ref) {
            // ShowNextStepBtn and ShowPrevStepBtn ignore a button that is still active, so it has
            // to be off before it can be offered again.
            ref->Activate(false);
            ref->SetLocalScale(vec3(0));
        }
        if (onClick) onClick();
        if (press) press->onTouchClick.RemoveAllListeners();
        if (sparkle) sparkle->Stop();
    });
}

void BaseGameUIController::ShowNextStepBtn(Done onClick) {
    // While the button is showing, a new call is ignored together with its onClick; the first
    // action stays in force.
    if (!btnNext || btnNext->activeItself()) return;
    PopStepButton(btnNext.get(), std::move(onClick), true);
}

void BaseGameUIController::ShowPrevStepBtn(Done onClick) {
    if (!btnPrev || btnPrev->activeItself()) return;
    PopStepButton(btnPrev.get(), std::move(onClick), false);
}

void BaseGameUIController::ShowShareBtn() {
    if (!btnShare) return;
    eng::Ref<framework::UITouchScale> press(btnShare->Get<framework::UITouchScale>());
    // No active check here: a repeated call leaves the scale at 1 but disables the press for
    // another half second.
    if (press) press->SetEnabled(false);
    btnShare->Activate(true);
    tween::Scale(btnShare.get(), 1, 0.5f).Eased(tween::Ease::OutBack).Done([press] {
        if (press) press->SetEnabled(true);
    });
}

// Shows the same button as ShowPrevStepBtn but leaves its click listeners as they are.
void BaseGameUIController::ShowPrevBtn() {
    if (!btnPrev || btnPrev->activeItself()) return;
    eng::Ref<framework::UITouchScale> press(btnPrev->Get<framework::UITouchScale>());
    if (press) press->SetEnabled(false);
    btnPrev->Activate(true);
    tween::Scale(btnPrev.get(), 1, 0.5f).Eased(tween::Ease::OutBack).Done([press] {
        if (press) press->SetEnabled(true);
    });
}

void BaseGameUIController::SetupTransform(eng::Component* component, bool forceRight) {
    Node* n = component->node();
    vec3 p = n->position();
    p.x += (p.x < 0 && !forceRight) ? -7.68f : 7.68f;
    n->SetPosition(p);
}

tween::Tween BaseGameUIController::ShowTransform(eng::Component* component, Done callBack, bool sound) {
    Node* n = component->node();
    if (sound) Play("UI/tray_in");
    n->Activate(true);
    // The side is read from where the panel is now: -9.68 moves right to -2, and 10.68 moves left
    // to 3. The step is relative, so the panel has to be parked and at rest; called on a panel
    // already in place, this would push it away.
    float by = n->position().x <= 3.84f ? 7.68f : -7.68f;
    auto move = tween::MoveX(n, by, 0.7f).ByAmount().Eased(tween::Ease::OutBack);
    move.Done([callBack] {
        if (callBack) callBack();
    });
    return move;
}

// The reverse of ShowTransform: the panel leaves by the nearer side, or by the left with
// forceLeft, and stops where ShowTransform can fetch it. It stays active; a caller that wants it
// off has to do that in the callback.
tween::Tween BaseGameUIController::HideTransform(eng::Component* component, Done callBack, bool sound, bool forceLeft) {
    Node* n = component->node();
    if (sound) Play("UI/tray_out");
    float by = (n->position().x < 0 || forceLeft) ? -7.68f : 7.68f;
    auto move = tween::MoveX(n, by, 0.7f).ByAmount().Eased(tween::Ease::InBack);
    move.Done([callBack] {
        if (callBack) callBack();
    });
    return move;
}

}  // namespace gameplay
