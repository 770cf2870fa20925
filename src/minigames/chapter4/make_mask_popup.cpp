#include "minigames/chapter4/make_mask_popup.h"

#include <algorithm>

#include "framework/audio/audio_manager.h"
#include "minigames/chapter4/chapter4.h"

namespace minigames {

using namespace chapter4;

void MakeMaskPopup::Describe(eng::Type<MakeMaskPopup>& type) {
    type.Base<MakePopup>()
        .Field("bg", &MakeMaskPopup::bg)
        .Field("bottom", &MakeMaskPopup::bottom)
        .Field("animOndine", &MakeMaskPopup::animOndine)
        .Field("maskMaterias", &MakeMaskPopup::maskMaterias)
        .Field("eyemaskBtn", &MakeMaskPopup::eyemaskBtn)
        .Field("maskMaterialCount", &MakeMaskPopup::maskMaterialCount)
        .Field("aimpos", &MakeMaskPopup::aimpos)
        .Field("aimrota", &MakeMaskPopup::aimrota)
        .Field("shellpos", &MakeMaskPopup::shellpos)
        .Handler("OnToolMaskMaterialHover", &MakeMaskPopup::OnToolMaskMaterialHover)
        .Handler("OnToolBottleHover", &MakeMaskPopup::OnToolBottleHover)
        .Handler("OnToolCoralHover", &MakeMaskPopup::OnToolCoralHover)
        .Handler("OnToolPotHover", &MakeMaskPopup::OnToolPotHover)
        .Handler("OnToolBrushHover", &MakeMaskPopup::OnToolBrushHover)
        .Handler("OnChangeMask", &MakeMaskPopup::OnChangeMask)
        .Handler("OnClickFinish", &MakeMaskPopup::OnClickFinish)
        .Handler("OnStartTower", &MakeMaskPopup::OnStartTower)
        .Handler("OnEndTower", &MakeMaskPopup::OnEndTower)
        .Handler("OnToolTowelHover", &MakeMaskPopup::OnToolTowelHover)
        .Handler("OnChangeEyemask", &MakeMaskPopup::OnChangeEyemask)
        .Handler("OnClickEyemask", &MakeMaskPopup::OnClickEyemask)
        .Handler("ShowShell", &MakeMaskPopup::ShowShell);
}

// A tool has done its work on a target: its drag goes off, and with it the target's marker (a
// drag switched off in its middle raises no end).
void MakeMaskPopup::Arrive(CollisionTriggerTool* tool) {
    tool->SetDragEnable(false);
    HideArrow(tool);
}

eng::RigSlot* MakeMaskPopup::Slot(const char* name) const {
    eng::RigSlot* slot = animOndine.Checked()->Slot(name);
    if (!slot) throw std::runtime_error(std::string("Ondine's rig has no slot '") + name + "'");
    return slot;
}

namespace {

// A point one world unit above or below a target.
vec3 Above(Node* target) { return target->position() + vec3(0, 1, 0); }
vec3 Below(Node* target) { return target->position() - vec3(0, 1, 0); }

// g++ 12 does not see its use inside a coroutine.
[[maybe_unused]] eng::tween::Tween SlotColour(eng::RigSlot* slot, eng::Color end, float seconds) {
    return tween::ColorTo(
        slot, [slot] { return slot->color(); }, [slot](eng::Color c) { slot->SetColor(c); }, end, seconds);
}

}  // namespace

// Step 1: the tool panel slides in, both icon pages fill, and the hand shows an ingredient.
Routine MakeMaskPopup::FirstStep() {
    bottom->SetLocalScale(vec3(1));
    auto slide = tween::LocalMoveX(bottom.get(), -16, 0.5f);
    SecondBarIconsLoad(Icons(), {{View::kFaceMasks, 0, 1}, {View::kEyeMasks, 1, 1}});
    co_await slide;
    ShowTipsOfMaterials();
}

// Each hint replaces the last, so the hand ends on the last ingredient still to go in.
void MakeMaskPopup::ShowTipsOfMaterials() {
    if (handTip && handTip->activeItself()) return;
    for (auto& material : maskMaterias) {
        auto* drag = material ? material->Get<KGUIDrag>() : nullptr;
        if (drag && drag->enabled()) HintDrag(material.get());
    }
}

void MakeMaskPopup::IngredientIn() {
    if (--maskMaterialCount != 0) {
        ShowTipsOfMaterials();
        return;
    }
    // Step 4: the coral comes in.
    StartRoutine(BringIn(Need(bottom.get(), "CoralTool")));
}

void MakeMaskPopup::OnToolMaskMaterialHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Pour(tool));
}

