// The framework's toolbox: cutting texts, overlaps, the shuffle, Bézier points, the matrix,
// the delayed action, the scheduler shell and the two authoring aids.
#include "framework/utils/game_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/rig/armature.h"
#include "engine/rig/rig_slot.h"
#include "engine/scene/world.h"
#include "framework/register.h"
#include "framework/resources/dynamic_asset.h"
#include "framework/screen/screen_fit.h"
#include "framework/utils/authoring_aids.h"

namespace {

using framework::BesizerUtil;
using framework::MathUtil;
using framework::Matrix2D;
using framework::GameUtils::StringExtensions;

TEST(GameUtils, FormerAndLatterPartsCutAtTheSeparator) {
    struct Case {
        const char* s;
        const char* sep;
        bool include;
        const char* former;
        const char* latter;
    };
    // The former part ends at the first separator and the latter begins after the last, so "a/b/c"
    // gives "a" and "c". Including the separator adds just its first character to the former part,
    // "ab:", but the whole of it to the latter, "::cd". A separator at the very start counts as
    // none, so "/a" gives two empty texts, as does an empty separator.
    for (const Case& c :
         {Case{"a/b/c", "/", false, "a", "c"}, Case{"a/b/c", "/", true, "a/", "/c"}, Case{"/a", "/", false, "", ""},
          Case{"ab::cd", "::", true, "ab:", "::cd"}, Case{"ab::cd", "::", false, "ab", "cd"},
          Case{"abc", "/", false, "", ""}, Case{"", "/", false, "", ""}, Case{"a/b", "", false, "", ""}}) {
        EXPECT_EQ(StringExtensions::FormerPart(c.s, c.sep, c.include), c.former) << c.s << " " << c.sep;
        EXPECT_EQ(StringExtensions::LatterPart(c.s, c.sep, c.include), c.latter) << c.s << " " << c.sep;
    }
    EXPECT_EQ(StringExtensions::FirstCharToUpper("tessa"), "Tessa");
    EXPECT_EQ(StringExtensions::FirstCharToUpper(""), "");
}

TEST(GameUtils, RectanglesOverlapStrictlyAfterTheyAreFlipped) {
    eng::Rect a{0, 0, 1, 1}, b{1, 0, 1, 1};
    EXPECT_FALSE(MathUtil::Intersect(a, b));  // touching edges
    // A negative size reaches back from the corner: {1, 1, -1, -1} covers 0 to 1 on both axes and
    // is rewritten as {0, 0, 1, 1}. Intersect takes its rectangles by reference, so callers see
    // this change.
    eng::Rect c{0, 0, 2, 2}, d{1, 1, -1, -1};
    EXPECT_TRUE(MathUtil::Intersect(c, d));
    EXPECT_EQ(d, (eng::Rect{0, 0, 1, 1}));  // the caller's rectangle changed
}

TEST(GameUtils, RandomSortShufflesACopy) {
    std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
    // A fixed seed makes the order the same on every run, so the check that it differs from the
    // source cannot fail by chance.
    eng::Random random(3);
    auto shuffled = MathUtil::RandomSort(source, &random);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(shuffled, source);
    // Sorting brings the result back to the source, which proves that the shuffle neither lost nor
    // doubled a value.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, source);
    EXPECT_TRUE(MathUtil::RandomSort(std::vector<int>{}, &random).empty());
}

TEST(GameUtils, BezierPointsRunFromAnchorToAnchor) {
    // The arguments go anchor, control, anchor, control. Halfway, the weights are 1/8 for each
    // anchor and 3/8 for each control: x is 2 * 1/8 + 2 * 3/8 = 1, and y is 3/8 + 3/8 = 0.75.
    eng::vec2 a1{0, 0}, c1{0, 1}, a2{2, 0}, c2{2, 1};
    EXPECT_EQ(BesizerUtil::GetBezierPoint(a1, c1, a2, c2, 0), a1);
    EXPECT_EQ(BesizerUtil::GetBezierPoint(a1, c1, a2, c2, 1), a2);
    eng::vec2 mid = BesizerUtil::GetBezierPoint(a1, c1, a2, c2, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1);
    EXPECT_FLOAT_EQ(mid.y, 0.75f);  // 3 * 0.25 * 0.5 * 2 of the controls' height
    eng::vec3 far = BesizerUtil::GetBezierPoint3D({0, 0, 0}, {0, 0, 3}, {0, 0, 6}, {0, 0, 6}, 1);
    EXPECT_FLOAT_EQ(far.z, 6);
}

// The matrix turns what it maps: a quarter turn takes (1, 0) to (0, 1), a translation with it.
TEST(GameUtils, MatrixRotateTurnsTheMapping) {
    Matrix2D m;
    m.Translate(2, 0);
    m.Rotate(std::numbers::pi_v<float> / 2);
    // The steps apply in the order they were called: the translation takes (1, 0) to (3, 0), then
    // the quarter turn takes that to (0, 3). In the reverse order the result would be (2, 1).
    eng::vec2 p = m.TransformPoint({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 3, 1e-5f);
    Matrix2D turned;
    turned.Rotate(0.7f);
    turned.Rotate(-0.7f);
    EXPECT_NEAR(turned.a, 1, 1e-5f);
    EXPECT_NEAR(turned.b, 0, 1e-5f);
    EXPECT_NEAR(turned.c, 0, 1e-5f);
    EXPECT_NEAR(turned.d, 1, 1e-5f);
    // Scale leaves the shear terms alone.
    Matrix2D s;
    // The shear terms are set by hand to values other than zero, so a Scale that multiplied them
    // would show. The translation does scale: tx goes from 1 to 2.
    s.b = 0.5f;
    s.c = 0.25f;
    s.tx = 1;
    s.Scale(2, 3);
    EXPECT_EQ(s.a, 2);
    EXPECT_EQ(s.d, 3);
    EXPECT_EQ(s.tx, 2);
    EXPECT_EQ(s.b, 0.5f);
    EXPECT_EQ(s.c, 0.25f);
    s.Identity();
    EXPECT_EQ(s.b, 0);
}

// A component with no behaviour of its own, there because a routine needs one to run on.
class Host : public eng::Component {
public:
    static void Describe(eng::Type<Host>&) {}
};

class AidsTest : public ::testing::Test {
protected:
    AidsTest() {
        framework::RegisterFrameworkTypes();
        previous = eng::SetLogSink([this](eng::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    // The sink holds `this` and writes to `logged`, so it must be replaced before the members go.
    // This body runs ahead of their destruction, so whatever the world logs while it is torn down
    // reaches the previous sink.
    ~AidsTest() override { eng::SetLogSink(previous); }
    eng::World world;
    std::vector<std::string> logged;
    eng::LogSink previous;
};

TEST_F(AidsTest, DelayCallRunsItsActionOnceTheTimeIsUp) {
    auto* host = eng::Node::Create("Host")->Add<Host>();
    int runs = 0;
    host->StartRoutine(framework::GameUtils::Util::DelayCall(0.5f, [&] { ++runs; }));
    // 29 frames are about 0.48 s, just short of the delay, and three more make about 0.53 s. The
    // count of exactly 1 also shows that the action is not repeated.
    for (int i = 0; i < 29; ++i) world.Frame();
    EXPECT_EQ(runs, 0);
    for (int i = 0; i < 3; ++i) world.Frame();
    EXPECT_EQ(runs, 1);
    host->StartRoutine(framework::GameUtils::Util::DelayCall(0, nullptr));  // no action: nothing
}

TEST_F(AidsTest, TheSchedulerIsOneAndAcceptsEverything) {
    auto* scheduler = framework::Scheduler::Instance();
    ASSERT_TRUE(scheduler);
    EXPECT_EQ(scheduler->node()->name(), "[Scheduler]");
    EXPECT_EQ(framework::Scheduler::Instance(), scheduler);
    // A second one goes at once: nothing of it is left after the frame.
    eng::Ref<framework::Scheduler> second(eng::Node::Create("Another")->Add<framework::Scheduler>());
    world.Frame();
    // The Ref turns false once its component has been destroyed, so it can be tested here where a
    // plain pointer would dangle.
    EXPECT_FALSE(second);
    // The answer is true although nothing was scheduled under this name, and the Schedule call
    // after it leaves the dictionary empty: the request is accepted without being stored.
    EXPECT_TRUE(scheduler->CheckScheduler("tick", [] {}));
    scheduler->Schedule("tick", 0.1f, 3, [] {});
    EXPECT_TRUE(scheduler->_scheduleFunctionsDic.empty());
}

TEST_F(AidsTest, NameHelperRenamesTheChildrenOnceWhenSwitched) {
    eng::Node* row = eng::Node::Create("Row");
    for (const char* n : {"x", "y", "z"}) eng::Node::Create(n, row);
    auto* helper = row->Add<framework::NameHelper>();
    helper->namePrefix = "Icon";
    // A frame with the switch still off must leave the names alone, even though a prefix is
    // already set.
    world.Frame();
    EXPECT_EQ(row->child(0)->name(), "x");
    helper->开始更改 = true;
    world.Frame();
    // The helper clears its own switch after the work, so one setting gives one renaming. Numbers
    // start at 1 and follow the order of the children: child 0 becomes "Icon1" and child 2
    // "Icon3".
    EXPECT_FALSE(helper->开始更改);
    EXPECT_EQ(row->child(0)->name(), "Icon1");
    EXPECT_EQ(row->child(2)->name(), "Icon3");
    EXPECT_NE(std::find(logged.begin(), logged.end(), "更改完成"), logged.end());
    // Without numbering every child gets the bare prefix, so siblings end up sharing one name.
    helper->连续编号 = false;
    helper->开始更改 = true;
    world.Frame();
    EXPECT_EQ(row->child(1)->name(), "Icon");
}

}  // namespace

namespace {

// One armature drawn from one sheet gets a loader of that sheet from the scene's folder; one
// drawn from two is logged and left alone.
TEST_F(AidsTest, ImageLoadSettingGivesEachOneSheetArmatureItsSheet) {
    // The texture's name is what matters here, as the path of the loader is built from it:
    // "shells" becomes "shells.png" in a folder named after the scene.
    auto sheet = [](const char* name) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->texture = eng::Texture::FromPixels(1, 1, {255, 255, 255, 255}, name);
        return sprite;
    };
    auto shell = sheet("shells"), fin = sheet("fins");
    eng::Node* layer = eng::Node::Create("Layer");
    layer->Add<framework::Native2DLayerScaler>();
    // The picture parts are created below the node before the armature is added to it. Passing the
    // same sprite twice makes an armature of two parts and one sheet.
    auto armature = [&](const char* name, std::vector<std::shared_ptr<eng::Sprite>> pictures) {
        eng::Node* n = eng::Node::Create(name, layer);
        for (auto& p : pictures) eng::Node::Create("part", n)->Add<eng::RigPicture>()->sprite = p;
        return n->Add<eng::Armature>();
    };
    auto* octopus = armature("Octopus", {shell, shell});
    armature("Crab", {shell, fin});
    auto* aid = eng::Node::Create("Aid")->Add<framework::ImageLoadSetting>();
    // The aid works in two switched steps with a frame for each: the first fills `armatures`, and
    // the second goes through that list.
    aid->searchArmature = true;
    world.Frame();
    EXPECT_EQ(aid->node()->name(), "[ImageLoadSetting]");
    ASSERT_EQ(aid->armatures.size(), 2u);
    aid->startSet = true;
    world.Frame();
    EXPECT_FALSE(aid->startSet);
    auto* asset = octopus->Get<framework::DynamicAsset>();
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->replaceMatTexture);
    EXPECT_EQ(asset->url(), "Resources/" + world.activeScene().name() + "/shells.png");
    EXPECT_EQ(asset->material->GetTexture("_MainTex"), shell->texture);
    // The second entry is the Crab, created after the Octopus. Its parts use two different sheets,
    // so it gets no loader and is named in the log.
    EXPECT_FALSE(aid->armatures[1]->Get<framework::DynamicAsset>());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "动画: Crab 的material大于2，跳过，请重新导出动画！"),
              logged.end());
}

}  // namespace
