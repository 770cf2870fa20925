// Eases at known points, authored curves, and both loaded from scene files.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/node_tweens.h"

using namespace eng;
using tween::Curve;
using tween::Ease;

// Expected values come from the closed form of each ease, so the tolerance covers float rounding
// alone. The mirrored and two-sided forms follow from the plain ones: OutBounce at 0.5 is
// 0.765625, InBounce there is 1 - 0.765625 = 0.234375, and InOutBounce at 0.25 is half of that,
// 0.1171875.
TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    // The failure text finds the name by using the enum value as an index, which relies on the
    // table standing in enum order. The next test checks that order.
    for (const Case& c : cases)
        EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << EnumNames<Ease>::values[static_cast<int>(c.ease)].first << " at " << c.t;
}

TEST(TweenEase, EveryEaseStartsAtZeroEndsAtOneAndIsNamed) {
    // An ASSERT, because the loop indexes the table up to kEaseCount and would read past its end
    // if a name were missing.
    ASSERT_EQ(std::size(EnumNames<Ease>::values), static_cast<size_t>(tween::kEaseCount));
    for (int i = 0; i < tween::kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        // Both ends are compared exactly: even the eases built from sines or powers must give 0
        // and 1 without rounding error.
        EXPECT_EQ(tween::Evaluate(ease, 0), 0.0f) << i;
        EXPECT_EQ(tween::Evaluate(ease, 1), 1.0f) << i;
        EXPECT_EQ(EnumNames<Ease>::values[i].second, i);
        // Out is In mirrored: out(t) = 1 - in(1 - t).
        if (i > 0 && (i - 1) % 3 == 0) {
            // Index 0 stands alone and the rest come in threes, so In is at 1, 4, 7 and so on,
            // with its Out right after it. Inserting an ease out of this pattern breaks the
            // pairing. For the quadratic pair, out(0.3) = 1 - 0.7^2 = 0.51 and in(0.7) = 0.49.
            auto out = static_cast<Ease>(i + 1);
            EXPECT_NEAR(tween::Evaluate(out, 0.3f), 1 - tween::Evaluate(ease, 0.7f), 1e-5f) << i;
        }
    }
    EXPECT_EQ(tween::Easing()(0.5f), 0.75f);  // OutQuad by default
}