// Step 2: a poured ingredient lifts over the pot, tips in and empties.
Routine MakeMaskPopup::Pour(Ref<CollisionTriggerTool> tool) {
    Arrive(tool.get());
    HideHandTip();
    EnableDrag(tool->node(), false);
    Ref<Node> pot = tool->currentCollider()->node();
    Node* node = tool->node();
    tween::Scale(node, node->localScale() * 1.5f, 0.5f).Eased(tween::Ease::Linear);
    co_await tween::Move(node, Above(pot.get()), 0.5f).Eased(tween::Ease::Linear);
    tween::Scale(node, node->localScale() * 0.5f, 0.5f);
    co_await tween::Move(node, Below(pot.get()), 0.5f).Eased(tween::Ease::Linear);
    PlayMagicLoop();
    if (eng::Particles* splash = Par(4)) splash->Play();
    Say("Sounds/Lv1/throw" + std::to_string(maskMaterialCount % 3 + 1));
    node->SetParent(pot.get(), true);
    if (auto* image = node->Get<eng::ui::Image>()) tween::FillPart(image, 0, 0.3f);
    if (tool->dragingParticle) tool->dragingParticle->Stop();
    IngredientIn();
}

void MakeMaskPopup::OnToolBottleHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Bottle(tool));
}

// Step 3: a bottle over the pot opens, pours and goes.
Routine MakeMaskPopup::Bottle(Ref<CollisionTriggerTool> tool) {
    Arrive(tool.get());
    EnableDrag(tool->node(), false);
    HideHandTip();
    ShowBlocker();
    Ref<Node> pot = tool->currentCollider()->node();
    co_await tween::Move(tool->node(), Above(pot.get()), 0.5f).Eased(tween::Ease::Linear);
    RemoveBlocker();
    Say("Sounds/Lv4/open");
    Ref<eng::Armature> rig = RigOf(tool->node());
    co_await PlayToEnd(rig.get(), "2work");
    tool->node()->SetParent(pot.get(), true);
    co_await PlayToEnd(rig.get(), "3work");
    PlayMagicLoop();
    if (eng::Particles* splash = Par(4)) splash->Play();
    rig->Play("4standby");
    co_await tween::MoveX(tool->node(), -7, 0.5f);
    IngredientIn();
}

void MakeMaskPopup::OnToolCoralHover(CollisionTriggerTool* tool) {
    if (tool && tool->currentCollider()) StartRoutine(Stir(tool));
}

// Step 5: the coral stirs; the pot comes forward and the shell waits beside it.
Routine MakeMaskPopup::Stir(Ref<CollisionTriggerTool> coral) {
    Arrive(coral.get());
    Say("Sounds/Lv4/coral");
    co_await tween::Move(coral->node(), coral->currentCollider()->node()->position(), 0.5f).Eased(tween::Ease::Linear);
    if (auto* drop = Need(coral->node(), "drop")->FindBelow<eng::Particles>()) drop->Play();
    co_await eng::Wait(1);
    if (eng::Particles* splash = Par(4)) splash->Play();
    PlayMagicLoop();
    co_await eng::Wait(0.5f);
    co_await tween::MoveX(coral->node(), -6, 0.5f);
    co_await tween::LocalMove(Part("Pot"), aimpos, 0.5f);
    co_await tween::LocalMove(Part("shell"), shellpos, 0.5f);
    Say("Vo/87");
    EnableDrag(Part("Pot"));
    HintDrag(Part("Pot"));
}

