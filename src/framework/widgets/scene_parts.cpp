/*
 * Holds small components that work on their own node, mostly by comparing or blending once a
 * frame. The two display classes keep a wanted index beside the one last applied and act only when
 * they differ, so an animation can drive them by writing the wanted index alone. The eye and the
 * followers set their node's position every frame from a target, and the logo switches itself off
 * while its bounce runs.
 */
#include "framework/widgets/scene_parts.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "framework/audio/audio_manager.h"

namespace framework {

using eng::vec3;

void DisplayGameObjects::Describe(eng::Type<DisplayGameObjects>& type) {
    type.Field("displayIndex", &DisplayGameObjects::displayIndex);
}

int DisplayGameObjects::GetIndexInParent(const eng::Node* node) {
    if (!node || !node->parent()) return 0;
    const eng::Node* parent = node->parent();
    // Siblings are matched by name, not identity: among children a, b, b, the last one gets 1.
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->name() == node->name()) return i;
    return 0;
}

void DisplayGameObjects::ChangeDisplayWithIndex(int i) {
    // Both indices are set together, so OnFrame does not apply the same change again.
    displayIndex = _displayIndex = i;
    for (int k = 0; k < node()->childCount(); ++k) node()->child(k)->Activate(k == i);
}

// Adopts the first child that is already active instead of forcing displayIndex on the scene. If
// none is active both indices stay as they are, and OnFrame applies displayIndex when it differs.
void DisplayGameObjects::OnFirstFrame() {
    for (int k = 0; k < node()->childCount(); ++k) {
        if (node()->child(k)->activeItself()) {
            displayIndex = _displayIndex = k;
            return;
        }
    }
}

void DisplayGameObjects::OnFrame() {
    if (displayIndex != _displayIndex) ChangeDisplayWithIndex(displayIndex);
}

void DisplaySpriteFrames::Describe(eng::Type<DisplaySpriteFrames>& type) {
    type.Field("displaySpriteList", &DisplaySpriteFrames::displaySpriteList)
        .Field("displayIndex", &DisplaySpriteFrames::displayIndex);
}

// Looks up only what is not set yet, so targets assigned beforehand are kept. A node may have
// either target, or both.
void DisplaySpriteFrames::FindTargets() {
    if (!displayRender) displayRender = Get<eng::SpriteView>();
    if (!displayImage) displayImage = Get<eng::ui::Image>();
}

void DisplaySpriteFrames::Show(const std::shared_ptr<eng::Sprite>& sprite) {
    if (displayRender) displayRender->sprite = sprite;
    if (displayImage) {
        displayImage->sprite = sprite;
        // An image with no picture would draw a plain box: no picture shows nothing.
        displayImage->SetEnabled(sprite != nullptr);
    }
}

void DisplaySpriteFrames::changeDisplayWithIndex(int i) {
    if (displaySpriteList.empty()) return;
    if (i >= 0 && i < static_cast<int>(displaySpriteList.size())) {
        Show(displaySpriteList[i]);
        m_currentDisplayIndex = i;
        return;
    }
    Show(nullptr);
    // Both become -1, so OnFrame sees no difference and does not clear the picture again every
    // frame.
    m_currentDisplayIndex = displayIndex = -1;
}

void DisplaySpriteFrames::OnFirstFrame() {
    FindTargets();
    // Starts on frame 0 without touching displayIndex. If that was set to 3 beforehand, OnFrame
    // finds 3 against 0 and switches to it.
    changeDisplayWithIndex(0);
}

void DisplaySpriteFrames::OnFrame() {
    if (displayIndex == m_currentDisplayIndex) return;
    // Recorded before the change, because an empty list makes changeDisplayWithIndex return early
    // and the same index would be tried again every frame. After the list is filled later,
    // RefreshDisplay shows the picture.
    m_currentDisplayIndex = displayIndex;
    FindTargets();
    changeDisplayWithIndex(displayIndex);
}

