/*
 * Runs the shared life of a mini-game popup: showing it starts the first step, and the steps then
 * call the helpers here for hints, drags, icons, sounds and rig pictures. Both dragging hands
 * share one loop handle, so starting either stops whichever runs. Finish starts two independent
 * routines, one closing the popup and one handing back, and destruction settles whatever they
 * left. Blockers are counted and looping sounds listed as they start, so that the teardown can
 * undo them. Lookups come in two kinds: the Need family throws on a missing part, while the others
 * return nothing or skip.
 */
#include "minigames/kit/make_popup.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "engine/render/sprite_renderer.h"
#include "engine/rig/armature.h"
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/property.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/audio/audio_manager.h"
#include "framework/effects/hand_hint.h"
#include "framework/views/block_layer.h"
#include "framework/widgets/scroll_parts.h"
#include "gameplay/drag/ui_drag.h"
#include "gameplay/tools/option_icons.h"
#include "gameplay/views/game_ui.h"
#include "story/chapters/chapter_parts.h"

namespace minigames {

using eng::Node;
using eng::vec3;
namespace tween = eng::tween;

void MakePopup::Describe(eng::Type<MakePopup>& type) {
    // The strings are the names a template refers to, so a renamed member must keep its string
    // here.
    type.Base<framework::BasePopUp>()
        .Field("handTip", &MakePopup::handTip)
        .Field("handClickTip", &MakePopup::handClickTip)
        .Field("par", &MakePopup::par)
        .Field("bar", &MakePopup::bar)
        .Field("content", &MakePopup::content)
        .Field("curNum", &MakePopup::curNum)
        .Field("finishBtn", &MakePopup::finishBtn)
        .Field("closeBtn", &MakePopup::closeBtn)
        .Handler("ShowArrow", &MakePopup::ShowArrow)
        .Handler("HideArrow", &MakePopup::HideArrow)
        .Handler("Close", &MakePopup::Close);
}

// ---- hints

void MakePopup::StopHandLoop() { m_HandTipQue.Stop(); }

void MakePopup::ShowHandTip(vec3 start, vec3 end, float during) {
    // Stopped before the null check, so a popup without this hand still ends the loop the other
    // hand was running.
    StopHandLoop();
    if (!handTip) return;
    m_HandTipQue = framework::LoopHand(handTip.get(), start, end, during);
}

void MakePopup::HideHandTip() { framework::StopHand(m_HandTipQue, handTip.get()); }

void MakePopup::ShowHandClickTip(vec3 position) { framework::ShowTapHand(handClickTip.get(), position); }

void MakePopup::HideHandClickTip() {
    if (handClickTip) handClickTip->Activate(false);
}

void MakePopup::ShowSpriteHandTip(vec3 start, vec3 end, float during) {
    StopHandLoop();
    if (!spriteHandTip) return;
    Node* hand = spriteHandTip.get();
    // A tap pulse from ShowHandClickSpriteTip runs on this same node outside m_HandTipQue, so
    // stopping the loop alone would leave it going.
    tween::StopAll(hand);
    auto* look = hand->FindBelow<eng::SpriteView>();
    hand->Activate(true);
    hand->SetPosition(start);
    hand->SetAsLastSibling();
    auto loop = tween::Sequence::Make(hand);
    if (look) {
        // A loop stopped in mid-pass can leave the picture faded out; the first pass needs it
        // opaque.
        look->color = eng::Color::White();
        auto get = [look] { return look->color; };
        auto set = [look](eng::Color c) { look->color = c; };
        loop.Add(tween::FadeAlpha(look, get, set, 1, 0.2f))
            .Add(tween::Move(hand, end, during).Eased(tween::Ease::OutSine))
            .Add(tween::FadeAlpha(look, get, set, 0, 0.2f));
    } else {
        loop.Add(tween::Move(hand, end, during).Eased(tween::Ease::OutSine));
    }
    // With during 0.5 a pass lasts 0.2 + 0.5 + 0.2 + 0.2 = 1.1 s, or 0.7 s without a picture to
    // fade. Each pass begins again at the start point instead of running backwards.
    loop.AddWait(0.2f).Repeat(-1, tween::RepeatMode::FromStart);
    m_HandTipQue = loop;
}

void MakePopup::HideSpriteHandTip() {
    StopHandLoop();
    if (!spriteHandTip) return;
    tween::StopAll(spriteHandTip.get());
    spriteHandTip->Activate(false);
}

void MakePopup::ShowHandClickSpriteTip(vec3 position) {
    if (!spriteHandTip) return;
    Node* hand = spriteHandTip.get();
    if (auto* look = hand->FindBelow<eng::SpriteView>()) look->color = eng::Color::White();
    hand->SetAsLastSibling();
    tween::StopAll(hand);
    hand->SetPosition(position);
    // A pulse stopped halfway leaves a scale between 1 and 1.2; without this reset the next one
    // would swing from there.
    hand->SetLocalScale(vec3(1));
    // Mirrored, so one full beat, up to 1.2 and back to 1, takes 1 s.
    tween::Scale(hand, 1.2f, 0.5f).Repeat(-1, tween::RepeatMode::Mirror);
    hand->Activate(true);
}

void MakePopup::HideHandClickSpriteTip() {
    if (!spriteHandTip) return;
    tween::StopAll(spriteHandTip.get());
    spriteHandTip->Activate(false);
}

void MakePopup::Shake(Node* target, std::function<void()> callBack, float changeScale, float during) {
    shaker.Shake(target, std::move(callBack), changeScale, during);
}

// ---- timing and the finish

eng::Routine MakePopup::DelayCallBack(float delay, std::function<void()> callBack) {
    co_await eng::Wait(delay);
    if (callBack) callBack();
}

eng::Routine MakePopup::DelayFinish() {
    // Its own blocker, paired at once: it goes 1.1 s from now whatever becomes of the popup.
    framework::BlockLayer::Show("BlockLayer2");
    framework::BlockLayer::Remove(1.1f);
    co_await eng::Wait(1.0f);
    // Set before Close, so whatever runs during the close can already tell a finished popup from
    // one the child closed.
    isFinish = true;
    Close();
}

void MakePopup::Finish(float delay, std::function<void()> handBack) {
    // A popup the child is closing does not finish; one that finished does not again.
    if (finishing_ || closing()) return;
    // Set before the routines start, so a second Finish returns above and cannot replace the
    // stored hand-back.
    finishing_ = true;
    handBack_ = std::move(handBack);
    StartRoutine(DelayFinish());
    // Runs beside DelayFinish, not after it: a delay of 1.1 hands back 0.1 s after Close is called
    // at 1 s. If the popup is destroyed before the delay is up, OnDestroyed makes the call
    // instead.
    StartRoutine(DelayCallBack(delay, [this] { HandBack(); }));
}

void MakePopup::HandBack() {
    if (handedBack_) return;
    // Raised before the callback runs, so a callback that leads back here, for instance by
    // destroying the popup, does not run twice.
    handedBack_ = true;
    // Moved into a local, so the callback and its captures stay alive for the whole call even if
    // the popup's own member goes meanwhile. An empty callback is skipped, yet still counts as
    // handed back.
    if (auto handBack = std::move(handBack_)) handBack();
}

void MakePopup::OnShow() {
    framework::BasePopUp::OnShow();
    StartRoutine(FirstStep());
}

// ---- markers

void MakePopup::MarkTarget(Node* target, bool shown) {
    // Hidden by scale and not by deactivation, so showing it again only needs the scale. A null
    // target or one without a marker is passed over.
    if (Node* arrow = target ? target->Find("UIArrow") : nullptr) arrow->SetLocalScale(vec3(shown ? 1.0f : 0.0f));
}

namespace {

void MarkTargets(gameplay::CollisionTriggerTool* tool, bool shown) {
    if (!tool) return;
    for (auto& target : tool->colliders)
        if (target) MakePopup::MarkTarget(target->node(), shown);  // none when destroyed
}

}  // namespace

void MakePopup::ShowArrow(gameplay::CollisionTriggerTool* tool) { MarkTargets(tool, true); }
void MakePopup::HideArrow(gameplay::CollisionTriggerTool* tool) { MarkTargets(tool, false); }

// ---- the icon bar

namespace {

constexpr int kPageIcons = 15;

// The toggles of a page: the children of its first child.
Node* PageToggles(Node* page) { return page && page->childCount() > 0 ? page->child(0) : nullptr; }

}  // namespace

void MakePopup::ShowBar() {
    if (!bar) return;
    // The bar appears even when curNum names no page; only the page's own setup below is skipped
    // then.
    bar->SetLocalScale(vec3(0.8f));
    if (curNum < 0 || curNum >= static_cast<int>(content.size()) || !content[curNum]) return;
    Node* page = content[curNum].get();
    page->Activate(true);
    // Both scroll components may sit below the bar, and each must be pointed at the new page, or
    // it would go on scrolling the previous one.
    if (auto* view = bar->FindBelow<framework::SecondScrollView>()) view->content = page;
    if (auto* scroll = bar->FindBelow<eng::ui::ScrollRectangle>()) scroll->content = page;
    vec3 at = page->localPosition();
    // Only y is kept from the template. The page starts at x -875 on every showing, so a repeated
    // call slides it the full 1750 units to 875 again.
    page->SetLocalPosition({-875, at.y, 0});
    tween::LocalMoveX(page, 875, 1.2f).Eased(tween::Ease::OutQuad);
    if (Node* toggles = PageToggles(page))
        for (int i = 0; i < kPageIcons && i < toggles->childCount(); ++i)
            if (auto* toggle = toggles->child(i)->Get<eng::ui::Toggle>()) toggle->SetTickedQuietly(false);
}

void MakePopup::HideBar() {
    if (!bar) return;
    bar->SetLocalScale(vec3(0));
    // A lone page stays active and is hidden by the bar's zero scale alone; with several, the
    // current one is switched off so that it does not show beside the next.
    if (content.size() > 1 && curNum >= 0 && curNum < static_cast<int>(content.size()) && content[curNum])
        content[curNum]->Activate(false);
}

void MakePopup::SecondBarIconsLoad(const story::IconTable* sprites, const std::vector<IconRange>& ranges) {
    if (!sprites) return;
    for (const IconRange& range : ranges) {
        // A range for a page this popup does not have is skipped, and the remaining ranges are
        // still filled.
        if (range.page < 0 || range.page >= static_cast<int>(content.size())) continue;
        sprites->ShowOn(PageToggles(content[range.page].get()), range.first, {88, 88}, range.scale, &rt);
    }
}

int MakePopup::ChoiceNumber(const Node* icon) { return gameplay::IconChoice(icon); }

tween::Tween MakePopup::PopDisplay(eng::RigSlot* slot, int index) {
    // An empty tween comes back when there is no slot, the slot refuses the index or the display
    // has no node.
    if (!slot || !slot->SetDisplayIndex(index)) return {};
    Node* shown = slot->display(index);
    if (!shown) return {};
    // The true ends a running grow at its final size, which the next line then reads as the
    // picture's own. Cut short at 0.4 of full size instead, the picture would take 0.4 as its own
    // and shrink with every quick pick.
    tween::StopAll(shown, true);
    const vec3 own = shown->localScale();
    // Relative to the picture's own scale: one of 2 starts at 0.03 and grows back to 2.
    shown->SetLocalScale(own * 0.015f);
    return tween::Scale(shown, own, 0.2f);
}

// ---- what the steps share

eng::Routine MakePopup::BringIn(eng::Ref<Node> tool, std::string voice, Hand hand) {
    tool->SetLocalScale(vec3(1));
    auto slide = tween::LocalMoveX(tool.get(), 0, 0.5f);
    co_await slide;
    if (!slide.complete()) co_return;  // grabbed on its way: the drag took it over
    EnableDrag(tool.get());
    if (!voice.empty()) Say(voice);
    HintDrag(tool.get(), 0, hand);
}

void MakePopup::HintDrag(Node* tool, int index, Hand hand) {
    // A null tool, one without a trigger component or an index without a live target all end in no
    // hint, so callers need not check first.
    Node* target = Target(tool ? tool->Get<gameplay::CollisionTriggerTool>() : nullptr, index);
    if (!target || hand == Hand::None) return;
    Node* marker = target->Find("UIArrow");
    const vec3 to = (marker ? marker : target)->position();
    if (hand == Hand::Sprite)
        ShowSpriteHandTip(tool->position(), to, 0.5f);
    else
        ShowHandTip(tool->position(), to, 0.5f);
}

tween::Tween MakePopup::Snap(gameplay::CollisionTriggerTool* tool, vec3 at, float seconds) {
    // Off before the move starts, so that a finger still holding the tool does not pull against
    // the tween.
    tool->SetDragEnable(false);
    return tween::Move(tool->node(), at, seconds);
}

eng::CompletionPtr MakePopup::PlayToEnd(eng::Armature* rig, const std::string& name) {
    return story::PlayToEnd(rig, name);
}

eng::Armature* MakePopup::RigOf(Node* node) { return node ? node->FindBelow<eng::Armature>() : nullptr; }

void MakePopup::SetButton(Node* node, bool on) {
    if (auto* button = node ? node->Get<eng::ui::Button>() : nullptr) button->SetInteractable(on);
}

tween::Tween MakePopup::SlotColour(eng::RigSlot* slot, eng::Color end, float seconds) {
    // The tween holds the bare slot pointer through both lambdas, so the slot must live as long as
    // the tween runs.
    auto get = [slot] { return slot->color(); };
    auto set = [slot](eng::Color c) { slot->SetColor(c); };
    return tween::ColorTo(slot, get, set, end, seconds);
}

Node* MakePopup::Target(gameplay::CollisionTriggerTool* tool, int index) {
    // An entry of colliders can be null once its target is destroyed, so a valid index alone is
    // not enough.
    if (!tool || index < 0 || index >= static_cast<int>(tool->colliders.size()) || !tool->colliders[index])
        return nullptr;
    return tool->colliders[index]->node();
}

Node* MakePopup::Need(Node* root, std::string_view path) {
    // An empty path means root itself; a null root counts as missing and is printed as "?" in the
    // message.
    Node* found = root ? (path.empty() ? root : root->Find(path)) : nullptr;
    if (!found)
        throw std::runtime_error("the template has no '" + std::string(path) + "' below '" +
                                 (root ? root->Path() : std::string("?")) + "'");
    return found;
}

Node* MakePopup::NeedDeep(Node* root, std::string_view name) {
    if (Node* found = root ? root->FindDeep(name) : nullptr) return found;
    throw std::runtime_error("the template has no '" + std::string(name) + "' anywhere below '" +
                             (root ? root->Path() : std::string("?")) + "'");
}

eng::RigSlot* MakePopup::NeedSlot(eng::Armature* rig, std::string_view slot) {
    if (!rig) throw std::runtime_error("no rig for the slot '" + std::string(slot) + "'");
    if (eng::RigSlot* found = rig->Slot(slot)) return found;
    throw std::runtime_error("the rig on '" + rig->node()->Path() + "' has no slot '" + std::string(slot) + "'");
}

Node* MakePopup::NeedDisplay(eng::Armature* rig, std::string_view slot, int index) {
    if (Node* shown = NeedSlot(rig, slot)->display(index)) return shown;
    throw std::runtime_error("the slot '" + std::string(slot) + "' of '" + rig->node()->Path() + "' has no display " +
                             std::to_string(index));
}

void MakePopup::Missing(const Node* node, const std::type_info& component) {
    // The readable name comes from the type registry; a component not registered there is reported
    // as "such component".
    const eng::TypeInfo* type = eng::TypeRegistry::Instance().Find(std::type_index(component));
    throw std::runtime_error("the template has no " + (type ? type->name : std::string("such component")) + " on '" +
                             node->Path() + "'");
}

// ---- small things

void MakePopup::EnableDrag(Node* tool, bool on) {
    if (auto* drag = tool ? tool->Get<gameplay::KGUIDrag>() : nullptr) drag->SetEnabled(on);
}

void MakePopup::Say(const std::string& path, float delay, float volume) {
    // The order differs from Say's own: here delay comes before volume, while the audio manager
    // takes volume first.
    framework::AudioManager::Instance()->PlaySoundEffect(path, volume, delay);
}

eng::Particles* MakePopup::Par(int index) const {
    return index >= 0 && index < static_cast<int>(par.size()) ? par[index].get() : nullptr;
}

// ---- what goes with the popup

void MakePopup::ShowBlocker() {
    framework::BlockLayer::Show("BlockLayer2");
    // Counts only blockers shown through this method; the one in DelayFinish has its own timed
    // removal and must stay out of the count.
    ++blockers_;
}

void MakePopup::RemoveBlocker(float delay) {
    // A removal without a matching ShowBlocker stops here, so it cannot take away a blocker that
    // someone else has put up.
    if (blockers_ == 0) return;
    --blockers_;
    framework::BlockLayer::Remove(delay);
}

void MakePopup::StartLoop(const std::string& path, float volume) {
    // A step still pending when the child closed the popup starts no sound that would outlive it.
    if (closing()) return;
    framework::AudioManager::Instance()->PlayMusic(path, volume, true, false);
    // Listed once however often it is started, since stopping goes by path and not by single play.
    if (std::find(loops_.begin(), loops_.end(), path) == loops_.end()) loops_.push_back(path);
}

void MakePopup::StopLoop(const std::string& path) {
    framework::AudioManager::Instance()->StopMusicByPath(path);
    loops_.erase(std::remove(loops_.begin(), loops_.end(), path), loops_.end());
}

void MakePopup::OnDestroyed() {
    // A step cut short by the close leaves neither the screen locked nor a sound running.
    while (blockers_ > 0) RemoveBlocker(0);
    // When the whole game shuts down the audio manager may already be gone, and the sounds with
    // it.
    if (framework::AudioManager::IsInited())
        for (const std::string& path : loops_) framework::AudioManager::Instance()->StopMusicByPath(path);
    loops_.clear();
    // Only a popup that reached Finish hands back here; one the child closed before that goes
    // without a call. It runs before the base teardown, while the popup's members are still in
    // place for the callback.
    if (finishing_) HandBack();
    framework::BasePopUp::OnDestroyed();
}

}  // namespace minigames
