/*
 * Shows the chapter map, walks the marker to the tapped chapter and loads that chapter's scene.
 * The page starts the map's and the button bar's routines once the overlay has gone; a tap then
 * leads through OnClick and Move to LoadNextLv. MapScroll and MapWalker are not called by the map:
 * each watches positions every late frame, so the view and the figure follow whatever moves the
 * marker. The chosen chapter lives in UnlockManager::currentLv, which is how it lasts beyond this
 * scene.
 */
#include "framework/pages/map_page.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rig/armature.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "framework/audio/audio_manager.h"
#include "framework/pages/loading.h"
#include "framework/platform/platform_calls.h"
#include "framework/progress/unlock_manager.h"
#include "framework/views/block_layer.h"

namespace framework {

namespace {

// Caps the road: further children of roadLvs are ignored, and no level scene above this number is
// asked for.
constexpr int kLastChapter = 6;
// Seconds, not speed: a leg of 3 units takes 1.5 s, and a larger value makes the walker slower.
constexpr float kSecondsPerUnit = 0.5f;  // the walker's pace along the road

void PlayEffect(const std::string& path, float delay = 0) { AudioManager::Instance()->PlaySoundEffect(path, 1, delay); }

}  // namespace

// ----- the map -----

void MapPageViewController::Describe(eng::Type<MapPageViewController>& type) {
    type.Field("par", &MapPageViewController::par)
        .Field("container", &MapPageViewController::container)
        .Field("roadLvs", &MapPageViewController::roadLvs)
        .Field("mapStatusGray", &MapPageViewController::mapStatusGray)
        .Field("mapStatusUnlocked", &MapPageViewController::mapStatusUnlocked)
        .Field("mapStatusCurrent", &MapPageViewController::mapStatusCurrent)
        .Field("mapStatusClick", &MapPageViewController::mapStatusClick)
        .Field("sign", &MapPageViewController::sign)
        .Handler("OnClick", &MapPageViewController::OnClick);
}

// Drops the first character and reads the rest as a number: "L3" gives 3, while "L" and "L3a" give
// nothing. The result is not checked against the road; callers do that through LevelNode.
std::optional<int> MapPageViewController::ChapterOfNode(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    std::string_view digits = name.substr(1);
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The second test refuses trailing characters, which from_chars would otherwise leave unread
    // without an error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// 4 gives "Level4"; 1 and anything outside the road, such as 0 or 9, give "Level1".
std::string MapPageViewController::LevelScene(int lv) {
    return lv >= 2 && lv <= kLastChapter ? "Level" + std::to_string(lv) : "Level1";
}

// Both ends are included, in walking order: 2 to 4 gives 2, 3, 4 and 4 to 2 gives 4, 3, 2. Equal
// ends give one entry.
std::vector<int> MapPageViewController::WalkChapters(int from, int to) {
    std::vector<int> chapters;
    for (int lv = std::min(from, to); lv <= std::max(from, to); ++lv) chapters.push_back(lv);
    if (to < from) std::reverse(chapters.begin(), chapters.end());
    return chapters;
}

int MapPageViewController::LevelCount() const { return roadLvs ? std::min(roadLvs->childCount(), kLastChapter) : 0; }

// Chapters count from 1, children from 0. Null for any number off the road, so the other methods
// use this as their range check.
eng::Node* MapPageViewController::LevelNode(int lv) const {
    return lv >= 1 && lv <= LevelCount() ? roadLvs->child(lv - 1) : nullptr;
}

// The level's second child marks where the walker stands; its first child is where ShowAnim and
// OnClick hang their particles.
eng::Node* MapPageViewController::StandPoint(int lv) const {
    eng::Node* level = LevelNode(lv);
    return level ? level->child(1) : nullptr;
}

void MapPageViewController::SetLook(int lv, const std::shared_ptr<eng::Sprite>& look) const {
    eng::Node* level = LevelNode(lv);
    if (auto* view = level ? level->Get<eng::SpriteView>() : nullptr) view->sprite = look;
}

void MapPageViewController::SetTouchable(int lv, bool on) const {
    eng::Node* level = LevelNode(lv);
    if (auto* collider = level ? level->Get<eng::Collider>() : nullptr) collider->SetEnabled(on);
}

// The inner max matters on an empty road: std::clamp needs its upper bound to be no lower than 1.
// On a road of 6, a stored 9 becomes 6 and a stored 0 becomes 1.
int MapPageViewController::CurrentChapter() const {
    // A damaged or hand-edited setting must not send the walker off the road.
    return std::clamp(UnlockManager::currentLv, 1, std::max(LevelCount(), 1));
}

void MapPageViewController::OnWake() {
    m_CurrentLv = CurrentChapter();
    if (sign) {
        if (eng::Node* stand = StandPoint(m_CurrentLv)) sign->SetPosition(stand->position());
        sign->SetLocalScale(eng::vec3(0));
    }
    // Scaled to nothing here and grown one after another in ShowAnim. LevelNode cannot be null
    // inside this range.
    for (int lv = 1; lv <= LevelCount(); ++lv) LevelNode(lv)->SetLocalScale(eng::vec3(0));
    // More chapters may be unlocked than the road has, so the count is cut to the road's length.
    int open = std::min(UnlockManager::instance()->GetUnlockMapLevel(), LevelCount());
    for (int lv = 1; lv <= open; ++lv) {
        SetLook(lv, mapStatusUnlocked);
        SetTouchable(lv, true);
    }
    if (container) {
        // Starts enlarged and settles to normal in 2 s; MapScroll adjusts its limits as the zoom
        // changes.
        container->SetLocalScale(eng::vec3(1.3f, 1.3f, 1));
        eng::tween::Scale(container.get(), eng::vec3(1), 2);
    }
}

// Relies on OnWake having set the unlocked looks, which it partly overrides: first the current
// chapter, then a chapter just opened, which goes back to gray until ShowAnim reveals it.
void MapPageViewController::Init() {
    SetLook(CurrentChapter(), mapStatusCurrent);
    auto& shared = BasePageManager::sharedData;
    auto found = shared.find("UnlockedMap");
    if (found == shared.end()) return;
    // The pointer form of any_cast gives null on another type instead of throwing; that becomes 0,
    // which is no chapter, so there is no reveal.
    const int* opened = std::any_cast<int>(&found->second);
    m_CurrentUnlockMap = opened ? *opened : 0;
    // Taken out so that the reveal plays once and not on every later visit. The value has been
    // copied by now, since erasing ends the life of what opened points to.
    shared.erase(found);
    if (!LevelNode(m_CurrentUnlockMap)) return;
    m_HaveUnlockMap = true;
    SetLook(m_CurrentUnlockMap, mapStatusGray);
    // OnWake made it touchable with the other open chapters; it must not be tapped before it is
    // shown as open.
    SetTouchable(m_CurrentUnlockMap, false);
}

// Each chapter starts 0.1 s after the one before, without waiting for its 0.5 s tween. On a road
// of 6 the last starts about 1.2 s in and is full size at about 1.7 s.
eng::Routine MapPageViewController::ShowAnim() {
    co_await eng::Wait(0.7f);
    for (int lv = 1; lv <= LevelCount(); ++lv) {
        eng::tween::Scale(LevelNode(lv), eng::vec3(1), 0.5f).Eased(eng::tween::Ease::OutBack);
        PlayEffect("UI/button_common");
        co_await eng::Wait(0.1f);
    }
    if (m_HaveUnlockMap) {
        SetLook(m_CurrentUnlockMap, mapStatusUnlocked);
        SetTouchable(m_CurrentUnlockMap, true);
        if (!par.empty() && par[0]) {
            // The particles hang under the level's marker, so they stay with it while the map
            // scrolls or zooms.
            par[0]->node()->SetParent(LevelNode(m_CurrentUnlockMap)->child(0), false);
            par[0]->node()->SetLocalPosition(eng::vec3(0));
            par[0]->Play();
        }
        PlayEffect("UI/shiny");
    }
    PlayEffect("UI/show");
    if (sign) eng::tween::Scale(sign.get(), eng::vec3(1), 0.4f).Eased(eng::tween::Ease::OutBack);
}

void MapPageViewController::OnClick(TouchEvent* touch) {
    eng::Node* tapped = touch ? touch->pointerOnObject.get() : nullptr;
    std::optional<int> chosen = tapped ? ChapterOfNode(tapped->name()) : std::nullopt;
    // A name that gives no chapter of the road must not leave the input blocked.
    if (!chosen || !LevelNode(*chosen)) return;
    // Never removed: it goes with the map when the chapter's scene loads.
    BlockLayer::Show("BlockLayer2");
    PlayEffect("UI/level_choose");
    // Only noted here; m_CurrentLv stays the starting point until the walk is over.
    m_NextLv = *chosen;
    if (par.size() > 1 && par[1] && tapped->child(0)) {
        par[1]->node()->SetParent(tapped->child(0), false);
        par[1]->node()->SetLocalPosition(eng::vec3(0));
        par[1]->Play();
    }
    // Not waited for: the squash takes about 0.42 s and runs beside the walk or the load.
    auto squash = eng::tween::Sequence::Make(tapped);
    squash.Add(eng::tween::Scale(tapped, eng::vec3(1.13f, 0.87f, 1), 0.125f))
        .Add(eng::tween::Scale(tapped, eng::vec3(0.87f, 1.13f, 1), 0.125f))
        .Add(eng::tween::Scale(tapped, eng::vec3(1), 1.0f / 6));
    if (m_NextLv == m_CurrentLv) {
        SetLook(m_NextLv, mapStatusClick);
        LoadNextLv();
        return;
    }
    m_PathNodes.clear();
    // The path starts with the chapter the walker already stands on, so its first leg normally has
    // no length. Chapters without a stand point are left out.
    for (int lv : WalkChapters(m_CurrentLv, m_NextLv))
        if (eng::Node* stand = StandPoint(lv)) m_PathNodes.emplace_back(stand);
    // The chapter being left loses its current look before the walker sets off.
    SetLook(m_CurrentLv, mapStatusUnlocked);
    StartRoutine(Move());
}

// Takes one point at a time and waits for each leg to end before the next. Points are held as Refs
// and tested, because nodes can go away during the waits.
eng::Routine MapPageViewController::Move() {
    while (!m_PathNodes.empty()) {
        eng::Ref<eng::Node> point = m_PathNodes.front();
        m_PathNodes.erase(m_PathNodes.begin());
        if (!point || !sign) continue;
        eng::tween::StopAll(sign.get());
        eng::vec3 to = point->position();
        eng::vec3 from = sign->position();
        // Measured in x and y only, so a difference in depth does not slow the walker. The time
        // grows with the distance, which with linear easing keeps one pace over short and long
        // legs.
        float distance = glm::length(eng::vec2(to) - eng::vec2(from));
        // Aimed in the walker's own space: the map may scroll under it while it goes.
        eng::Node* space = sign->parent();
        eng::vec3 aim = space ? space->ToLocalPoint(to) : to;
        auto leg = eng::tween::LocalMove(sign.get(), aim, distance * kSecondsPerUnit).Eased(eng::tween::Ease::Linear);
        co_await leg;
    }
    m_CurrentLv = m_NextLv;
    SetLook(m_NextLv, mapStatusClick);
    LoadNextLv();
}

void MapPageViewController::LoadNextLv() {
    std::string scene = LevelScene(m_NextLv);
    // Set and saved before the load is asked for, so the map opens on this chapter next time:
    // CurrentChapter reads this value.
    UnlockManager::currentLv = m_NextLv;
    UnlockManager::instance()->SaveCurrentlv();
    if (container) eng::tween::Scale(container.get(), eng::vec3(1.3f, 1.3f, 1), 3);
    if (Loading* loading = Loading::Create(scene, 1)) loading->OnLoadStart.Add(this, [](Loading*) {});
}

// ----- scrolling and the walker -----

void MapScroll::Describe(eng::Type<MapScroll>& type) {
    type.Field("content", &MapScroll::content)
        .Field("follow", &MapScroll::follow)
        .Field("halfHeight", &MapScroll::halfHeight)
        .Handler("OnMove", &MapScroll::OnMove);
}

// Sets the content's height within what the view allows. With halfHeight 10 and half a view of 5
// the reach is 5; at zoom 1.25 the view covers only 4, so the reach is 6. A map smaller than the
// view gets reach 0 and stays centred. The floor of 0.01 keeps a zero scale from dividing by zero.
void MapScroll::ScrollTo(float y) {
    if (!content) return;
    eng::Node* zoom = content->parent();
    float scale = zoom ? zoom->worldScale().y : 1;
    float viewHalf = eng::Input::Of(world()).screen().visibleDesignSize().y / eng::ScreenMap::kPixelsPerUnit / 2;
    float reach = std::max(halfHeight - viewHalf / std::max(scale, 0.01f), 0.0f);
    eng::vec3 p = content->localPosition();
    content->SetLocalPosition({p.x, std::clamp(y, -reach, reach), p.z});
}

// Stores the walker's local position, which OnLateFrame compares to tell a walk from a scroll. A
// walker at y = 3 in the content's space asks for an offset of -3, which ScrollTo may cut at the
// map's edge.
void MapScroll::Centre() {
    if (!content || !follow) return;
    m_followedAt = follow->localPosition();
    // The container stands in the middle of the view: the content's offset there brings the
    // walker to it.
    ScrollTo(-content->ToLocalPoint(follow->position()).y);
}

void MapScroll::OnFirstFrame() { Centre(); }

void MapScroll::OnLateFrame() {
    // Only a moving walker pulls the view back to itself; while it stands, the player's own
    // scrolling is kept.
    if (follow && follow->localPosition() != m_followedAt)
        Centre();
    else if (content)
        ScrollTo(content->localPosition().y);  // the zoom changes how far the map may go
}

void MapScroll::OnMove(TouchEvent* touch) {
    if (!touch || !content) return;
    eng::Node* zoom = content->parent();
    float scale = zoom ? zoom->worldScale().y : 1;
    // The drag is divided by the zoom so that the map keeps up with the finger: at zoom 1.3 a drag
    // of 1.3 moves the content by 1.
    ScrollTo(content->localPosition().y + touch->detal.y / std::max(scale, 0.01f));
}

void MapWalker::Describe(eng::Type<MapWalker>& type) {
    type.Field("sea", &MapWalker::sea).Field("land", &MapWalker::land).Field("shore", &MapWalker::shore);
}

// Works out gait and direction from the change in position since the last frame, so whatever moves
// the node needs to tell it nothing.
void MapWalker::OnLateFrame() {
    eng::vec3 here = node()->localPosition();
    bool onLand = here.y > shore;
    // On the first frame there is no earlier position to compare with, so m_started keeps the
    // figure from seeming to walk.
    bool moving = m_started && here != m_last;
    if (sea) sea->Activate(!onLand);
    if (land) {
        land->Activate(onLand);
        auto* legs = land->Get<eng::Armature>();
        const char* gait = moving ? "walk" : "idle";
        // Played only on a change of gait; calling Play every frame would keep starting the
        // animation over.
        if (onLand && legs && legs->currentName() != gait) legs->Play(gait);
    }
    // Straight up or down movement keeps the last direction, and the threshold stops tiny shifts
    // from flipping the figure.
    if (moving && std::abs(here.x - m_last.x) > 0.001f) m_facingLeft = here.x < m_last.x;
    for (eng::Node* rig : {sea.get(), land.get()}) {
        if (!rig) continue;
        eng::vec3 scale = rig->localScale();
        // The absolute value comes first so that the sign is set, not toggled: without it a figure
        // facing left would flip every frame. The size is kept.
        scale.x = std::abs(scale.x) * (m_facingLeft ? -1.0f : 1.0f);
        rig->SetLocalScale(scale);
    }
    // Must stay after the comparisons above, which need the previous frame's position.
    m_last = here;
    m_started = true;
}

// ----- the button bar -----

void MapUIController::Describe(eng::Type<MapUIController>& type) {
    type.Field("btnSound", &MapUIController::btnSound)
        .Field("btnHome", &MapUIController::btnHome)
        .Field("btnMoregame", &MapUIController::btnMoregame)
        .Handler("OnAudioChange", &MapUIController::OnAudioChange);
}

eng::Routine MapUIController::ShowUI() {
    co_await eng::Wait(0.1f);
    if (btnHome) eng::tween::AnchorPosY(btnHome.get(), -60, 0.2f).Eased(eng::tween::Ease::OutBack);
    PlayEffect("UI/RopeSwing");
    if (!btnSound) co_return;
    // Starts as the home button's 0.2 s drop ends, and the second sound is delayed by the same
    // amount.
    eng::tween::AnchorPosY(btnSound->node(), -60, 0.2f).After(0.2f).Eased(eng::tween::Ease::OutBack);
    PlayEffect("UI/RopeSwing", 0.2f);
    eng::Runtime* runtime = eng::Runtime::Current();
    bool muted = runtime && runtime->prefs().Get(UnlockManager::kAudioKey, 1) == 0;
    // Ticked means muted, so a saved 0 ticks it. The tick is set quietly and before the listener
    // is added, so showing the saved state is not taken for a change by the player.
    btnSound->SetTickedQuietly(muted);
    btnSound->onChange.Add(this, &MapUIController::OnAudioChange);
}

// The value is the tick, the reverse of what is stored: true sets volume 0 and saves 0. The launch
// page reads the same key at the next start.
void MapUIController::OnAudioChange(bool value) {
    PlayEffect("UI/button_common");
    if (btnSound) btnSound->SetTickedQuietly(value);
    AudioManager::Instance()->SetVolume(value ? 0.0f : 1.0f);
    if (eng::Runtime* runtime = eng::Runtime::Current()) {
        runtime->prefs().Set(UnlockManager::kAudioKey, value ? 0 : 1);
        runtime->prefs().Save();
    }
}

// ----- the page -----

void MapPageManager::Describe(eng::Type<MapPageManager>& type) {
    type.Base<GamePageManager>()
        .Field("viewController", &MapPageManager::viewController)
        .Field("uiController", &MapPageManager::uiController);
}

// Offers at 3, 6, 9 and so on until rated. The first test is needed because 0 is divisible by 3 as
// well.
bool MapPageManager::OffersRating(int completions, bool rated) {
    return completions > 0 && completions % 3 == 0 && !rated;
}

void MapPageManager::Init() {
    if (viewController) viewController->Init();
    if (uiController) uiController->Init();
}

void MapPageManager::OnLoadingRemoved() {
    // Each routine is started on the controller it belongs to rather than on the page, and the two
    // run side by side.
    if (viewController) viewController->StartRoutine(viewController->ShowAnim());
    if (uiController) uiController->StartRoutine(uiController->ShowUI());
    UnlockManager* progress = UnlockManager::instance();
    if (OffersRating(progress->GetLvCompleteCount(), progress->GetRateused())) PlatformCalls::ShowRateUsPopUp();
}

}  // namespace framework
