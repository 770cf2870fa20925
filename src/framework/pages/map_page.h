#pragma once
// The chapter map, scene "MapPage": six chapter nodes along a road, a walker standing at the
// chapter last chosen, the open chapters tappable and the locked ones not. A chapter opened by
// the last completion comes in grey and lights up once every node has popped in. A tap on an
// open node walks the walker along the road to it and loads that chapter; every third
// completion offers the rating. Three components share the work: the page (MapPageManager),
// the map and its walker (MapPageViewController) and the button bar (MapUIController).
//
// The nodes are the children of roadLvs in chapter order, each named with one character and
// its chapter number ("L1" .. "L6"); each has a sprite, a collider that makes it tappable, a
// first child where particles play and a second where the walker stands.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_sheet.h"
#include "engine/ui/selectable.h"
#include "framework/input/touch_event.h"
#include "framework/pages/game_page_manager.h"

namespace framework {

class MapPageViewController final : public eng::Component {
public:
    static void Describe(eng::Type<MapPageViewController>& type);

    // The chapter a node's name gives: the name without its first character, as a whole number;
    // nothing when that is no number.
    static std::optional<int> ChapterOfNode(std::string_view name);
    // "Level2" .. "Level6" for those chapters, "Level1" for any other.
    static std::string LevelScene(int lv);
    // The chapters whose stand points the walker visits going from one chapter to another, its
    // own first.
    static std::vector<int> WalkChapters(int from, int to);

    std::vector<eng::Ref<eng::Particles>> par;  // 0 on a chapter just opened, 1 on a tapped node
    eng::Ref<eng::Node> container;              // the whole map, zoomed on arrival and departure
    eng::Ref<eng::Node> roadLvs;
    std::shared_ptr<eng::Sprite> mapStatusGray;      // just opened, not yet revealed
    std::shared_ptr<eng::Sprite> mapStatusUnlocked;  // open
    std::shared_ptr<eng::Sprite> mapStatusCurrent;   // where the walker stands
    std::shared_ptr<eng::Sprite> mapStatusClick;     // chosen
    eng::Ref<eng::Node> sign;                        // the walker
    bool m_HaveUnlockMap = false;
    int m_CurrentUnlockMap = 0;
    int m_CurrentLv = 1;
    int m_NextLv = 1;
    std::vector<eng::Ref<eng::Node>> m_PathNodes;  // stand points still to visit

    // After preloading: the current chapter's look, and the chapter just opened, greyed.
    void Init();
    // Once the overlay has gone: the nodes pop in, the new chapter lights up, the walker shows.
    eng::Routine ShowAnim();
    // Walks the walker along m_PathNodes, then loads the chosen chapter.
    eng::Routine Move();
    void LoadNextLv();
    // The layer input's tap, its pointerOnObject the node.
    void OnClick(TouchEvent* touch);

    void OnWake() override;

private:
    int LevelCount() const;
    // The node of a chapter; nullptr outside the road.
    eng::Node* LevelNode(int lv) const;
    eng::Node* StandPoint(int lv) const;
    void SetLook(int lv, const std::shared_ptr<eng::Sprite>& look) const;
    void SetTouchable(int lv, bool on) const;
    // The saved chapter, kept on the road whatever was stored.
    int CurrentChapter() const;
};

// The map is taller than any view: this keeps its content (a child of the zoomed container)
// inside the view while a finger drags it up and down, and keeps the walker in the middle
// whenever the walker moves (it is placed, or walks). Drags come as the layer input's "OnMove".
class MapScroll final : public eng::Component {
public:
    static void Describe(eng::Type<MapScroll>& type);

    eng::Ref<eng::Node> content;  // moves in y, in its parent's space
    eng::Ref<eng::Node> follow;   // kept in the middle while it moves
    float halfHeight = 14;        // of the map, from the content's origin, in its units

    void OnMove(TouchEvent* touch);
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    void ScrollTo(float y);
    void Centre();
    eng::vec3 m_followedAt{0};
};

// The walker on the map: Tessa swims below the shore line and walks on land above it, facing
// the way she goes.
class MapWalker final : public eng::Component {
public:
    static void Describe(eng::Type<MapWalker>& type);

    eng::Ref<eng::Node> sea, land;  // the two rigs
    float shore = 0;                // the shore line, in the walker's parent's space

    void OnLateFrame() override;

private:
    eng::vec3 m_last{0};
    bool m_started = false;
    bool m_facingLeft = false;
};

class MapUIController final : public eng::Component {
public:
    static void Describe(eng::Type<MapUIController>& type);

    eng::Ref<eng::ui::Toggle> btnSound;  // on means muted
    eng::Ref<eng::Node> btnHome;         // its action is bound in the scene
    eng::Ref<eng::Node> btnMoregame;

    void Init() {}
    // Once the overlay has gone: the buttons drop in, the toggle shows the saved sound.
    eng::Routine ShowUI();
    // The toggle's handler: muted when on; saved at once and heard at once.
    void OnAudioChange(bool value);
};

class MapPageManager final : public GamePageManager {
public:
    static void Describe(eng::Type<MapPageManager>& type);

    // The rating is offered after every third completion, until it has been used.
    static bool OffersRating(int completions, bool rated);

    static inline eng::Ref<MapPageManager> Instance;
    eng::Ref<MapPageViewController> viewController;
    eng::Ref<MapUIController> uiController;

    // Only Instance: the map looks nothing up in its scene.
    void OnWake() override { Instance = this; }
    void Init() override;
    void OnLoadingRemoved() override;
};

}  // namespace framework
