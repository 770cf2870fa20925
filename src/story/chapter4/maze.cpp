/*
 * Runs the maze: a figure follows the finger, guards walk a loop of points, and the exit hands
 * play back to the chapter. TessaMove moves in physics steps while a press that began on the
 * figure is held. A guard's contact hides it until BtnReplay puts it back at startPos, and the
 * exit sets the end flag, which stops movement and capture, and starts Win. Win shows the panel,
 * then brings back the tool bar and the music and switches the maze off. PoliceAI steps from point
 * to point, and MoveLight only registers its fields.
 */
#include "story/chapter4/maze.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/rig/armature.h"
#include "engine/scene/world.h"
#include "framework/audio/audio_manager.h"
#include "story/chapter4/level4_view.h"

namespace story {

using eng::vec3;

namespace {

Level4::GameViewController* View() { return RunningChapterView<Level4::LevelPageManager>(); }

// A null collider counts as not tagged, so the contact handlers need no test of their own.
bool Tagged(const eng::Collider* other, const char* tag) { return other && other->node()->tag() == tag; }

}  // namespace

// ---- the figure

void TessaMove::Describe(eng::Type<TessaMove>& type) {
    type.Field("isMoved", &TessaMove::isMoved)
        .Field("speed", &TessaMove::speed)
        .Field("end", &TessaMove::end)
        .Field("MiGong", &TessaMove::MiGong)
        .Field("Replay", &TessaMove::Replay)
        .Field("vicPanel", &TessaMove::vicPanel)
        .Handler("BtnReplay", &TessaMove::BtnReplay)
        .Handler("OnContactBegin", &TessaMove::OnContactBegin)
        .Handler("OnOverlapBegin", &TessaMove::OnOverlapBegin);
}

// Every figure starts 200 units right of the maze's middle, at the height the scene gives it.
void TessaMove::OnFirstFrame() {
    const vec3 at = node()->localPosition();
    // Kept as a local position, because BtnReplay puts the figure back with it.
    startPos = {200, at.y, at.z};
    node()->SetLocalPosition(startPos);
}

// Press and release stay visible until a physics step has seen them, so reading them here, not
// as this frame's events, loses none that came in a frame without a step.
void TessaMove::OnPhysicsStep() {
    if (end) return;
    const eng::Input& input = eng::Input::Of(world());
    const eng::vec2 finger = input.pointerWorldPosition();
    if (input.PointerPressed()) {
        auto hits = eng::Physics::AllAlongRay(finger, eng::vec2(0), 0);
        if (!hits.empty()) {
            // Only the first hit counts, so something else lying in front of the figure keeps the
            // drag from starting.
            const std::string& name = hits.front().collider->node()->name();
            if (name == "moveTrigger" || name == "Tessa") isMoved = true;
        }
    }
    if (input.PointerReleased()) isMoved = false;
    // A finger that went down elsewhere and slides onto the figure doesn't move it, as isMoved is
    // set only at a press.
    if (!input.PointerHeld() || !isMoved) return;
    const vec3 at = node()->position();
    const float step = speed * world().time().physicsStep();
    vec3 to = at;
    const float dx = finger.x - at.x, dy = finger.y - at.y;
    // Each axis moves by itself and rests within 0.1 of the finger, which keeps the figure from
    // trembling around it: with dx 0.05 and dy 0.3 it only goes up.
    if (dx > 0.1f) to.x += step;
    if (dx < -0.1f) to.x -= step;
    if (dy > 0.1f) to.y += step;
    if (dy < -0.1f) to.y -= step;
    if (to != at) node()->SetPosition(to);
}

// Caught by a guard: the figure hides, its collider goes off, and the replay button shows.
void TessaMove::OnContactBegin(eng::Collider* other) {
    if (end || !Tagged(other, "Police")) return;
    if (Replay) Replay->Activate(true);
    PlayEffect("Sounds/LV4/fail");
    // The node stays active and is only scaled away, so BtnReplay can restore it.
    node()->SetLocalScale(vec3(0));
    if (auto* own = node()->Get<eng::Collider>()) own->SetEnabled(false);
}

void TessaMove::BtnReplay() {
    if (Replay) Replay->Activate(false);
    // Moved back while its collider is still off, so the figure can't be caught on the way.
    node()->SetLocalPosition(startPos);
    if (auto* body = node()->Get<eng::Body>()) body->ResetSweep();
    node()->SetLocalScale(vec3(1));
    if (auto* own = node()->Get<eng::Collider>()) own->SetEnabled(true);
}

void TessaMove::OnOverlapBegin(eng::Collider* other) {
    // The exit is what carries the tag "Wall" here.
    if (end || !Tagged(other, "Wall")) return;
    // Set before the routine, so a second overlap can't win twice and a guard can no longer catch
    // the figure.
    end = true;
    StartRoutine(Win());
}

eng::Routine TessaMove::Win() {
    if (auto* view = View())
        if (!view->pars.empty() && view->pars[0]) view->pars[0]->Play();
    PlayEffect("Sounds/LV4/win");
    eng::Ref<eng::Armature> rig;
    if (vicPanel) {
        vicPanel->SetLocalScale(vec3(1));
        rig = vicPanel->FindBelow<eng::Armature>();
    }
    if (rig) {
        co_await rig->Play(1);
        // Tested again after the wait, since the armature may have gone while the first animation
        // ran.
        if (rig) rig->Play(2);
    }
    eng::Ref<eng::Node> maze = MiGong;
    // Named before it is awaited: g++ 12 destroys a lambda made inside a co_await expression
    // twice, and the Ref it holds with it.
    std::function<void()> putAway = [maze] {
        auto& page = Level4::LevelPageManager::Instance;
        if (page && page->uiController) page->uiController->ShowFirstBar();
        framework::AudioManager::Instance()->PlayBgMusic("BGM/bg_lv4", true);
        if (maze) maze->Activate(false);
    };
    co_await DelayCallBack(2, putAway);
}

// Both parameters are taken by value, so they live in the routine's own frame through the wait; a
// reference could dangle by then.
eng::Routine TessaMove::DelayCallBack(float seconds, std::function<void()> callBack) {
    co_await eng::Wait(seconds);
    if (callBack) callBack();
}

// ---- a guard

void PoliceAI::Describe(eng::Type<PoliceAI>& type) {
    type.Field("aimPos", &PoliceAI::aimPos).Field("cur", &PoliceAI::cur).Field("speed", &PoliceAI::speed);
}

void PoliceAI::OnFirstFrame() {
    // Replaces whatever the field held; this is the distance covered in one call of MoveToNextPos,
    // in world units.
    speed = 0.02f;
    if (aimPos.size() < 2 || !aimPos[0] || !aimPos[1]) return;
    node()->SetLocalPosition(aimPos[0]->localPosition());
    // A guard wears the angles of the point it heads for, so at point 0 it takes those of point 1.
    node()->SetLocalAngles(aimPos[1]->localAngles());
}

void PoliceAI::MoveToNextPos() {
    if (aimPos.empty() || cur < 0 || cur >= static_cast<int>(aimPos.size()) || !aimPos[cur]) return;
    eng::Node* aim = aimPos[cur].get();
    const vec3 at = node()->position(), goal = aim->position();
    const eng::vec2 way(goal.x - at.x, goal.y - at.y);
    const float length = std::sqrt(way.x * way.x + way.y * way.y);
    // The last step is cut to what is left, so the guard never overshoots. It also avoids dividing
    // by zero when it already stands on the point.
    const eng::vec2 step = length <= speed ? way : way * (speed / length);
    node()->SetPosition({at.x + step.x, at.y + step.y, 0});
    const vec3 here = node()->localPosition(), there = aim->localPosition();
    const float dx = here.x - there.x, dy = here.y - there.y, dz = here.z - there.z;
    // Arrival is measured in local units, z included, though the step above is in world units.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) >= 2) return;
    // Wraps round: with four points, 3 is followed by 0.
    cur = (cur + 1) % static_cast<int>(aimPos.size());
    if (aimPos[cur]) node()->SetLocalAngles(aimPos[cur]->localAngles());
}

// ---- grid settings

void MoveLight::Describe(eng::Type<MoveLight>& type) {
    type.Field("startPos", &MoveLight::startPos)
        .Field("currPos", &MoveLight::currPos)
        .Field("unitDistance", &MoveLight::unitDistance)
        .Field("obstacle", &MoveLight::obstacle)
        .Field("finishPoint", &MoveLight::finishPoint)
        .Field("end", &MoveLight::end)
        .Field("isMoved", &MoveLight::isMoved);
}

}  // namespace story