void MakeMaskPopup::OnToolPotHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    Arrive(tool);
    StartRoutine(PourIntoShell(tool, false));
}

void MakeMaskPopup::ShowShell() {
    if (auto* pot = Part("Pot")->Get<CollisionTriggerTool>()) StartRoutine(PourIntoShell(pot, true));
}

// Step 6: the pot tips the mixture into the shell; the shell comes forward and the brush in.
// Quietly (ShowShell) it turns before it moves, and nothing sounds or sparkles.
Routine MakeMaskPopup::PourIntoShell(Ref<CollisionTriggerTool> pot, bool quiet) {
    Node* node = pot->node();
    if (quiet) {
        co_await tween::LocalRotate(node, aimrota, 0.5f);
        co_await tween::LocalMove(node, aimpos, 0.5f);
    } else {
        co_await tween::LocalMove(node, aimpos, 0.5f);
        co_await tween::LocalRotate(node, aimrota, 0.5f);
        Say("Sounds/lv1/snake");
    }
    Ref<Node> shell = Part("shell");
    co_await PlayToEnd(RigOf(shell.get()), "2work");
    if (!quiet) {
        if (eng::Particles* pour = Par(5)) pour->Play();
        PlayMagicLoop();
    }
    co_await tween::MoveX(node, -7, 0.3f);
    tween::LocalMove(shell.get(), {0, -200, 0}, 0.5f);
    co_await tween::Scale(shell.get(), shell->localScale() * 2.5f, 0.5f);
    co_await BringIn(Need(bottom.get(), "BrushTool"));
}

// Steps 7 and 8: the brush takes the mask from the shell, then paints it on her face.
void MakeMaskPopup::OnToolBrushHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    if (tool->currentCollider()->node() == Target(tool, 0)) {
        if (brushLoaded_) return;
        brushLoaded_ = true;
        Arrive(tool);
        StartRoutine(LoadBrush(tool));
        return;
    }
    if (brushed_) return;
    Rub(0.4f);
    if (Slot("mask1")->color().a < 0.9f) return;
    brushed_ = true;
    StartRoutine(Brushed(tool));
}

// The rubbing sound never overlaps itself; the mask fades in or out with each movement.
void MakeMaskPopup::Rub(float alphaPerSecond) {
    if (canPlay) {
        canPlay = false;
        Ref<MakeMaskPopup> self(this);
        framework::AudioManager::Instance()->PlaySoundEffectWithCallBack("Sounds/LV1/net", 1, 0, [self] {
            if (self) self->canPlay = true;
        });
    }
    eng::RigSlot* mask = Slot("mask1");
    eng::Color c = mask->color();
    c.a = std::clamp(c.a + alphaPerSecond * world().time().frameStep(), 0.0f, 1.0f);
    mask->SetColor(c);
}

Routine MakeMaskPopup::LoadBrush(Ref<CollisionTriggerTool> brush) {
    Node* node = brush->node();
    co_await tween::Move(node, brush->currentCollider()->node()->position(), 0.5f);
    Say("Sounds/lv1/foam");
    if (node->childCount() > 2)
        if (auto* paint = node->child(2)->Get<eng::ui::Graphic>()) tween::Colour(paint, eng::Color::White(), 0.5f);
    co_await tween::ShakeRotation(node, 1, 5);
    if (auto* drag = node->Get<KGUIDrag>()) drag->BackPosition();
    tween::LocalMoveX(Part("Ondine"), 0, 0.5f);
    co_await tween::MoveX(Part("shell"), -7, 0.5f);
    brush->SetDragEnable(true);
    eng::RigSlot* mask = Slot("mask1");
    mask->SetColor({1, 1, 1, 0});
    mask->SetDisplayIndex(0);
    HintDrag(node, 1);
}

Routine MakeMaskPopup::Brushed(Ref<CollisionTriggerTool> brush) {
    Slot("mask1")->SetColor(eng::Color::White());
    Arrive(brush.get());
    co_await tween::MoveX(brush->node(), -7, 0.5f);
    bottom->SetLocalScale(vec3(0));
    ShowBar();
    Say("Vo/89");
}