TEST(TweenCurve, HermiteThroughKeysWithTangents) {
    // Flat tangents: a smooth step between the keys.
    Curve step({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 0.5f);
    // With flat tangents the segment is 3t^2 - 2t^3, here 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(step.Evaluate(0.25f), 0.15625f);
    // Tangent 1 at both ends: a straight line.
    Curve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_FLOAT_EQ(line.Evaluate(0.3f), 0.3f);
    // Through a middle key, held outside the keys.
    Curve hill = Curve::Smooth({{0, 0}, {0.5f, 2}, {1, 0}});
    EXPECT_FLOAT_EQ(hill.Evaluate(0.5f), 2);
    EXPECT_GT(hill.Evaluate(0.4f), hill.Evaluate(0.2f));
    // Times before the first key or after the last give that key's value; the curve is not
    // extended along its tangent.
    EXPECT_EQ(hill.Evaluate(-1), 0);
    EXPECT_EQ(hill.Evaluate(3), 0);
    // Scaled by the segment length: tangent 2 over a segment of 2 s.
    Curve longer({{0, 0, 2, 2}, {2, 4, 2, 2}});
    EXPECT_FLOAT_EQ(longer.Evaluate(1), 2);
    // An Easing built from a curve follows the curve: the default OutQuad would give 0.51 here.
    EXPECT_FLOAT_EQ(tween::Easing(line)(0.3f), 0.3f);
}

namespace {

// Gives the scene loader one field of each tween type to fill. The names in Describe are the keys
// that the scene texts below use.
class EaseHolder : public Component {
public:
    static void Describe(Type<EaseHolder>& type) {
        type.Field("ease", &EaseHolder::ease)
            .Field("easing", &EaseHolder::easing)
            .Field("curve", &EaseHolder::curve)
            .Field("loop", &EaseHolder::loop)
            .Field("rotate", &EaseHolder::rotate);
    }
    Ease ease = Ease::Linear;
    tween::Easing easing;
    Curve curve;
    tween::RepeatMode loop = tween::RepeatMode::FromStart;
    tween::RotateMode rotate = tween::RotateMode::Fast;
};

// Adds the component type from a constructor, so the global below registers it during static
// initialization, before any test loads a scene.
struct Registered {
    Registered() { TypeRegistry::Instance().Add<EaseHolder>("TweenEaseHolder"); }
};
const Registered g_registered;

struct Loaded {
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<std::string> errors;
    // Points into roots, so it is valid only while this Loaded lives. It is null when nothing was
    // built, which is why the tests assert before they use it.
    EaseHolder* holder() const { return roots.empty() ? nullptr : roots[0]->Get<EaseHolder>(); }
};

// Builds nodes from scene text and hands back both them and the errors. The log is silenced only
// for the build, since the bad texts are meant to fail, and the previous sink is put back before
// returning.
Loaded Load(const std::string& text) {
    Loaded out;
    LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
    // The callback returns nullopt for every name, so the text has to stand on its own.
    SceneFiles files([](const std::string&) { return std::nullopt; });
    out.roots = files.BuildFromText(text, "test.yaml");
    out.errors = files.errors();
    SetLogSink(previous);
    return out;
}

}  // namespace

TEST(TweenCurve, LoadsFromSceneFiles) {
    // Declared first so that it is destroyed last, after the nodes that the Loaded values own.
    World world;
    // The curve mixes the three ways to write a key: time and value, a map with named members, and
    // four numbers that include both tangents. The other values differ from the defaults in
    // EaseHolder, so a field that was not read shows up.
    auto good = Load(R"(
name: A
TweenEaseHolder:
  ease: OutBack
  easing: InOutSine
  loop: Mirror
  rotate: Beyond
  curve: [[0, 0], {t: 0.5, v: 1, in: 0, out: 0}, [1, 0.5, -1, -1]]
)");
    ASSERT_TRUE(good.errors.empty()) << good.errors.front();
    ASSERT_NE(good.holder(), nullptr);
    EXPECT_EQ(good.holder()->ease, Ease::OutBack);
    EXPECT_FLOAT_EQ(good.holder()->easing(0.5f), 0.5f);
    EXPECT_EQ(good.holder()->loop, tween::RepeatMode::Mirror);
    EXPECT_EQ(good.holder()->rotate, tween::RotateMode::Beyond);
    const auto& keys = good.holder()->curve.keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_FLOAT_EQ(keys[0].outTangent, 2);  // made smooth: slope to the next key
    EXPECT_FLOAT_EQ(keys[2].inTangent, -1);
    EXPECT_FLOAT_EQ(good.holder()->curve.Evaluate(0.5f), 1);

    // An easing field takes either the name of an ease, as above, or a list of keys as here.
    auto asCurve = Load("name: A\nTweenEaseHolder: {easing: [[0, 0, 0, 0], [1, 1, 0, 0]]}\n");
    ASSERT_TRUE(asCurve.errors.empty()) << asCurve.errors.front();
    EXPECT_FLOAT_EQ(asCurve.holder()->easing(0.25f), 0.15625f);

    // In order: an unknown ease name, a key without a value, key times that run backwards, an
    // unknown member in a key, and a number where a list belongs.
    for (const char* bad :
         {"{ease: Wobbly}", "{curve: [[0]]}", "{curve: [[1, 0], [0, 1]]}", "{curve: [{t: 0, w: 1}]}", "{curve: 3}"}) {
        auto loaded = Load(std::string("name: A\nTweenEaseHolder: ") + bad + "\n");
        ASSERT_FALSE(loaded.errors.empty()) << bad;
        // The component stands on the second line of the text, so the error has to name that line
        // along with the file name Load passed in.
        EXPECT_NE(loaded.errors.front().find("test.yaml:2"), std::string::npos) << loaded.errors.front();
    }
}