void EyeFollowMouse::Describe(eng::Type<EyeFollowMouse>& type) {
    type.Field("radiusX", &EyeFollowMouse::radiusX)
        .Field("radiusY", &EyeFollowMouse::radiusY)
        .Field("followDamp", &EyeFollowMouse::followDamp)
        .Field("backDamp", &EyeFollowMouse::backDamp);
}

void EyeFollowMouse::UpdateData() {
    m_MinX = m_Pos.x - radiusX;
    m_MaxX = m_Pos.x + radiusX;
    m_MinY = m_Pos.y - radiusY;
    m_MaxY = m_Pos.y + radiusY;
}

void EyeFollowMouse::OnFirstFrame() {
    m_Pos = node()->localPosition();
    UpdateData();
}

void EyeFollowMouse::OnFrame() {
    // Worked out again each frame, so a radius changed while running takes effect.
    UpdateData();
    eng::Input& input = eng::Input::Of(world());
    float dt = world().time().frameStep();
    vec3 here = node()->localPosition();
    if (!input.PointerHeld()) {
        // Covers a share of the way to the rest place: a backDamp of 10 and a step of 0.02 give a
        // fifth. The clamp keeps a long frame from overshooting.
        node()->SetLocalPosition(glm::mix(here, m_Pos, std::clamp(backDamp * dt, 0.0f, 1.0f)));
        return;
    }
    // The finger at the camera's depth, so the eye looks out of the screen as much as across.
    eng::Camera* camera = eng::Camera::main();
    vec3 point(input.pointerWorldPosition(), camera ? camera->node()->position().z : 0.0f);
    vec3 d = point - here;
    // Normalizing a zero vector would give NaN, which would then stick in the position.
    if (glm::length(d) > 0) d = glm::normalize(d);
    // The aim is one unit away at most, however far the finger is. An offset of (3, 0, 4) becomes
    // (0.6, 0, 0.8), so depth takes its part of the unit and x moves by 0.6 only.
    vec3 aim = here + d;
    // The limits form a box around the rest place, with each axis cut on its own; z stays as it
    // was.
    aim.x = std::clamp(aim.x, m_MinX, m_MaxX);
    aim.y = std::clamp(aim.y, m_MinY, m_MaxY);
    aim.z = here.z;
    node()->SetLocalPosition(glm::mix(here, aim, std::clamp(followDamp * dt, 0.0f, 1.0f)));
}

void FollowMaster::Describe(eng::Type<FollowMaster>& type) { type.Field("master", &FollowMaster::master); }

// Copies the position only, and without a master the node stays put. If the master moves later in
// the same frame, this node is a frame behind it.
void FollowMaster::OnFrame() {
    if (master) node()->SetPosition(master->position());
}

void FollowMasterV2::Describe(eng::Type<FollowMasterV2>& type) { type.Field("master", &FollowMasterV2::master); }

void FollowMasterV2::OnLateFrame() {
    if (master) node()->SetPosition(master->position());
}

void LogoController::OnTap(eng::ui::PointerData&) {
    if (!enabled()) return;
    SetEnabled(false);
    AudioManager* audio = AudioManager::Instance();
    audio->PlayMusic("Home/femalelogo0011", 1, false, true);
    eng::Node* logo = node();
    const float s = m_sc;
    // Widens one axis while narrowing the other, then swaps them: from scale 1 to 1.05 by 0.95,
    // then 0.95 by 1.05, then back to rest. The last call lets taps in again, after 0.15 + 0.2 +
    // 0.15 = 0.5 seconds.
    eng::tween::Sequence::Make(this)
        .Add(eng::tween::Scale(logo, vec3(s + 0.05f, s - 0.05f, 1), 0.15f))
        .Add(eng::tween::Scale(logo, vec3(s - 0.05f, s + 0.05f, 1), 0.2f))
        .Add(eng::tween::Scale(logo, vec3(s, s, 1), 0.15f))
        .AddCall([this] { SetEnabled(true); });
    audio->PlaySoundEffect("Home/logohit", 1, 0);
}

void TapIndicator::Describe(eng::Type<TapIndicator>& type) {
    type.Field("area", &TapIndicator::area).Field("finger", &TapIndicator::finger);
}

}  // namespace framework
