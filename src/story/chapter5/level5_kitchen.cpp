// Chapter 5's second tool: the kitchen "bg2". The child mops three puddles the sea wind left;
// the coffee machine then takes the kitchen tool's seat on the bar and opens its mini-game; when
// that hands back the child picks a cupboard, a floor and a wallpaper on three option bars, and
// the kitchen tool comes back, done. The kitchen stays until the dinner tool.
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "framework/audio/audio_manager.h"
#include "story/chapter5/level5_view.h"

namespace story::Level5 {

using eng::Node;
using eng::vec3;
using gameplay::CollisionTriggerTool;
using gameplay::UIToolCompleteCheck;
namespace tween = eng::tween;

namespace {

constexpr float kWipePerSecond = 0.55f;

Node* MopTool(const eng::Ref<Node>& sceneTools) { return sceneTools ? sceneTools->Find("MopTool") : nullptr; }

// The choice an icon stands for: the number after the first five letters of its name.
int ChoiceNumber(const Node* icon) {
    if (!icon || icon->name().size() <= 5) return 0;
    return std::atoi(icon->name().c_str() + 5);
}

struct Choice {
    const char* bar;   // the option bar
    const char* slot;  // the kitchen's slot it dresses
    int particle;
};
constexpr Choice kChoices[] = {
    {"ClosetIcons", "ambry1", 3}, {"FloorIcons", "floor1", 4}, {"WallpaperIcons", "wallpaper1", 5}};

}  // namespace

void GameViewController::OnToolKitchenClick(UIToolCompleteCheck* tool) {
    if (tool) StartRoutine(GoToKitchen(tool));
}

eng::Routine GameViewController::GoToKitchen(eng::Ref<UIToolCompleteCheck> tool) {
    tool->SetTouchEnable(false);
    HideFirstBar();
    Play("Vo/105");
    Node* livingRoom = Room(1);
    Node* kitchen = Room(2);
    if (!livingRoom || !kitchen) co_return;
    co_await tween::Scale(livingRoom, 1.3f, 0.3f);
    livingRoom->SetLocalScale(vec3(0));
    kitchen->Activate(true);
    co_await tween::Scale(kitchen, 1.3f, 0.3f).From();
    eng::Ref<Node> mop = MopTool(sceneTools);
    if (!mop) co_return;
    co_await tween::LocalMoveX(mop.get(), -180, 0.5f);
    if (auto* drag = mop->Get<gameplay::KGUIDrag>()) drag->SetEnabled(true);
    auto* wiper = mop->Get<CollisionTriggerTool>();
    if (!wiper || wiper->colliders.empty() || !wiper->colliders[0]) co_return;
    Node* spot = wiper->colliders[0]->node();
    Node* mark = spot->childCount() > 0 ? spot->child(0) : spot;
    if (auto* ui = UI()) ui->ShowHandTip(mop->position(), mark->position(), 0.5f);
}

// The mop over a puddle, once a hover report: the puddle fades as it is wiped.
void GameViewController::OnToolMopHover(CollisionTriggerTool* tool) {
    if (!tool || !tool->currentCollider()) return;
    auto* spot = tool->currentCollider()->node()->Get<eng::RigSlot>();
    if (!spot) return;
    eng::Color colour = spot->color();
    colour.a -= kWipePerSecond * world().time().frameStep();
    spot->SetColor(colour);
    if (canPlay) {
        canPlay = false;
        eng::Ref<GameViewController> self(this);
        framework::AudioManager::Instance()->PlaySoundEffectWithCallBack("Sounds/LV1/wipe", 1, 0, [self] {
            if (self) self->canPlay = true;
        });
    }
    // The wiping plays on while the mop moves; a new report does not start it again.
    if (auto* rig = tool->node()->FindBelow<eng::Armature>();
        rig && !(rig->isPlaying() && rig->currentName() == "2work"))
        rig->Play("2work");
    if (colour.a > 0.1f) return;
    Mopped(tool, spot);
}

void GameViewController::Mopped(CollisionTriggerTool* mop, eng::RigSlot* spot) {
    Play("Sounds/LV1/magic_brush");
    Node* place = spot->node();
    PlayPar(2, place->childCount() > 0 ? place->child(0) : place);
    spot->SetColor(eng::Color{1, 1, 1, 0});
    mop->TempRemoveCurrentCollider();
    if (--countWater != 0) return;
    // The floor is clean: the mop goes, and the coffee machine takes the kitchen tool's seat.
    mop->SetDragEnable(false);
    ShowFirstBar();
    if (auto* keeper = mop->node()->Get<gameplay::KGUIDragTool>()) keeper->SetEnabled(false);
    tween::MoveX(mop->node(), -7, 0.5f).Done([this] {
        gameplay::KGUIDrag* kitchen = Tool(1);
        gameplay::KGUIDrag* coffee = Tool(5);
        if (!kitchen || !coffee) return;
        coffee->node()->SetSiblingIndex(kitchen->node()->siblingIndex() + 1);
        kitchen->node()->Activate(false);
        coffee->node()->Activate(true);
        if (auto* ui = UI()) ui->ShowHandClickTip(coffee->node()->position());
    });
}

void GameViewController::OnToolEnd(CollisionTriggerTool* tool) {
    if (!tool) return;
    if (auto* rig = tool->node()->FindBelow<eng::Armature>()) {
        rig->Stop();
        rig->Play("1standby");
    }
}

void GameViewController::OnToolCoffeClick(UIToolCompleteCheck* tool) {
    if (auto* ui = UI()) ui->HideHandClickTip();
    OpenPopup("MakeCoffeePopup", tool ? tool->node() : nullptr);
}

// ---- the three choices

void GameViewController::EndOfTools2() {
    DelayCall(0.3f, [this] {
        if (auto* ui = UI()) ui->ShowSecondBar(kChoices[0].bar);
        Play("Vo/106");
    });
}

void GameViewController::OnChangeCloset(Node* go) { OnChange(IconChoose::closet, go); }
void GameViewController::OnChangeFloor(Node* go) { OnChange(IconChoose::floor, go); }
void GameViewController::OnChangeWallpaper(Node* go) { OnChange(IconChoose::wallpaper, go); }

void GameViewController::OnChange(IconChoose choice, Node* go) {
    const Choice& c = kChoices[static_cast<int>(choice)];
    OnGoodffMusic();
    if (animKitchen)
        if (eng::RigSlot* slot = animKitchen->Slot(c.slot)) slot->SetDisplayIndex(ChoiceNumber(go) - 1);
    PlayPar(c.particle);
    PlayMagicLoop();
}

void GameViewController::OnClickFinish() {
    switch (curChoose) {
        case IconChoose::closet:
            OnClickClosetFinish();
            break;
        case IconChoose::floor:
            OnClickFloorFinish();
            break;
        case IconChoose::wallpaper:
            OnClickWallpaperFinish();
            break;
    }
}

void GameViewController::OnClickClosetFinish() {
    if (auto* ui = UI()) ui->ShowSecondBar(kChoices[1].bar);
    Play("Vo/106-3", 1);
    curChoose = IconChoose::floor;
}

void GameViewController::OnClickFloorFinish() {
    if (auto* ui = UI()) ui->ShowSecondBar(kChoices[2].bar);
    Play("Vo/106-4", 1);
    curChoose = IconChoose::wallpaper;
}

void GameViewController::OnClickWallpaperFinish() {
    Play("Vo/106-1");
    if (auto* ui = UI()) ui->HideSecondBar(true);
    if (gameplay::KGUIDrag* kitchen = Tool(1)) kitchen->node()->Activate(true);
    if (gameplay::KGUIDrag* coffee = Tool(5)) coffee->node()->Activate(false);
    SetToolDone(Tool(1));
    curChoose = IconChoose::closet;
}

}  // namespace story::Level5