// Step 9: a pattern for the mask, as often as the child likes.
void MakeMaskPopup::OnChangeMask(Node* icon) { StartRoutine(Choose(icon, "mask1", 0)); }

// Step 12: an eye mask; her eyes close under it.
void MakeMaskPopup::OnChangeEyemask(Node* icon) {
    Slot("eyeshadow")->SetDisplayIndex(0);
    StartRoutine(Choose(icon, "Eye_mask_1", 1));
}

Routine MakeMaskPopup::Choose(Node* icon, const char* slot, int particle) {
    const int n = ChoiceNumber(icon);
    if (finishBtn) finishBtn->Activate(true);
    OnGoodffMusic();
    if (eng::Particles* sparkle = Par(particle)) sparkle->Play();
    PlayMagicLoop();
    if (n <= 0) co_return;
    ShowBlocker();
    co_await PopDisplay(Slot(slot), n - 1);
    RemoveBlocker();
}

// Step 10: the finish button closes a page: the towel comes after the patterns, the eye mask
// waits to be tapped after the eye masks. There is no page after that.
void MakeMaskPopup::OnClickFinish() {
    if (curNum >= 2) return;
    HideBar();
    const int closed = curNum++;
    if (closed != 1) {
        ShowTowel();
        return;
    }
    if (!eyemaskBtn) return;
    eyemaskBtn->SetInteractable(true);
    ShowHandClickTip(eyemaskBtn->node()->position());
}

void MakeMaskPopup::ShowTowel() {
    bottom->SetLocalScale(vec3(1));
    StartRoutine(BringIn(Need(bottom.get(), "TowelTool")));
}

void MakeMaskPopup::OnStartTower(CollisionTriggerTool* towel) {
    if (eng::Armature* rig = towel ? RigOf(towel->node()) : nullptr) rig->Play("2work");
}

void MakeMaskPopup::OnEndTower(CollisionTriggerTool* towel) {
    if (eng::Armature* rig = towel ? RigOf(towel->node()) : nullptr) rig->Play("1standby");
}

// Step 11: the towel wipes the mask off.
void MakeMaskPopup::OnToolTowelHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider() || wiped_) return;
    Rub(-0.4f);
    if (Slot("mask1")->color().a > 0.1f) return;
    wiped_ = true;
    StartRoutine(Wiped(tool));
}

Routine MakeMaskPopup::Wiped(Ref<CollisionTriggerTool> towel) {
    Slot("mask1")->SetColor({1, 1, 1, 0});
    PlayMagicLoop();
    if (eng::Particles* sparkle = Par(0)) sparkle->Play();
    Arrive(towel.get());
    OnEndTower(towel.get());
    co_await tween::MoveX(towel->node(), -7, 0.5f);
    bottom->SetLocalScale(vec3(0));
    ShowBar();
}

void MakeMaskPopup::OnClickEyemask() { StartRoutine(EyeMaskOff()); }

// Step 13: the eye mask wobbles, slides off and fades; her eyes open bright, and the game ends.
Routine MakeMaskPopup::EyeMaskOff() {
    HideHandClickTip();
    if (eyemaskBtn) eyemaskBtn->SetInteractable(false);
    eng::RigSlot* slot = Slot("Eye_mask_1");
    Ref<Node> shown = slot->display(slot->displayIndex());
    if (!shown) throw std::runtime_error("the eye mask shows no display");
    co_await tween::ShakeRotation(shown.get(), 1, 5);
    tween::LocalMoveX(shown.get(), shown->localPosition().x - 0.5f, 0.5f);
    co_await SlotColour(slot, {1, 1, 1, 0}, 0.5f);
    PlayMagicLoop();
    if (eng::Particles* sparkle = Par(1)) sparkle->Play();
    Slot("eyeshadow")->SetDisplayIndex(1);
    Finish(1.1f, [] {
        if (auto* chapter = Chapter()) chapter->EndOfTool2();
    });
}

}  // namespace minigames
