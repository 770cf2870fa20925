/*
 * Runs two ways of leading children to their seats by dragging, and the seat step that uses the
 * first. SeatStep shows the room and calls StartGame on each MoveToSeat, which flashes its road
 * and then polls the pointer every frame; a road whose blocks have all been touched in one press
 * is reported to FinishedRoad. When roadCount reaches zero, the children walk to their seats and
 * the tool is done. FindSeat is the other way: it draws a path cell by cell over a 6 by 6 grid of
 * RoadInfo, which holds who occupies each cell and which pieces it shows, and it does not report
 * to the view.
 */
#include "story/chapter3/level3_seats.h"

#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/property.h"
#include "gameplay/input/input_util.h"
#include "gameplay/input/pointer_poll.h"
#include "story/chapter3/level3_view.h"

namespace story::Level3 {

using eng::Node;
using eng::vec2;
using eng::vec3;
namespace tween = eng::tween;

namespace {

// What a zero-length ray at the pointer finds on one layer, if anything.
eng::Collider* UnderPointer(eng::World& world, int layer) {
    const vec3 point = gameplay::PointerWorldPoint(world, eng::Camera::MainOf(world));
    eng::QueryFilter filter;
    // Figures and roads are looked up on separate layers, so a figure lying over a road block does
    // not hide the block from the road query.
    filter.mask = eng::LayerMask::Layer(layer);
    auto hit = eng::Physics::FirstAlongRay(vec2(point), vec2(0), 100, filter);
    return hit ? hit->collider : nullptr;
}

tween::Tween Tint(eng::SpriteView* block, eng::Color to, float seconds) {
    return tween::ColorTo(
        block, [block] { return block->color; }, [block](eng::Color c) { block->color = c; }, to, seconds);
}

}  // namespace

void BlockInfo::Describe(eng::Type<BlockInfo>& type) {
    type.Field("isFinished", &BlockInfo::isFinished).Field("curPeople", &BlockInfo::curPeople);
}

// ---- a child and its road

void MoveToSeat::Describe(eng::Type<MoveToSeat>& type) {
    type.Field("seat", &MoveToSeat::seat)
        .Field("tip", &MoveToSeat::tip)
        .Field("RoadRoot", &MoveToSeat::RoadRoot)
        .Field("movePars", &MoveToSeat::movePars)
        .Field("curPeople", &MoveToSeat::curPeople)
        .Field("isFinished", &MoveToSeat::isFinished);
}

std::vector<eng::SpriteView*> MoveToSeat::Blocks() const {
    // The root's own sprite comes first and is skipped in the search below, so it is listed once
    // even if the search returns it too. Without a RoadRoot the list is empty.
    std::vector<eng::SpriteView*> blocks;
    if (!RoadRoot) return blocks;
    auto* own = RoadRoot->Get<eng::SpriteView>();
    if (own) blocks.push_back(own);
    for (auto* block : RoadRoot->FindAllBelow<eng::SpriteView>(true))
        if (block != own) blocks.push_back(block);
    return blocks;
}

// Visible, hidden, visible, hidden: 1.5 s, then the child takes input.
void MoveToSeat::StartGame() {
    // isFinished doubles as the input lock: OnFrame returns at once while it is set, so a press
    // during the flash does nothing. The end of a block's tween lifts it.
    isFinished = true;
    eng::Ref<MoveToSeat> self(this);
    for (eng::SpriteView* block : Blocks()) {
        block->color = eng::Color::White();
        eng::Ref<eng::SpriteView> ref(block);
        Tint(block, eng::Color(1, 1, 1, 0), 0.5f)
            .Repeat(3, tween::RepeatMode::Mirror)
            .Eased(tween::Ease::Linear)
            .Done([self, ref] {
                if (ref) ref->color = eng::Color(0, 0, 0, 0);
                // The tweens of all blocks end here separately; done_ keeps a late one from
                // reopening a road that has already been completed.
                if (self && !self->done_) self->isFinished = false;
            });
    }
}

void MoveToSeat::ShowRoad() {
    for (eng::SpriteView* block : Blocks())
        if (auto* info = block->node()->Get<BlockInfo>(); !info || !info->isFinished)
            block->color = eng::Color(0, 0, 0, 0.5f);
}

// A trace let go before its end starts again from nothing.
void MoveToSeat::HideRoad() {
    // Both the marks and the colours are cleared, so touched blocks do not count towards the next
    // try. With four of five blocks touched, a release leaves none.
    for (eng::SpriteView* block : Blocks()) {
        if (auto* info = block->node()->Get<BlockInfo>()) info->isFinished = false;
        block->color = eng::Color(1, 1, 1, 0);
    }
}

bool MoveToSeat::FinishedOrNot() const {
    for (eng::SpriteView* block : Blocks()) {
        auto* info = block->node()->Get<BlockInfo>();
        // A block without BlockInfo counts as untouched, so each sprite at or below RoadRoot needs
        // one or the road can't be completed.
        if (!info || !info->isFinished) return false;
    }
    return true;
}

// The hand walks the road's first stretch: to the child's first waypoint, then its second.
void MoveToSeat::ShowRoadTip() {
    if (!tip || node()->childCount() < 2) return;
    Node* hand = tip.get();
    hand->Activate(true);
    // A hand still moving from an earlier press is stopped first, or two tweens would pull it at
    // once.
    tween::StopAll(hand);
    hand->SetPosition(node()->position());
    eng::Ref<MoveToSeat> self(this);
    // Both waypoints are read before the hand sets off. They are children of the pulsing figure,
    // so their world positions shift with its scale.
    const vec3 first = node()->child(0)->position(), second = node()->child(1)->position();
    tween::Move(hand, first, 0.5f).Done([self, hand = eng::Ref<Node>(hand), second] {
        if (!hand) return;
        tween::Move(hand.get(), second, 0.5f).Done([self] {
            if (self) self->HideTip();
        });
    });
}

void MoveToSeat::HideTip() {
    if (!tip) return;
    tween::StopAll(tip.get());
    tip->Activate(false);
}

void MoveToSeat::OnFrame() {
    // After completion this also keeps the road white: the release that follows is not handled, so
    // HideRoad does not wipe it.
    if (isFinished) return;
    gameplay::PointerFrame pointer = gameplay::PollPointer(world());
    GameViewController* view = RunningChapterView<LevelPageManager>();
    if (pointer.wentDown) {
        if (GameUIController* ui =
                LevelPageManager::Instance ? LevelPageManager::Instance->uiController.get() : nullptr)
            ui->HideHandClickTip();
        // Each unfinished child sees the same press; the one whose own node was hit starts the
        // trace. The loop of scaling has no end of its own and runs until StopAll.
        if (eng::Collider* hit = UnderPointer(world(), kFigureLayer); hit && hit->node() == node()) {
            canMove = true;
            tween::Scale(node(), 1.1f, 0.5f).Repeat(-1, tween::RepeatMode::Mirror).Eased(tween::Ease::Linear);
            ShowRoad();
            ShowRoadTip();
        }
    }
    if (pointer.wentUp) {
        canMove = false;
        // The pulse can be stopped at any size between 1 and 1.1, so the scale is put back by
        // hand.
        tween::StopAll(node());
        node()->SetLocalScale(vec3(1));
        HideRoad();
        HideTip();
        if (movePars && movePars->isPlaying()) movePars->Stop();
        return;
    }
    if (!pointer.held || !canMove) return;
    if (movePars) {
        movePars->node()->SetPosition(gameplay::PointerWorldPoint(world(), eng::Camera::MainOf(world())));
        if (!movePars->isPlaying()) movePars->Play();
    }
    eng::Collider* hit = UnderPointer(world(), kRoadLayer);
    auto* block = hit ? hit->node()->Get<BlockInfo>() : nullptr;
    // Blocks of another child's road are ignored, so roads may cross. The order of touching is
    // free, and straying off the road loses nothing as long as the pointer stays down.
    if (!block || block->curPeople != curPeople) return;
    block->isFinished = true;
    if (auto* look = block->node()->Get<eng::SpriteView>()) look->color = eng::Color::White();
    if (!FinishedOrNot()) return;
    // Set before the view is told, so this child reports its road once.
    done_ = isFinished = true;
    canMove = false;
    tween::StopAll(node());
    node()->SetLocalScale(vec3(1));
    HideTip();
    if (movePars) movePars->Stop();
    if (view) view->FinishedRoad();
}

// ---- the grid

void RoadInfo::Describe(eng::Type<RoadInfo>& type) {
    type.Field("curState", &RoadInfo::curState)
        .Field("curMaster", &RoadInfo::curMaster)
        .Field("curDirection", &RoadInfo::curDirection);
}

void RoadInfo::OnFirstFrame() {
    Node* grid = node()->parent();
    if (!grid) return;
    // The place among the siblings gives the cell: child 8 becomes (8 / 6, 8 % 6) = (1, 2).
    // Neighbour and FindSeat::Cell turn it back with x * 6 + y, so reordering the grid's children
    // moves the cells.
    for (int i = 0; i < 36 && i < grid->childCount(); ++i)
        if (grid->child(i) == node()) pos = vec2(static_cast<float>(i / 6), static_cast<float>(i % 6));
}

RoadInfo* RoadInfo::Neighbour(int dx, int dy) const {
    const int x = static_cast<int>(pos.x) + dx, y = static_cast<int>(pos.y) + dy;
    Node* grid = node()->parent();
    // Each coordinate is checked alone because the index would wrap: one step down from (0, 5)
    // gives 0 * 6 + 6 = 6, which is the cell (1, 0).
    if (!grid || x < 0 || x >= 6 || y < 0 || y >= 6 || x * 6 + y >= grid->childCount()) return nullptr;
    return grid->child(x * 6 + y)->Get<RoadInfo>();
}

void RoadInfo::Show(const char* piece, std::shared_ptr<eng::Sprite> sprite, bool rotated, int direction) {
    if (Node* part = node()->Find(piece)) {
        if (auto* look = part->Get<eng::SpriteView>()) look->sprite = std::move(sprite);
        part->SetLocalAngles(vec3(0, 0, rotated ? 180.f : 0.f));
    }
    // The first piece sets its own direction, 1 for right or 2 for down; a second one makes it
    // both.
    curDirection =
        curDirection == SpriteDirection::empty ? static_cast<SpriteDirection>(direction) : SpriteDirection::both;
}

void RoadInfo::ShowRightSprite(std::shared_ptr<eng::Sprite> sprite, bool rotated) {
    Show("h", std::move(sprite), rotated, 1);
}
void RoadInfo::ShowDownSprite(std::shared_ptr<eng::Sprite> sprite, bool rotated) {
    Show("v", std::move(sprite), rotated, 2);
}

void RoadInfo::Hide(const char* piece, int direction) {
    if (Node* part = node()->Find(piece))
        if (auto* look = part->Get<eng::SpriteView>()) look->sprite = nullptr;
    // Subtracting relies on both being the sum of the two directions: 3 - 1 leaves 2, the down
    // piece. The clamp keeps a piece hidden twice from going below empty.
    curDirection = static_cast<SpriteDirection>(std::max(0, static_cast<int>(curDirection) - direction));
    if (curDirection == SpriteDirection::empty) FreeUnlessLedInto();
}

void RoadInfo::HideRightSprite() { Hide("h", 1); }
void RoadInfo::HideDownSprite() { Hide("v", 2); }

// Free again, unless the piece of the cell before it still leads in. A cell on the grid's edge
// has no cell before it on that side.
void RoadInfo::FreeUnlessLedInto() {
    RoadInfo* left = Neighbour(-1, 0);
    RoadInfo* above = Neighbour(0, -1);
    if ((left && left->ShowsRight()) || (above && above->ShowsDown())) return;
    curState = mapState::road;
    curMaster = Master::empty;
}

void RoadInfo::RecoverInfo() {
    // Unlike FreeUnlessLedInto, this frees the cell without looking at its neighbours and forgets
    // its directions; the sprites are left to the caller.
    curState = mapState::road;
    curMaster = Master::empty;
    curDirection = SpriteDirection::empty;
}

void FindSeat::Describe(eng::Type<FindSeat>& type) {
    type.Field("startPos", &FindSeat::startPos)
        .Field("curPos", &FindSeat::curPos)
        .Field("gridManager", &FindSeat::gridManager)
        .Field("canMove", &FindSeat::canMove)
        .Field("isFinished", &FindSeat::isFinished)
        .Field("curPeople", &FindSeat::curPeople);
}

RoadInfo* FindSeat::Cell(vec2 at) const {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (!gridManager || x < 0 || x >= 6 || y < 0 || y >= 6 || x * 6 + y >= gridManager->childCount()) return nullptr;
    return gridManager->child(x * 6 + y)->Get<RoadInfo>();
}

std::shared_ptr<eng::Sprite> FindSeat::Piece(const char* name) const {
    // The figure carries its road pieces as children named "h" and "v"; the cells are given these
    // same shared sprites.
    Node* piece = node()->Find(name);
    auto* look = piece ? piece->Get<eng::SpriteView>() : nullptr;
    return look ? look->sprite : nullptr;
}

void FindSeat::OnFrame() {
    if (!isFinished) Move();
}

void FindSeat::Move() {
    gameplay::PointerFrame pointer = gameplay::PollPointer(world());
    if (pointer.wentDown)
        if (eng::Collider* hit = UnderPointer(world(), kFigureLayer)) {
            eng::LogInfo("{}", hit->node()->name());
            if (hit->node() == node()) canMove = true;
        }
    if (pointer.wentUp) canMove = false;
    // A drag has to begin on the figure itself, but after that the pointer's cell alone matters.
    // The figure's place in the grid is curPos.
    if (!pointer.held || !canMove) return;
    eng::Collider* hit = UnderPointer(world(), kRoadLayer);
    auto* next = hit ? hit->node()->Get<RoadInfo>() : nullptr;
    RoadInfo* cur = Cell(curPos);
    if (!next || !cur) return;
    nextPos = next->pos;
    const int dx = static_cast<int>(nextPos.x) - static_cast<int>(curPos.x);
    const int dy = static_cast<int>(nextPos.y) - static_cast<int>(curPos.y);
    const bool across = dy == 0 && (dx == 1 || dx == -1), along = dx == 0 && (dy == 1 || dy == -1);
    // The same cell, a diagonal and a jump over a cell are all ignored; curPos waits until the
    // pointer is on a direct neighbour.
    if (!across && !along) return;
    // From (2, 3) to (2, 4), dy is 1: forward, piece "v", owned by (2, 3). Coming back, dy is -1
    // and the owner is next, again (2, 3), so both directions find the same piece.
    const bool forward = dx == 1 || dy == 1;
    const char* name = across ? "h" : "v";
    // The piece between the two cells belongs to the one with the smaller index.
    RoadInfo* owner = forward ? cur : next;
    // A piece drawn against the index order is turned by 180 degrees, so it follows the way the
    // figure went.
    auto show = [&] {
        if (across)
            owner->ShowRightSprite(Piece(name), !forward);
        else
            owner->ShowDownSprite(Piece(name), !forward);
    };
    // Another figure's seat fails this test and is not road either, so no piece is drawn into it.
    const bool seat = next->curState == RoadInfo::mapState::aim && Mine(next);
    if (next->curState == RoadInfo::mapState::road || seat) {
        show();
        if (seat) {
            canMove = false;
            isFinished = true;
            return;
        }
        next->curState = RoadInfo::mapState::Occupied;
        // The cast needs Master and the type of curPeople to number the figures alike.
        next->curMaster = static_cast<RoadInfo::Master>(static_cast<int>(curPeople));
        curPos = nextPos;
        return;
    }
    // A step back over the figure's own piece takes it away.
    const bool shows = across ? owner->ShowsRight() : owner->ShowsDown();
    // A taken cell without such a piece between the two blocks the way, and curPos stays where it
    // is.
    if (!shows || !Mine(owner)) return;
    if (across)
        owner->HideRightSprite();
    else
        owner->HideDownSprite();
    // Going forward, cur owns the piece and Hide has already dealt with it. Going backward, the
    // piece belonged to next, so the cell being left must be freed here.
    if (!forward) cur->RecoverInfo();
    curPos = nextPos;
}

// Clears the figure's pieces from the grid and puts it back at its start.
void FindSeat::ResetCurRoad() {
    if (!gridManager) return;
    // Pieces are recognised by identity: a cell shows the very sprite that Piece returned when it
    // was drawn.
    const auto h = Piece("h"), v = Piece("v");
    for (auto* look : gridManager->FindAllBelow<eng::SpriteView>(true))
        if (look->sprite && (look->sprite == h || look->sprite == v)) look->sprite = nullptr;
    for (auto* cell : gridManager->FindAllBelow<RoadInfo>(true))
        if (cell->curState == RoadInfo::mapState::Occupied) cell->RecoverInfo();
    curPos = startPos;
}

}  // namespace story::Level3

