/*
 * Runs a drag-and-fill card followed by a decorating bar. Picking up a piece stores its start and
 * starts one endless clearing loop; hovering sets curCol and paints a preview, and letting go
 * hands curCol to Drop(), which fills the silhouette. A silhouette's alpha is the whole record of
 * progress: below 1 it is still open, and FinishedPlan() reads only that. Once none is open,
 * ShowBar() brings the pages, and OnChangeIcon() sets a flag per kind of pick until all three
 * reveal the finish button. stickersCount is both sticker count and restyling cursor.
 */
#include "minigames/chapter3/make_class_popup.h"

#include "engine/app/runtime.h"
#include "engine/ui/scroll_rect.h"
#include "framework/widgets/scroll_parts.h"
#include "minigames/chapter3/chapter3.h"

namespace minigames {

namespace {
constexpr int kStickers = 8;  // on the card at once

// A picture handed from a piece to a silhouette: its sprite, colour, turn and size.
void Take(eng::ui::Image* to, const eng::ui::Image* from) {
    // Colour is left to the callers: a preview wants half-clear black, a filled silhouette the
    // piece's own colour. The scale is a fixed 1.2, whatever scale the piece has.
    to->sprite = from->sprite;
    to->node()->SetLocalAngles(from->node()->localAngles());
    to->node()->SetSizeOffset(from->node()->sizeOffset());
    to->node()->SetLocalScale(vec3(1.2f));
}

}  // namespace

// curCol, startPos, stickersCount and the three picked flags are not registered; they are run-time
// state that the handlers build up from the defaults in the class.
void MakeClassPopup::Describe(eng::Type<MakeClassPopup>& type) {
    type.Base<MakePopup>()
        .Field("imgs", &MakeClassPopup::imgs)
        .Field("animCurr", &MakeClassPopup::animCurr)
        .Field("colParents", &MakeClassPopup::colParents)
        .Field("stickerTemplate", &MakeClassPopup::stickerTemplate)
        .Field("bin", &MakeClassPopup::bin)
        .Field("bottom", &MakeClassPopup::bottom)
        .Handler("OnStartClassTool", &MakeClassPopup::OnStartClassTool)
        .Handler("OnToolClassHover", &MakeClassPopup::OnToolClassHover)
        .Handler("OnToolClassHoverOut", &MakeClassPopup::OnToolClassHoverOut)
        .Handler("OnEndClassTool", &MakeClassPopup::OnEndClassTool)
        .Handler("OnClickBigIcon", &MakeClassPopup::OnClickBigIcon)
        .Handler("OnChangeIcon", &MakeClassPopup::OnChangeIcon)
        .Handler("OnToolStickerHover", &MakeClassPopup::OnToolStickerHover)
        .Handler("OnclickFinish", &MakeClassPopup::OnclickFinish);
}

// Step 1: the chapter's icons onto the three pages, the voice, and the hand from the first shape
// to its first silhouette.
Routine MakeClassPopup::FirstStep() {
    auto* chapter = Chapter3();
    SecondBarIconsLoad(chapter ? &chapter->sprites : nullptr, {{0, 0, 0.8f}, {60, 1, {}}, {90, 2, {}}});
    Say("Vo/70-1");
    Node* shapes = Need(bottom.get(), "Class");
    if (shapes->childCount() > 0) HintDrag(shapes->child(0));
    co_return;
}

std::vector<eng::ui::Image*> MakeClassPopup::Silhouettes() const {
    std::vector<eng::ui::Image*> all;
    if (!colParents) return all;
    auto* own = colParents->Get<eng::ui::Image>();
    if (own) all.push_back(own);
    // colParents may carry an image itself. It is taken first and skipped here, so it can't be
    // listed twice if the search returns it too.
    for (auto* image : colParents->FindAllBelow<eng::ui::Image>(true))
        if (image != own) all.push_back(image);
    return all;
}

// A preview has alpha 0.5 and so still counts as open. With colParents unset, or no image under
// it, nothing is open and the answer is true.
bool MakeClassPopup::FinishedPlan() const {
    for (auto* image : Silhouettes())
        if (image->color.a < 1) return false;
    return true;
}

// Step 2: a shape picked up. Every unfilled silhouette but the one under preview stays clear.
void MakeClassPopup::OnStartClassTool(CollisionTriggerTool* tool) {
    if (!tool) return;
    startPos = tool->node()->position();
    curTool = tool;
    // The loop started below has no end, so the flag lets only the first pick-up start it;
    // otherwise each pick-up would add another loop doing the same work every frame.
    if (clearing_) return;
    clearing_ = true;
    StartRoutine(ChanggeColor());
}

// Wipes leftover previews. A silhouette at alpha 0.5 is kept while curCol points at it and goes
// clear on the next pass after curCol moves on or becomes null.
Routine MakeClassPopup::ChanggeColor() {
    for (;;) {
        for (auto* image : Silhouettes())
            if (image->color.a < 1 && !(curCol && curCol->node() == image->node()))
                image->color = eng::Color(0, 0, 0, 0);
        co_await eng::NextFrame();
    }
}

void MakeClassPopup::OnToolClassHover(CollisionTriggerTool* tool) {
    eng::Collider* place = tool ? tool->currentCollider() : nullptr;
    auto* image = place ? place->node()->Get<eng::ui::Image>() : nullptr;
    auto* look = tool ? tool->node()->Get<eng::ui::Image>() : nullptr;
    // A filled silhouette is turned away before curCol is set, so a piece dragged across it
    // doesn't repaint it.
    if (!image || !look || image->color.a >= 1) return;
    curCol = place;
    Take(image, look);
    image->color = eng::Color(0, 0, 0, 0.5f);
}

// The preview's colour is not reset here: with curCol null, the clearing loop wipes it on its next
// pass.
void MakeClassPopup::OnToolClassHoverOut(CollisionTriggerTool*) { curCol = nullptr; }

void MakeClassPopup::OnEndClassTool(CollisionTriggerTool* tool) {
    if (!tool || !curCol) return;
    StartRoutine(Drop(tool, curCol));
}

// The shape fills its silhouette and flies back; the last one brings the icon bar.
Routine MakeClassPopup::Drop(Ref<CollisionTriggerTool> piece, Ref<eng::Collider> place) {
    ShowBlocker();
    auto* image = place->node()->Get<eng::ui::Image>();
    auto* look = piece->node()->Get<eng::ui::Image>();
    if (image && look) {
        Take(image, look);
        // The fill has to land before the first co_await: a colour with alpha 1 is what makes the
        // clearing loop leave the silhouette alone once curCol is null.
        image->color = look->color;
    }
    Burst(1, place->node());
    curCol = nullptr;
    PlayMagicLoop3();
    // Dragging is off during the flight, so the piece can't be taken up halfway, which would also
    // overwrite startPos. After the last silhouette it stays off, since only the unfinished branch
    // turns it back on.
    piece->SetDragEnable(false);
    co_await tween::Move(piece->node(), startPos, 0.3f);
    RemoveBlocker();
    if (!FinishedPlan()) {
        piece->SetDragEnable(true);
        co_return;
    }
    Say("Vo/70-2");
    if (eng::Particles* burst = Par(0)) burst->Play();
    PlayMagicLoop3();
    co_await eng::Wait(1.5f);
    Say("Vo/71");
    ShowBar();
}

void MakeClassPopup::Burst(int index, Node* at) {
    eng::Particles* burst = Par(index);
    if (!burst || !at) return;
    burst->node()->SetPosition(at->position());
    burst->Play();
}

// Step 3: the bar slides in over a clear work panel; the page shown is the template's.
void MakeClassPopup::ShowBar() {
    if (!bar) return;
    if (auto* panel = bottom ? bottom->Get<eng::ui::Image>() : nullptr) panel->color = eng::Color(1, 1, 1, 0);
    bar->SetLocalScale(vec3(0.9f));
    tween::LocalMoveX(bar.get(), -16, 0.5f);
}

void MakeClassPopup::OnClickBigIcon(int num) {
    // A bad index or an empty page is refused before anything is hidden, so the page on show
    // stays.
    if (num < 0 || num >= static_cast<int>(content.size()) || !content[num]) return;
    for (auto& page : content)
        if (page) page->Activate(false);
    Node* page = content[num].get();
    page->Activate(true);
    if (bar) {
        // The scroll rectangle and the scroll view each hold their own content; one left on the
        // old page would go on scrolling a page that is now hidden.
        if (auto* scroll = bar->Find("ScrollBar") ? bar->Find("ScrollBar")->Get<eng::ui::ScrollRectangle>() : nullptr)
            scroll->content = page;
        if (auto* view = bar->Get<framework::SecondScrollView>()) view->content = page;
    }
    for (auto& mark : imgs)
        if (mark) mark->Activate(false);
    if (num < static_cast<int>(imgs.size()) && imgs[num]) imgs[num]->Activate(true);
    // Every page comes in at the second page's height.
    const float y = content.size() > 1 && content[1] ? content[1]->localPosition().y : page->localPosition().y;
    page->SetLocalPosition({-875, y, 0});
    tween::LocalMoveX(page, 875, 1.2f);
}

// Step 4: a colour, a lace or a sticker picked.
void MakeClassPopup::OnChangeIcon(Node* icon) {
    if (!icon || !icon->parent()) return;
    if (auto* chapter = Chapter3()) chapter->OnGoodfMusic();
    // Choices count from 1 and displays from 0, hence n - 1 below: choice 3 shows display 2. The
    // parent's name gives the kind, and a name other than "sticker" or "color" is treated as a
    // lace.
    const int n = ChoiceNumber(icon);
    const std::string& kind = icon->parent()->name();
    if (kind == "sticker") {
        Node* placed = Need(bottom.get(), "stickers");
        if (stickersCount < kStickers && !stickerTemplate.empty()) {
            auto& random = world().random();
            const vec3 at{random.Range(0.f, 0.8f), random.Range(0.f, 2.f), 0};
            if (Node* sticker = eng::MakeFromTemplate(stickerTemplate, placed)) {
                // Dragged about inside the stage; into the bin it goes.
                if (auto* drag = sticker->Get<KGUIDrag>()) drag->dragingParentNode = bottom->parent();
                if (auto* tool = sticker->Get<CollisionTriggerTool>()) {
                    if (bin)
                        if (auto* target = bin->Get<eng::Collider>()) tool->AddCollider(target, nullptr);
                    Ref<CollisionTriggerTool> ref(tool);
                    tool->onHoverCollisionsEvt().Add(this, [this, ref] { OnToolStickerHover(ref.get()); });
                }
                sticker->SetPosition(at);
                sticker->SetLocalAngles(vec3(0));
                sticker->Activate(true);
                Burst(1, sticker);
            }
        }
        if (placed->childCount() > 0) {
            // The count before this pick chooses the child to dress. With five stickers placed, a
            // sixth is made and 5 % 8 % 6 = 5 picks it. At count 8 nothing is made and 8 % 8 = 0
            // restyles the first, at 9 the second. The last modulo keeps the index within the
            // children present.
            Node* restyled = placed->child(stickersCount % kStickers % placed->childCount());
            if (eng::Armature* rig = RigOf(restyled)) {
                if (eng::RigSlot* slot = rig->Slot("sticker_1")) slot->SetDisplayIndex(n - 1);
                PlayMagicLoop3();
                bsticker = true;
                rig->Stop();
                Ref<eng::Armature> ref(rig);
                // The Ref is checked when "2work" ends, because the sticker may have been binned
                // meanwhile.
                rig->Play("2work", [ref] {
                    if (ref) ref->Play("1standby");
                });
            }
        }
        ++stickersCount;
    } else {
        if (eng::Particles* burst = Par(0)) burst->Play();
        if (kind == "color") {
            bcolor = true;
            if (animCurr)
                if (eng::RigSlot* slot = animCurr->Slot("paper1")) slot->SetDisplayIndex(n - 1);
            if (animCurr) animCurr->Stop();
            PlayMagicLoop3();
            for (Node* hop : {bottom.get(), animCurr ? animCurr->node() : nullptr,
                              animCurr && animCurr->node()->parent() && animCurr->node()->parent()->childCount() > 1
                                  ? animCurr->node()->parent()->child(1)
                                  : nullptr})
                if (hop) tween::Move(hop, hop->position() + vec3(0.1f), 0.2f).Repeat(2, tween::RepeatMode::Mirror);
        } else {
            bcase = true;
            if (animCurr) {
                if (eng::RigSlot* slot = animCurr->Slot("border1")) slot->SetDisplayIndex(n - 1);
                animCurr->Stop();
            }
            PlayMagicLoop3();
            if (animCurr) {
                Ref<eng::Armature> card = animCurr;
                animCurr->Play("3lace_choose", [card] {
                    if (card) card->Play("1standby");
                });
            }
        }
    }
    // Tested after every pick, so the three kinds may come in any order.
    if (bsticker && bcolor && bcase && finishBtn) {
        finishBtn->Activate(true);
        finishBtn->SetLocalScale(vec3(1));
    }
}

// A sticker in the bin goes. It leaves the card's stickers at once, so a pick while it shrinks
// restyles one that stays.
void MakeClassPopup::OnToolStickerHover(CollisionTriggerTool* sticker) {
    if (sticker && sticker->currentCollider()) StartRoutine(ThrowAway(sticker));
}

Routine MakeClassPopup::ThrowAway(Ref<CollisionTriggerTool> sticker) {
    // From 8 on the count is only a cursor, so it falls back to 7: at 11, binning one gives 7 and
    // the next pick makes a new sticker. Below 8 it drops by one, 5 to 4, and stops at 0.
    stickersCount = stickersCount < kStickers ? std::max(0, stickersCount - 1) : kStickers - 1;
    sticker->SetDragEnable(false);
    Ref<Node> node(sticker->node());
    if (bottom) node->SetParent(bottom.get(), true);
    co_await tween::Scale(node.get(), 0, 0.3f);
    // Burst() reads the node's position, so it has to come before the destroy.
    Burst(1, node.get());
    eng::Destroy(node.get());
}

// Step 5.
void MakeClassPopup::OnclickFinish() {
    Say("Vo/71-1");
    if (eng::Particles* burst = Par(0)) burst->Play();
    PlayMagicLoop3();
    // The chapter is looked up when the callback runs, not now; if it is no longer running by
    // then, nothing is called.
    Finish(1.2f, [] {
        if (auto* chapter = Chapter3()) chapter->EndOfTool2();
    });
}

}  // namespace minigames
