#pragma once
// Tweens of a node's transform. Each has the node as its target, so destroying the node ends
// them. Moves are in world space unless named Local; AnchorPos moves a rect node's anchored
// position (a node without a rect moves its local position).
#include "engine/scene/node.h"
#include "engine/tween/property.h"

namespace eng::tween {

// Fast takes the shortest way to the end angle and lands on it as given; Beyond turns through
// every degree between start and end (0 to 720 turns twice).
enum class RotateMode { Fast, Beyond };

Tween Move(Node* node, vec3 end, float duration);
Tween MoveX(Node* node, float x, float duration);
Tween MoveY(Node* node, float y, float duration);
Tween LocalMove(Node* node, vec3 end, float duration);
Tween LocalMoveX(Node* node, float x, float duration);
Tween LocalMoveY(Node* node, float y, float duration);
Tween AnchorPos(Node* node, vec2 end, float duration);
Tween AnchorPosX(Node* node, float x, float duration);
Tween AnchorPosY(Node* node, float y, float duration);

Tween Scale(Node* node, vec3 end, float duration);
// All three axes to the same value.
Tween Scale(Node* node, float end, float duration);
Tween ScaleX(Node* node, float x, float duration);
Tween ScaleY(Node* node, float y, float duration);

// World Euler angles in degrees; the float forms turn about z.
Tween Rotate(Node* node, vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(Node* node, float z, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Node* node, vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Node* node, float z, float duration, RotateMode mode = RotateMode::Fast);

// Shakes around the value at the start and comes back to it exactly. strength is per axis;
// vibrato shakes a second; randomness (0..180 degrees) how far each shake turns from the
// opposite of the last; fadeOut makes them die down. Random draws come from the world's
// decoration stream.
struct ShakeOptions {
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
};
Tween ShakePosition(Node* node, float duration, vec3 strength, ShakeOptions options = {});
Tween ShakePosition(Node* node, float duration, float strength = 1, ShakeOptions options = {});
Tween ShakeAnchorPos(Node* node, float duration, vec2 strength, ShakeOptions options = {});
Tween ShakeRotation(Node* node, float duration, vec3 strength, ShakeOptions options = {});
// About z only.
Tween ShakeRotation(Node* node, float duration, float strength = 90, ShakeOptions options = {});
Tween ShakeScale(Node* node, float duration, vec3 strength, ShakeOptions options = {});

// Jumps to end (world, or local) in `jumps` arcs of height `power` in y, landing exactly on end.
Tween Jump(Node* node, vec3 end, float power, int jumps, float duration);
Tween LocalJump(Node* node, vec3 end, float power, int jumps, float duration);
Tween AnchorJump(Node* node, vec2 end, float power, int jumps, float duration);

// Springs out by punch and back to the value at the start, vibrato times, each swing back
// scaled by elasticity (0..1).
Tween PunchScale(Node* node, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Node* node, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Node* node, vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

}  // namespace eng::tween

namespace eng {

template <>
struct EnumNames<tween::RotateMode> {
    static constexpr std::pair<const char*, int> values[] = {{"Fast", 0}, {"Beyond", 1}};
};

}  // namespace eng