// ---- the view's seat step

namespace story::Level3 {

void GameViewController::OnToolSeatClick(gameplay::UIToolCompleteCheck* tool) { StartRoutine(SeatStep(tool)); }

// From the class to the seats: the roads flash, and the hand points at the first child.
eng::Routine GameViewController::SeatStep(eng::Ref<gameplay::UIToolCompleteCheck> tool) {
    Node* room = Stage("bg2");
    Node* seats = Stage("bg3");
    // Checked before anything changes, so without either stage the tool can still be tapped.
    if (!room || !seats) co_return;
    if (tool) tool->SetTouchEnable(false);
    if (auto* ui = UI()) ui->HideFirstBar();
    co_await tween::Scale(room, 1.5f, 0.3f);
    room->Activate(false);
    seats->Activate(true);
    PlayEffect("Vo/72");
    co_await tween::Scale(seats, 1.5f, 0.3f).From().Eased(tween::Ease::Linear);
    for (MoveToSeat* child : seats->FindAllBelow<MoveToSeat>()) child->StartGame();
    // Slightly longer than the 1.5 s flash, so the children already take input when the hand
    // appears.
    co_await eng::Wait(1.6f);
    PlayEffect("Vo/73");
    Node* people = seats->Find("People");
    if (auto* ui = UI(); ui && people && people->childCount() > 0) ui->ShowHandClickTip(people->child(0)->position());
}

void GameViewController::FinishedRoad() {
    --roadCount;
    PlayMagicLoop();
    // Tested for exactly zero, so the walk starts once; roadCount has to begin at the number of
    // roads to trace.
    if (roadCount == 0) MovePeople();
}

void GameViewController::MovePeople() { StartRoutine(WalkToSeats()); }

// Each child walks to the start of its road, then to its seat; the tool ends 2 s later.
eng::Routine GameViewController::WalkToSeats() {
    PlayEffect("sounds/Lv2/walk");
    if (Node* seats = Stage("bg3"))
        for (MoveToSeat* child : seats->FindAllBelow<MoveToSeat>()) {
            Node* walker = child->node();
            if (walker->childCount() == 0) continue;
            eng::Ref<Node> ref(walker);
            eng::Ref<Node> seat = child->seat;
            // The first waypoint is a child of the walker and moves along with it, so its position
            // is taken now as a fixed target.
            tween::Move(walker, walker->child(0)->position(), 1).Eased(tween::Ease::Linear).Done([ref, seat] {
                if (ref && seat) tween::Move(ref.get(), seat->position(), 1).Eased(tween::Ease::Linear);
            });
        }
    PlayEffect("Vo/f_great");
    // Covers the two moves of 1 s each, so the tool is marked done when the children have arrived.
    co_await eng::Wait(2);
    EndOfTool3();
}

void GameViewController::EndOfTool3() {
    if (auto* ui = UI()) ui->ShowFirstBar();
    SetToolDone(Tool(2));
}

}  // namespace story::Level3
