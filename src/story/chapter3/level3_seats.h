#pragma once
// Chapter 3's seat puzzle (tool 2): four children, each with a hidden road to a seat. A press on
// a child shows its road as a shadow, and the finger traces it block by block; let go half-way
// and the trace starts again. When all four roads are traced the children walk to their seats.
// MoveToSeat is on each child, BlockInfo on each block of a road.
//
// Beside it, a second road puzzle that no chapter step starts (the Workshop has a station of
// it): a 6 x 6 grid on which a child draws its road cell by cell. FindSeat is on the child,
// RoadInfo on each cell; the cell at child index i * 6 + j of the grid is (i, j), and its
// pieces "h" and "v" join it to (i + 1, j) and (i, j + 1).
#include "engine/base/math.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"

namespace story::Level3 {

// The figures lie on layer 19, the road blocks and the grid's cells on layer 12.
inline constexpr int kFigureLayer = 19;
inline constexpr int kRoadLayer = 12;

class BlockInfo final : public eng::Component {
public:
    enum class People { Bram = 0, Noor = 1, Dara = 2, Vick = 3 };
    static void Describe(eng::Type<BlockInfo>& type);
    bool isFinished = false;  // traced in the present trace
    People curPeople = People::Bram;
};

class MoveToSeat final : public eng::Component {
public:
    using People = BlockInfo::People;
    static void Describe(eng::Type<MoveToSeat>& type);

    eng::Ref<eng::Node> seat;  // where the child walks at the end
    bool canMove = false;      // a trace is under way
    eng::Ref<eng::Node> tip;   // the hand that shows the road
    eng::Ref<eng::Node> RoadRoot;
    eng::Ref<eng::Particles> movePars;  // the trail under the finger
    People curPeople = People::Bram;
    bool isFinished = false;  // input ignored: during the road's flash, and for good once traced

    // Flashes the road twice, then takes input.
    void StartGame();
    void ShowRoad();
    void ShowRoadTip();
    void HideRoad();
    void HideTip();
    bool FinishedOrNot() const;
    void OnFrame() override;

private:
    std::vector<eng::SpriteView*> Blocks() const;
    bool done_ = false;  // the road traced, for good
};

class RoadInfo final : public eng::Component {
public:
    enum class mapState { road = 0, obstacle = 1, Occupied = 2, aim = 3 };
    enum class Master { bram = 0, noor = 1, dara = 2, vick = 3, empty = 4 };
    enum class SpriteDirection { empty = 0, right = 1, down = 2, both = 3 };
    static void Describe(eng::Type<RoadInfo>& type);

    mapState curState = mapState::road;
    Master curMaster = Master::empty;
    SpriteDirection curDirection = SpriteDirection::empty;
    eng::vec2 pos{0};

    void ShowRightSprite(std::shared_ptr<eng::Sprite> sprite, bool rotated);
    void ShowDownSprite(std::shared_ptr<eng::Sprite> sprite, bool rotated);
    void HideRightSprite();
    void HideDownSprite();
    void RecoverInfo();
    bool ShowsRight() const { return curDirection == SpriteDirection::right || curDirection == SpriteDirection::both; }
    bool ShowsDown() const { return curDirection == SpriteDirection::down || curDirection == SpriteDirection::both; }
    // The cell at grid (x, y) beside this one, or none off the grid: an edge cell has no
    // neighbour there.
    RoadInfo* Neighbour(int dx, int dy) const;
    void OnFirstFrame() override;

private:
    void Show(const char* piece, std::shared_ptr<eng::Sprite> sprite, bool rotated, int direction);
    void Hide(const char* piece, int direction);
    void FreeUnlessLedInto();
};

class FindSeat final : public eng::Component {
public:
    enum class People { bram = 0, noor = 1, dara = 2, vick = 3 };
    static void Describe(eng::Type<FindSeat>& type);

    eng::vec2 startPos{0}, curPos{0}, nextPos{0};
    eng::Ref<eng::Node> gridManager;  // 36 cells
    bool canMove = true;
    bool isFinished = false;
    People curPeople = People::bram;

    void Move();
    void ResetCurRoad();
    void OnFrame() override;

private:
    RoadInfo* Cell(eng::vec2 at) const;
    std::shared_ptr<eng::Sprite> Piece(const char* name) const;
    bool Mine(const RoadInfo* cell) const { return static_cast<int>(cell->curMaster) == static_cast<int>(curPeople); }
};

}  // namespace story::Level3

namespace eng {
template <>
struct EnumNames<story::Level3::BlockInfo::People> {
    static constexpr std::pair<const char*, int> values[] = {{"Bram", 0}, {"Noor", 1}, {"Dara", 2}, {"Vick", 3}};
};
template <>
struct EnumNames<story::Level3::FindSeat::People> {
    static constexpr std::pair<const char*, int> values[] = {{"bram", 0}, {"noor", 1}, {"dara", 2}, {"vick", 3}};
};
template <>
struct EnumNames<story::Level3::RoadInfo::mapState> {
    static constexpr std::pair<const char*, int> values[] = {{"road", 0}, {"obstacle", 1}, {"Occupied", 2}, {"aim", 3}};
};
template <>
struct EnumNames<story::Level3::RoadInfo::Master> {
    static constexpr std::pair<const char*, int> values[] = {
        {"bram", 0}, {"noor", 1}, {"dara", 2}, {"vick", 3}, {"empty", 4}};
};
template <>
struct EnumNames<story::Level3::RoadInfo::SpriteDirection> {
    static constexpr std::pair<const char*, int> values[] = {{"empty", 0}, {"right", 1}, {"down", 2}, {"both", 3}};
};
}  // namespace eng
