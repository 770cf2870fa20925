/*
 * Builds tweens of a node's position, scale, angles and anchor offset. Small closures read and
 * write the property, a builder wraps them in a PropertyCore, and Launch hands back the Tween.
 * Plain moves use the core's straight mix, while Fast rotations, shakes, punches and jumps install
 * a shape, either directly or from prepare once the start value is known. Render consults the
 * shape only strictly between the ends, so a shape need not hit them itself. The closures hold the
 * node by plain pointer, which relies on the node also being the tween's target.
 */
#include "engine/tween/node_tweens.h"

#include <cmath>
#include <vector>

#include "engine/scene/world.h"

namespace eng::tween {

namespace {

template <class T>
Tween Node3(Node* n, T end, float duration, std::function<T()> get, std::function<void(T)> set) {
    return Launch(MakeProperty<T>(n, std::move(get), std::move(set), end, duration));
}

// One axis of a vec3 property, leaving the others as they are at each update.
Tween Axis(Node* n, int axis, float end, float duration, std::function<vec3()> get, std::function<void(vec3)> set) {
    return Node3<float>(
        n, end, duration, [get, axis] { return get()[axis]; },
        [get, set, axis](float v) {
            // Read again at each update rather than cached, so MoveX and MoveY can run on one node
            // together without undoing each other's axis.
            vec3 p = get();
            p[axis] = v;
            set(p);
        });
}

std::function<vec3()> WorldPos(Node* n) {
    return [n] { return n->position(); };
}
std::function<void(vec3)> SetWorldPos(Node* n) {
    return [n](vec3 p) { n->SetPosition(p); };
}
std::function<vec3()> LocalPos(Node* n) {
    return [n] { return n->localPosition(); };
}
std::function<void(vec3)> SetLocalPos(Node* n) {
    return [n](vec3 p) { n->SetLocalPosition(p); };
}
// Widens the 2D offset with z 0 so that it fits the vec3 builders; the matching setter drops z
// again.
std::function<vec3()> AnchorOffset(Node* n) {
    return [n] { return vec3(n->anchorOffset(), 0); };
}
std::function<void(vec3)> SetAnchorOffset(Node* n) {
    return [n](vec3 p) { n->SetAnchorOffset(vec2(p)); };
}
std::function<vec3()> LocalScale(Node* n) {
    return [n] { return n->localScale(); };
}
std::function<void(vec3)> SetLocalScale(Node* n) {
    return [n](vec3 s) { n->SetLocalScale(s); };
}
std::function<vec3()> WorldEuler(Node* n) {
    return [n] { return n->angles(); };
}
std::function<void(vec3)> SetWorldEuler(Node* n) {
    return [n](vec3 e) { n->SetAngles(e); };
}
std::function<vec3()> LocalEuler(Node* n) {
    return [n] { return n->localAngles(); };
}
std::function<void(vec3)> SetLocalEuler(Node* n) {
    return [n](vec3 e) { n->SetLocalAngles(e); };
}

// The result may leave 0..360 on purpose: from 350 to 10 the shortest difference is +20, giving
// 370, so a mix goes forward through 360 instead of back through 180.
float Turn(float from, float to) { return from + DeltaAngle(from, to); }
vec3 Turn(vec3 from, vec3 to) { return {Turn(from.x, to.x), Turn(from.y, to.y), Turn(from.z, to.z)}; }

// Fast: interpolate along the shortest turn, but land on the end angle as given.
template <class T>
Tween Rotation(Tween t, RotateMode mode) {
    if (mode == RotateMode::Fast) {
        // The cast is unchecked, so T must be the type the tween was made with: vec3 after
        // Node3<vec3>, float after Axis.
        auto core = static_cast<PropertyCore<T>*>(t.core());
        core->prepare = [](PropertyCore<T>& c) {
            // Relative and From tweens keep the straight mix, so a relative turn of 360 goes all
            // the way round instead of shrinking to nothing.
            if (c.relative || c.fromSet) return;
            T via = Turn(c.start, c.end);
            // Only the path in between heads for via; the last update sets c.end, so 350 to 10
            // nears 370 and then lands on 10, the same direction.
            c.shape = [via](const PropertyCore<T>& p, float e, float) { return detail::Mix(p.start, via, e); };
        };
    }
    return t;
}

// Offsets from the start, one a segment of equal time: 0, the shakes, then 0 again.
struct Path {
    std::vector<vec3> points;
    vec3 At(float e) const {
        if (points.size() < 2) return vec3(0);
        // Eases such as OutBack overshoot, so e is clamped before it becomes an index.
        float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
        // Capping i at the last segment keeps points[i + 1] in range. With 4 points and e = 1, x
        // is 3 and i is 2, so the mix factor is 1 and gives points[3].
        size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
        return detail::Mix(points[i], points[i + 1], x - static_cast<float>(i));
    }
};

Path ShakePath(Random& random, float duration, vec3 strength, const ShakeOptions& o) {
    // At least two shakes, however short the tween. A vibrato of 10 over 0.5 seconds gives 5
    // shakes, hence 7 points and 6 segments with the zeros at both ends.
    int n = std::max(2, static_cast<int>(std::lround(o.vibrato * duration)));
    float spread = std::clamp(o.randomness, 0.0f, 180.0f);
    Path path;
    path.points.push_back(vec3(0));
    float angle = random.Range(0.0f, 360.0f);
    float sign = 1;
    for (int k = 0; k < n; ++k) {
        // Falls linearly but never reaches 0 within the loop: with n = 5 the factors are 1, 0.8,
        // 0.6, 0.4 and 0.2.
        float decay = o.fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
        // Half a turn plus a random part: a spread of 0 swings back and forth along one line, 180
        // allows any direction.
        if (k > 0) angle += 180 + random.Range(-spread, spread);
        float a = angle * kPi / 180;
        // x and y swing in a plane; z alternates, with some of its size left to chance.
        float z = sign * (1 - random.Range(0.0f, spread / 180.0f) * 0.5f);
        sign = -sign;
        path.points.push_back(vec3(std::cos(a) * strength.x, std::sin(a) * strength.y, z * strength.z) * decay);
    }
    path.points.push_back(vec3(0));
    return path;
}

Tween Shake(Node* n, float duration, vec3 strength, const ShakeOptions& o, std::function<vec3()> get,
            std::function<void(vec3)> set) {
    auto core = MakeProperty<vec3>(n, std::move(get), std::move(set), vec3(0), duration);
    core->prepare = [strength, o](PropertyCore<vec3>& c) {
        // Overrides the placeholder end given above, so the final update writes the start value
        // back exactly.
        c.end = c.start;
        auto path =
            std::make_shared<Path>(ShakePath(c.world->decorationRandom(), static_cast<float>(c.duration), strength, o));
        // The points are drawn once, when prepare runs, and shared by the updates that follow;
        // drawing inside the shape would give a new path each frame.
        c.shape = [path](const PropertyCore<vec3>& p, float e, float) { return p.start + path->At(e); };
    };
    return Launch(core);
}

Tween Punch(Node* n, vec3 punch, float duration, int vibrato, float elasticity, std::function<vec3()> get,
            std::function<void(vec3)> set) {
    auto core = MakeProperty<vec3>(n, std::move(get), std::move(set), vec3(0), duration);
    float swings = static_cast<float>(std::max(1, vibrato));
    float back = std::clamp(elasticity, 0.0f, 1.0f);
    core->prepare = [punch, swings, back](PropertyCore<vec3>& c) {
        c.end = c.start;
        c.shape = [punch, swings, back](const PropertyCore<vec3>& p, float, float u) {
            // Uses linear time u, so the tween's ease does not alter a punch. Each swing is half a
            // sine wave, alternating outward and back. With 3 swings and elasticity 0.5, u = 0.5
            // gives a sine of -1, halved to -0.5 and faded to -0.25 of punch.
            float s = std::sin(u * kPi * swings);
            if (s < 0) s *= back;
            return p.start + punch * (s * (1 - u));
        };
    };
    return Launch(core);
}

Tween JumpWith(Node* n, vec3 end, float power, int jumps, float duration, std::function<vec3()> get,
               std::function<void(vec3)> set) {
    auto core = MakeProperty<vec3>(n, std::move(get), std::move(set), end, duration);
    float count = static_cast<float>(std::max(1, jumps));
    core->shape = [power, count](const PropertyCore<vec3>& p, float e, float u) {
        // Progress within the current arc, from 0 up to 1. It follows linear time while the travel
        // below follows the ease, so arcs last equally long but may cover unequal distances.
        float a = u * count - std::floor(u * count);
        vec3 v = detail::Mix(p.start, p.end, e);
        // The parabola 4a(1 - a) peaks at 1 when a is 0.5. With 2 jumps and power 3, u = 0.25 is 3
        // above the straight line and u = 0.5 is back on it.
        v.y += power * 4 * a * (1 - a);
        return v;
    };
    return Launch(core);
}

}  // namespace

Tween Move(Node* n, vec3 end, float d) { return Node3<vec3>(n, end, d, WorldPos(n), SetWorldPos(n)); }
Tween MoveX(Node* n, float x, float d) { return Axis(n, 0, x, d, WorldPos(n), SetWorldPos(n)); }
Tween MoveY(Node* n, float y, float d) { return Axis(n, 1, y, d, WorldPos(n), SetWorldPos(n)); }
Tween LocalMove(Node* n, vec3 end, float d) { return Node3<vec3>(n, end, d, LocalPos(n), SetLocalPos(n)); }
Tween LocalMoveX(Node* n, float x, float d) { return Axis(n, 0, x, d, LocalPos(n), SetLocalPos(n)); }
Tween LocalMoveY(Node* n, float y, float d) { return Axis(n, 1, y, d, LocalPos(n), SetLocalPos(n)); }
Tween AnchorPos(Node* n, vec2 end, float d) {
    return Node3<vec2>(
        n, end, d, [n] { return n->anchorOffset(); }, [n](vec2 p) { n->SetAnchorOffset(p); });
}
Tween AnchorPosX(Node* n, float x, float d) { return Axis(n, 0, x, d, AnchorOffset(n), SetAnchorOffset(n)); }
Tween AnchorPosY(Node* n, float y, float d) { return Axis(n, 1, y, d, AnchorOffset(n), SetAnchorOffset(n)); }

Tween Scale(Node* n, vec3 end, float d) { return Node3<vec3>(n, end, d, LocalScale(n), SetLocalScale(n)); }
Tween Scale(Node* n, float end, float d) { return Scale(n, vec3(end), d); }
Tween ScaleX(Node* n, float x, float d) { return Axis(n, 0, x, d, LocalScale(n), SetLocalScale(n)); }
Tween ScaleY(Node* n, float y, float d) { return Axis(n, 1, y, d, LocalScale(n), SetLocalScale(n)); }

Tween Rotate(Node* n, vec3 euler, float d, RotateMode mode) {
    return Rotation<vec3>(Node3<vec3>(n, euler, d, WorldEuler(n), SetWorldEuler(n)), mode);
}
Tween Rotate(Node* n, float z, float d, RotateMode mode) {
    // Axis 2 is z; the x and y angles are read back and rewritten at each update.
    return Rotation<float>(Axis(n, 2, z, d, WorldEuler(n), SetWorldEuler(n)), mode);
}
Tween LocalRotate(Node* n, vec3 euler, float d, RotateMode mode) {
    return Rotation<vec3>(Node3<vec3>(n, euler, d, LocalEuler(n), SetLocalEuler(n)), mode);
}
Tween LocalRotate(Node* n, float z, float d, RotateMode mode) {
    return Rotation<float>(Axis(n, 2, z, d, LocalEuler(n), SetLocalEuler(n)), mode);
}

Tween ShakePosition(Node* n, float d, vec3 strength, ShakeOptions o) {
    return Shake(n, d, strength, o, LocalPos(n), SetLocalPos(n));
}
Tween ShakePosition(Node* n, float d, float strength, ShakeOptions o) {
    // Strength 0 in z keeps the shake in the xy plane.
    return ShakePosition(n, d, vec3(strength, strength, 0), o);
}
Tween ShakeAnchorPos(Node* n, float d, vec2 strength, ShakeOptions o) {
    return Shake(n, d, vec3(strength, 0), o, AnchorOffset(n), SetAnchorOffset(n));
}
Tween ShakeRotation(Node* n, float d, vec3 strength, ShakeOptions o) {
    return Shake(n, d, strength, o, LocalEuler(n), SetLocalEuler(n));
}
Tween ShakeRotation(Node* n, float d, float strength, ShakeOptions o) {
    return ShakeRotation(n, d, vec3(0, 0, strength), o);
}
Tween ShakeScale(Node* n, float d, vec3 strength, ShakeOptions o) {
    return Shake(n, d, strength, o, LocalScale(n), SetLocalScale(n));
}

Tween Jump(Node* n, vec3 end, float power, int jumps, float d) {
    return JumpWith(n, end, power, jumps, d, WorldPos(n), SetWorldPos(n));
}
Tween LocalJump(Node* n, vec3 end, float power, int jumps, float d) {
    return JumpWith(n, end, power, jumps, d, LocalPos(n), SetLocalPos(n));
}

Tween AnchorJump(Node* n, vec2 end, float power, int jumps, float d) {
    return JumpWith(n, vec3(end, 0), power, jumps, d, AnchorOffset(n), SetAnchorOffset(n));
}

Tween PunchScale(Node* n, vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(n, punch, d, vibrato, elasticity, LocalScale(n), SetLocalScale(n));
}
Tween PunchPosition(Node* n, vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(n, punch, d, vibrato, elasticity, LocalPos(n), SetLocalPos(n));
}
Tween PunchRotation(Node* n, vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(n, punch, d, vibrato, elasticity, LocalEuler(n), SetLocalEuler(n));
}

}  // namespace eng::tween
