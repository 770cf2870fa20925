/*
 * Runs a paint-on loop over three slots of a character rig: a tab selects a slot and its page, an
 * icon puts a clear look on the slot, dragging a tool raises the slot's alpha, and a look that is
 * opaque enough is committed. Pages, tab marks, tools and slot names are parallel lists, so a
 * position must mean the same part in all of them. curSlotName, index and isPainting carry the
 * choice from the icon to the hover handlers. makeUpIndexs remembers the committed displays, from
 * which a tab change restores the rig.
 */
#include "minigames/chapter4/make_makeup_popup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/scroll_rect.h"
#include "framework/audio/audio_manager.h"
#include "framework/widgets/scroll_parts.h"
#include "minigames/chapter4/chapter4.h"

namespace minigames {

using namespace chapter4;

void MakeMakeupPopup::Describe(eng::Type<MakeMakeupPopup>& type) {
    type.Base<MakePopup>()
        .Field("animOndine", &MakeMakeupPopup::animOndine)
        .Field("imgs", &MakeMakeupPopup::imgs)
        .Field("tools", &MakeMakeupPopup::tools)
        .Field("ondineSlotName", &MakeMakeupPopup::ondineSlotName)
        .Handler("OnClickBigIcon", &MakeMakeupPopup::OnClickBigIcon)
        .Handler("OnChangeIcon", &MakeMakeupPopup::OnChangeIcon)
        .Handler("OnToolBurshHover", &MakeMakeupPopup::OnToolBurshHover)
        .Handler("OnToolBrowHover", &MakeMakeupPopup::OnToolBrowHover)
        .Handler("OnToolLipsticHover", &MakeMakeupPopup::OnToolLipsticHover)
        .Handler("OnEndMakeUp", &MakeMakeupPopup::OnEndMakeUp)
        .Handler("OnclickFinish", &MakeMakeupPopup::OnclickFinish);
}

eng::RigSlot* MakeMakeupPopup::Slot(const std::string& name) const {
    // Callers use the result unchecked, so a rig without the slot has to end in an exception here.
    eng::RigSlot* slot = animOndine.Checked()->Slot(name);
    if (!slot) throw std::runtime_error("Ondine's rig has no slot '" + name + "'");
    return slot;
}

// 0 the eye shadow, 1 the eyebrows, 2 the lipstick; the first when the name is none of them.
int MakeMakeupPopup::SlotPosition(const std::string& name) const {
    // The result indexes tools and the sparkle table, so an unknown name must not yield a position
    // past their end.
    auto it = std::find(ondineSlotName.begin(), ondineSlotName.end(), name);
    return it == ondineSlotName.end() ? 0 : static_cast<int>(it - ondineSlotName.begin());
}

// Step 1: the bar slides in and the three pages fill; the child starts with a tab or an icon.
Routine MakeMakeupPopup::FirstStep() {
    DressAsInScene(animOndine.get());
    bar->SetLocalScale(vec3(1));
    tween::LocalMoveX(bar.get(), -4, 0.5f);
    SecondBarIconsLoad(Icons(),
                       {{View::kEyeShadows, 0, 1.3f}, {View::kEyebrows, 1, 1.3f}, {View::kLipsticks, 2, 1.3f}});
    co_return;
}

// Step 2: a tab. A look rubbed on well past half is kept; any other goes, and the page of the
// tab slides in.
void MakeMakeupPopup::OnClickBigIcon(int num) {
    ShowBlocker();
    for (auto& page : content)
        if (page) page->Activate(false);
    // Has to run before the loop below and before curSlotName and index change: keeping a look
    // writes its display to makeUpIndexs, which the loop then puts back on the rig. At alpha 0.8
    // the new look stays; at 0.5 the slot returns to its last committed display.
    if (isPainting && Slot(curSlotName)->color().a > 0.75f) FinishMakeUp(curSlotName);
    isPainting = false;
    for (size_t k = 0; k < ondineSlotName.size() && k < makeUpIndexs.size(); ++k)
        Slot(ondineSlotName[k])->SetDisplayIndex(makeUpIndexs[k]);
    // The blocker raised above must come down on either path: ShowPage removes it after the slide,
    // a tab without a page at once.
    const bool known = num >= 0 && num < static_cast<int>(content.size()) && content[num];
    if (known) {
        const float y = content.size() > 1 && content[1] ? content[1]->localPosition().y : 0;
        StartRoutine(ShowPage(content[num], y));
    } else {
        RemoveBlocker();
    }
    for (auto& mark : imgs)
        if (mark) mark->Activate(false);
    if (num >= 0 && num < static_cast<int>(imgs.size()) && imgs[num]) imgs[num]->Activate(true);
    // Still the slot of the tab being left: a look dropped half rubbed leaves it translucent, and
    // the restored display must show fully.
    Slot(curSlotName)->SetColor(eng::Color::White());
    static const char* const kVoices[] = {"Vo/89", "Vo/89-1", "Vo/89-1-1"};
    if (num >= 0 && num < 3 && num < static_cast<int>(ondineSlotName.size())) {
        Say(kVoices[num]);
        curSlotName = ondineSlotName[num];
    }
    // Choices one to fifteen give 0 to 14, so 15 matches none of them.
    index = 15;
    for (auto& tool : tools) {
        HideHandTip();
        if (!tool) continue;
        tween::StopAll(tool->node(), true);
        tool->node()->SetLocalScale(vec3(0));
    }
}

Routine MakeMakeupPopup::ShowPage(Ref<Node> page, float y) {
    page->Activate(true);
    // The bar's scroll parts serve whichever page is up, so both are pointed at this one before it
    // slides in.
    if (Node* scrollBar = bar->Find("ScrollBar"))
        if (auto* scroll = scrollBar->Get<eng::ui::ScrollRectangle>()) scroll->content = page;
    if (auto* view = bar->Get<framework::SecondScrollView>()) view->content = page;
    page->SetLocalPosition({-875, y, 0});
    co_await tween::LocalMoveX(page.get(), 875, 1.2f);
    RemoveBlocker();
}

// Step 3: a look chosen on the page shown: it waits, clear, on her face, and its tool comes.
void MakeMakeupPopup::OnChangeIcon(Node* icon) {
    PlayMagicLoop();
    const int n = ChoiceNumber(icon);
    // On the brow page choice 4 gives index 3 and display 4, and FinishMakeUp stores index + 1 =
    // 4; on the eye-shadow page it gives display 3 and stores 3. The offsets in both methods must
    // agree, or a tab change would swap the look.
    index = n - 1;
    const int k = SlotPosition(curSlotName);
    if (k < static_cast<int>(tools.size()) && tools[k]) StartRoutine(OfferTool(tools[k]));
    if (n <= 0 || !icon || !icon->parent()) return;
    // The page's node name doubles as the slot name; a page named otherwise makes Slot throw.
    eng::RigSlot* slot = Slot(icon->parent()->name());
    slot->SetDisplayIndex(n - 1);
    slot->SetColor({1, 1, 1, 0});
    isPainting = true;
    if (k == 1) slot->SetDisplayIndex(n);
    if (k == 2) {
        slot->SetDisplayIndex(n);
        // The bare mouth stays on while the lipstick is still clear; FinishMakeUp switches it off.
        if (Node* bare = slot->display(0)) bare->Activate(true);
    }
}

Routine MakeMakeupPopup::OfferTool(Ref<CollisionTriggerTool> tool) {
    tween::StopAll(tool->node(), true);
    tool->node()->SetLocalScale(vec3(0));
    co_await tween::Scale(tool->node(), 1, 0.3f);
    // Dragging starts only once the tool has grown to full size.
    EnableDrag(tool->node());
    tool->SetDragEnable(true);
    HintDrag(tool->node());
}

void MakeMakeupPopup::OnToolBurshHover(CollisionTriggerTool* tool) { Hover(tool, 0, "Sounds/LV1/brush"); }
void MakeMakeupPopup::OnToolBrowHover(CollisionTriggerTool* tool) { Hover(tool, 1, "Sounds/LV3/draw"); }
void MakeMakeupPopup::OnToolLipsticHover(CollisionTriggerTool* tool) { Hover(tool, 2, "Sounds/LV3/lipstick"); }

// The rubbing sound repeats while the child rubs and never overlaps itself; the three tools
// share one flag.
void MakeMakeupPopup::Hover(CollisionTriggerTool* tool, int part, const char* sound) {
    if (!tool || part >= static_cast<int>(ondineSlotName.size())) return;
    // Painting advances on every hover; canPlay holds back only the sound.
    OnToolMakeUp(tool, ondineSlotName[part], index);
    if (!canPlay) return;
    canPlay = false;
    Ref<MakeMakeupPopup> self(this);
    framework::AudioManager::Instance()->PlaySoundEffectWithCallBack(sound, 1, 0, [self] {
        if (self) self->canPlay = true;
    });
}

// Step 4: every movement over the face brings the look in a little; at 0.9 it is kept.
void MakeMakeupPopup::OnToolMakeUp(CollisionTriggerTool* tool, const std::string& slotName, int /*display*/) {
    if (!isPainting) return;  // nothing chosen, or kept already: a rub does nothing
    HideArrow(tool);
    auto* sparkle = tool->node()->FindBelow<eng::Particles>();
    if (sparkle && !sparkle->isPlaying()) sparkle->Play();
    eng::RigSlot* slot = Slot(slotName);
    eng::Color c = slot->color();
    // With a frame step of 1/60 each call adds about 0.0083, so a clear look needs some 108 calls
    // to reach 0.9.
    c.a = std::min(1.0f, c.a + 0.5f * world().time().frameStep());
    slot->SetColor(c);
    if (c.a < 0.9f) return;
    // This clears isPainting, so further hovers return early and the tool is put away once per
    // look.
    FinishMakeUp(slotName);
    if (sparkle) sparkle->Stop();
    StartRoutine(PutAway(tool));
}

Routine MakeMakeupPopup::PutAway(Ref<CollisionTriggerTool> tool) {
    tool->SetDragEnable(false);
    HideArrow(tool.get());
    if (KGUIDrag* drag = tool->drager()) drag->BackPosition();
    co_await eng::Wait(0.3f);
    tool->node()->SetLocalScale(vec3(0));
}

void MakeMakeupPopup::OnEndMakeUp(CollisionTriggerTool* tool) {
    // Letting go midway stops only the sparkle: alpha and isPainting stay, and the next rub
    // carries on from there.
    if (!tool) return;
    if (auto* sparkle = tool->node()->FindBelow<eng::Particles>(); sparkle && sparkle->isPlaying()) sparkle->Stop();
}

// Step 5: a look kept, with praise, a chime and a sparkle of its part.
void MakeMakeupPopup::FinishMakeUp(const std::string& slotName) {
    isPainting = false;
    OnGoodfMusic();
    PlayMagicLoop();
    eng::RigSlot* slot = Slot(slotName);
    // Closes the gap from 0.9, or from just over 0.75 on a tab change, to fully opaque.
    slot->SetColor(eng::Color::White());
    const int k = SlotPosition(slotName);
    if (slotName == ondineSlotName[0]) {
        bEyeshadow = true;
        makeUpIndexs[0] = index;
    } else if (slotName == ondineSlotName[1]) {
        bBrow = true;
        makeUpIndexs[1] = index + 1;
    } else if (slotName == ondineSlotName[2]) {
        bLipstic = true;
        // Display 0 is switched off only when another display is showing, or the mouth would
        // vanish.
        if (Node* bare = slot->display(0); bare && slot->displayIndex() != 0) bare->Activate(false);
        makeUpIndexs[2] = index + 1;
    }
    // The first two effects are crossed: eye shadow plays 1 and the brows 0.
    static const int kSparkle[] = {1, 0, 2};
    if (eng::Particles* sparkle = Par(kSparkle[k])) sparkle->Play();
    if (bEyeshadow && bBrow && bLipstic && finishBtn) finishBtn->Activate(true);
}

// Step 6: the looks she wears now go to the chapter, and the game ends.
void MakeMakeupPopup::OnclickFinish() {
    // The looks are handed over before the delayed callback tells the chapter that the game has
    // ended.
    ChangeOndine();
    Finish(1.2f, [] {
        if (auto* chapter = Chapter()) chapter->EndOfTool3();
    });
}

void MakeMakeupPopup::ChangeOndine() {
    auto* chapter = Chapter();
    if (!chapter || chapter->makeupIndex.size() < 3 || ondineSlotName.size() < 3) return;
    // The chapter keeps the brows first and the eye shadow second, the reverse of ondineSlotName.
    // The displays are read from the rig, not from makeUpIndexs, so a look chosen but not yet kept
    // counts too.
    chapter->makeupIndex[0] = Slot(ondineSlotName[1])->displayIndex();
    chapter->makeupIndex[1] = Slot(ondineSlotName[0])->displayIndex();
    chapter->makeupIndex[2] = Slot(ondineSlotName[2])->displayIndex();
}

void MakeMakeupPopup::ShowArrow(CollisionTriggerTool* tool) { MarkTarget(Target(tool, 0), true); }
void MakeMakeupPopup::HideArrow(CollisionTriggerTool* tool) { MarkTarget(Target(tool, 0), false); }

}  // namespace minigames
