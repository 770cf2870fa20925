// Tool 0: the classroom door, decorated on four option bars in turn: the door, its frame, its
// glass, then stickers that the child may drag off the door again.
#include "engine/app/runtime.h"
#include "engine/rig/rig_slot.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_manager.h"
#include "story/chapter3/level3_view.h"

namespace story::Level3 {

using eng::Node;
using eng::vec3;
namespace tween = eng::tween;

namespace {

constexpr int kStickers = 8;  // on the door at once

// The choice an icon stands for: the number after the first five letters of its name.
int ChoiceNumber(const Node* icon) {
    if (!icon || icon->name().size() <= 5 || !std::isdigit(static_cast<unsigned char>(icon->name()[5]))) return 0;
    return std::atoi(icon->name().c_str() + 5);
}

eng::Armature* RigBelow(Node* node) { return node ? node->FindBelow<eng::Armature>() : nullptr; }

}  // namespace

// The option bars at positions 0 to 3 of the UI layer show the table's door, frame, glass and
// sticker sheets.
void GameViewController::IconOfTool1() {
    auto* ui = UI();
    if (!ui) return;
    const int firsts[] = {15, 30, 45, 75};
    for (int bar = 0; bar < 4 && bar < static_cast<int>(ui->SecondIcons.size()); ++bar)
        if (ui->SecondIcons[bar]) sprites.ShowOn(ui->SecondIcons[bar]->node(), firsts[bar]);
}

void GameViewController::OnToolDoorClick(gameplay::UIToolCompleteCheck* tool) {
    if (tool) tool->SetTouchEnable(false);
    PlayEffect("Vo/69");
    if (auto* ui = UI()) ui->ShowSecondBar("DoorIcons");
}

void GameViewController::ApplyDoorChoice(Node* icon, const char* slot, int offset, const char* animation,
                                         int particles) {
    OnGoodfMusic();
    if (eng::Particles* sparkle = Par(particles)) sparkle->Play();
    PlayMagicLoop();
    if (!animDoor) return;
    if (eng::RigSlot* shown = animDoor->Slot(slot)) shown->SetDisplayIndex(ChoiceNumber(icon) + offset);
    animDoor->Stop();
    eng::Ref<eng::Armature> door = animDoor;
    animDoor->Play(animation, [door] {
        if (door) door->Play("1standby");
    });
}

// The door and the glass count their pictures from 1 (0 is the plain one); the frame from 0.
void GameViewController::OnChangeDoor(Node* icon) { ApplyDoorChoice(icon, "door0", 0, "2door_choose", 0); }
void GameViewController::OnChangeFrame(Node* icon) { ApplyDoorChoice(icon, "frame1", -1, "3frame_choose", 1); }
void GameViewController::OnChangeGlass(Node* icon) { ApplyDoorChoice(icon, "glass0", 0, "4glass_choose", 1); }

// The first eight picks each put a new sticker on the door; later ones restyle the placed
// stickers in turn, oldest first.
void GameViewController::OnChangeSticker(Node* icon) {
    OnGoodfMusic();
    Node* placed = bg ? bg->Find("stickers") : nullptr;
    if (!placed) return;
    if (countSticker < kStickers && !stickerTemplate.empty()) {
        auto& random = world().random();
        const vec3 at{random.Range(0.f, 0.8f), random.Range(0.f, 2.f), 0};
        if (Node* sticker = eng::MakeFromTemplate(stickerTemplate, placed)) {
            // Its place is the door; dropped anywhere else it goes.
            if (auto* listener = sticker->Get<gameplay::SpriteDragHoverListener>()) {
                Node* area = bg->Find("DoorArea");
                listener->AddSpecifiedTarget(area ? area->Get<eng::Collider>() : nullptr, nullptr);
                listener->callBack.OnDropOutEvent.Add(this, [this](Node* dropped) { OnToolStickerHoverOut(dropped); });
            }
            sticker->SetPosition(at);
            sticker->SetLocalAngles(vec3(0));
            sticker->Activate(true);
            if (eng::Particles* sparkle = Par(2)) {
                sparkle->node()->SetPosition(at);
                sparkle->Play();
            }
        }
    }
    if (placed->childCount() == 0) return;
    if (eng::Armature* rig = RigBelow(placed->child(countSticker % kStickers % placed->childCount()))) {
        if (eng::RigSlot* slot = rig->Slot("stickers1")) slot->SetDisplayIndex(ChoiceNumber(icon) - 1);
        rig->Stop();
        rig->Play("stickers_choose");
    }
    ++countSticker;
}

// A sticker dragged off the door goes. It leaves the placed stickers at once, so a pick while
// it shrinks styles one that stays.
void GameViewController::OnToolStickerHoverOut(Node* node) {
    if (!node) return;
    countSticker = countSticker < kStickers ? std::max(0, countSticker - 1) : kStickers - 1;
    if (auto* drag = node->Get<gameplay::SpriteDrag>()) drag->m_canDrag = false;
    if (bg) node->SetParent(bg.get(), true);
    eng::Ref<Node> going(node);
    tween::Scale(node, 0, 0.3f).Done([going] {
        if (going) eng::Destroy(going.get());
    });
}

void GameViewController::OnClickFinish() {
    switch (curChoose) {
        case IconChoose::Door:
            OnClickDoorFinish();
            break;
        case IconChoose::frame:
            OnClickFrameFinish();
            break;
        case IconChoose::glass:
            OnClickGlassFinish();
            break;
        case IconChoose::sticker:
            OnClickStickerFinish();
            break;
    }
}

void GameViewController::OnClickDoorFinish() {
    if (auto* ui = UI()) ui->ShowSecondBar("FrameIcons");
    curChoose = IconChoose::frame;
}

void GameViewController::OnClickFrameFinish() {
    if (auto* ui = UI()) ui->ShowSecondBar("GlassIcons");
    curChoose = IconChoose::glass;
}

void GameViewController::OnClickGlassFinish() {
    if (auto* ui = UI()) ui->ShowSecondBar("StickerIcons");
    curChoose = IconChoose::sticker;
    PlayEffect("Vo/89");
}

void GameViewController::OnClickStickerFinish() {
    if (auto* ui = UI()) ui->HideSecondBar(true);
    curChoose = IconChoose::Door;
    SetToolDone(Tool(0));
}

}  // namespace story::Level3
