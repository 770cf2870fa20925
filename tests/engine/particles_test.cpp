// Particle systems: emission by rate and bursts, lifetimes, stop and clear, loops, drawing and
// determinism.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/particles/register.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// Holds the world that the tests step by hand. The particle types are registered before each test,
// as one test builds its system from a text template.
class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterParticleTypes(); }
    // A still system that emits nothing by itself and keeps its particles for a long time.
    Particles* Quiet(Node* parent = nullptr, const char* name = "fx") {
        Node* n = Node::Create(name, parent);
        // Set up before it joins the node, so the component never sees its default settings there.
        // The node owns it afterwards; the returned pointer is only borrowed.
        auto* ps = new Particles();
        ps->playAtStart = false;
        ps->launchSpeed = 0;
        ps->lifeSpan = 100;
        ps->duration = 100;
        ps->emission.perSecond = 0;
        // Without a shape the particles are born at the node's own place, which gives the tests
        // exact positions.
        ps->shape.enabled = false;
        n->Add(std::unique_ptr<Component>(ps));
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    // Counts what is really drawn: a quad is two triangles, so six indices.
    static int Quads(Particles* ps) {
        DrawList list;
        ps->Emit(list);
        return static_cast<int>(list.indices.size() / 6);
    }
    World world;
};

}  // namespace

TEST_F(ParticlesTest, BurstsEmitTheirCountAtTheirTimes) {
    auto* ps = Quiet();
    // A burst is time, count, repeats and interval. The second one gives 3 particles at 0.5 s and
    // 3 more at 0.6 s, so the count goes 7, 10, 13 and stays there, as the particles live for 100
    // s.
    ps->emission.bursts = {{0, 7, 1, 0}, {0.5f, 3, 2, 0.1f}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 7);
    Frames(29);  // 0.5 s
    EXPECT_EQ(ps->particleCount(), 10);
    Frames(6);  // 0.6 s
    EXPECT_EQ(ps->particleCount(), 13);
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 13);
    EXPECT_EQ(Quads(ps), 13);
}

TEST_F(ParticlesTest, RateOverTimeAtSixtyFramesASecond) {
    struct Case {
        float rate;
        int particleLimit;
        int afterOneSecond, afterTwoSeconds;
    };
    // The last case meets the limit: 90 after one second, then 100 instead of 180.
    const std::vector<Case> cases = {{10, 1000, 10, 20}, {7, 1000, 7, 14}, {60, 1000, 60, 120}, {90, 100, 90, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // Nodes made from here on belong to this newer world, so its frames, not the fixture's,
        // move the system.
        World fresh;
        auto* ps = Quiet();
        ps->emission.perSecond = c.rate;
        ps->particleLimit = c.particleLimit;
        ps->Play();
        for (int i = 0; i < 60; ++i) fresh.Frame();
        EXPECT_EQ(ps->particleCount(), c.afterOneSecond);
        for (int i = 0; i < 60; ++i) fresh.Frame();
        EXPECT_EQ(ps->particleCount(), c.afterTwoSeconds);
    }
}

TEST_F(ParticlesTest, BirthsSpreadOverTheFrame) {
    auto* ps = Quiet();
    ps->launchSpeed = 1;
    // 240 a second is 4 in each frame of 1/60 s.
    ps->emission.perSecond = 240;
    ps->Play();
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 4);
    std::vector<float> heights;
    for (auto& p : ps->particles()) heights.push_back(p.position.y);
    // Born a quarter, a half and three quarters of the way through the frame, and at its end.
    float frame = static_cast<float>(Time::kFrame);
    // At speed 1 the height is the age. The first particle is three quarters of a frame old and
    // stands at 0.0125, the last one is just born and stands at 0.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(heights[k], frame * (3 - k) / 4, 1e-5f);
}

TEST_F(ParticlesTest, DeadParticlesAreGoneAndNotDrawn) {
    auto* ps = Quiet();
    ps->looping = false;
    ps->duration = 1;
    // The particles live half as long as the system, so there is a time when nothing is left to
    // draw and the system still plays.
    ps->lifeSpan = 0.5f;
    ps->emission.bursts = {{0, 5}};
    ps->Play();
    Frames(29);  // 0.483 s old
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(Quads(ps), 5);
    Frames(2);  // 0.517 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(Quads(ps), 0);
    EXPECT_TRUE(ps->isPlaying());  // the duration is not over yet
    // 61 frames in all, just past the duration of 1 s; with looping off the system then stops by
    // itself.
    Frames(30);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticlesTest, StopLetsParticlesDieOrClearsThem) {
    for (auto behavior : {StopBehavior::StopEmitting, StopBehavior::StopEmittingAndClear}) {
        World fresh;
        auto* ps = Quiet();
        ps->lifeSpan = 0.5f;
        ps->emission.perSecond = 60;
        ps->Play();
        // 15 frames at 60 a second give 15 particles, the oldest about 0.25 s old and so well
        // inside their life of 0.5 s.
        for (int i = 0; i < 15; ++i) fresh.Frame();
        ASSERT_EQ(ps->particleCount(), 15);
        ps->Stop(true, behavior);
        EXPECT_TRUE(ps->isStopped());
        EXPECT_FALSE(ps->isEmitting());
        bool cleared = behavior == StopBehavior::StopEmittingAndClear;
        EXPECT_EQ(ps->particleCount(), cleared ? 0 : 15);
        EXPECT_EQ(Quads(ps), cleared ? 0 : 15);
        fresh.Frame();
        EXPECT_EQ(ps->particleCount(), cleared ? 0 : 15);  // nothing new, nothing old gone yet
        // With the frame before, 31 frames have passed since Stop, more than the 0.5 s that the
        // youngest particle had left.
        for (int i = 0; i < 30; ++i) fresh.Frame();
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

TEST_F(ParticlesTest, LoopingRepeatsBurstsAndANonLoopingSystemEnds) {
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping);
        World fresh;
        auto* ps = Quiet();
        ps->looping = looping;
        ps->duration = 1;
        // A life of 0.1 s ends long before the next burst a second later, so a rising count marks
        // exactly one burst.
        ps->lifeSpan = 0.1f;
        ps->emission.bursts = {{0, 4}};
        ps->Play();
        int bursts = 0;
        for (int i = 0; i < 200; ++i) {
            int before = ps->particleCount();
            fresh.Frame();
            if (ps->particleCount() > before) ++bursts;
        }
        EXPECT_EQ(bursts, looping ? 4 : 1);  // 3.33 s: at 0, 1, 2 and 3 s
        EXPECT_EQ(ps->isPlaying(), looping);
    }
}

TEST_F(ParticlesTest, StartDelayAndPrewarm) {
    auto* late = Quiet();
    late->launchDelay = 0.5f;
    late->emission.perSecond = 60;
    auto* warm = Quiet(nullptr, "warm");
    warm->prewarm = true;
    warm->duration = 1;
    warm->emission.perSecond = 60;
    late->Play();
    warm->Play();
    // Checked before the first frame: the prewarmed loop of 1 s at 60 a second is run inside Play
    // itself.
    EXPECT_EQ(warm->particleCount(), 60);  // a whole loop has run already
    // The first 30 frames are used up by the delay of 0.5 s; the next 30 bring one particle each.
    Frames(30);
    EXPECT_EQ(late->particleCount(), 0);
    Frames(30);
    EXPECT_EQ(late->particleCount(), 30);
}

TEST_F(ParticlesTest, OneSeedGivesOneRun) {
    // Each run has its own world and seed. Speed, life, size and colour are ranges and the shape
    // is a circle, so many random draws go into the vertices that are compared.
    auto run = [](uint64_t seed) {
        World w;
        w.Seed(seed);
        Node* n = Node::Create("fx");
        auto* ps = n->Add<Particles>();
        ps->launchSpeed = {1, 3};
        ps->lifeSpan = {0.5f, 1.5f};
        ps->launchSize = {0.1f, 0.3f};
        ps->launchColor = ColorRange(Color(1, 0, 0), Color(0, 0, 1));
        ps->shape.shape = EmitShape::Circle;
        ps->emission.perSecond = 30;
        for (int i = 0; i < 90; ++i) w.Frame();
        DrawList list;
        ps->Emit(list);
        std::vector<float> out;
        for (auto& v : list.vertices) out.insert(out.end(), {v.position.x, v.position.y, v.color.r});
        return out;
    };
    auto a = run(5);
    EXPECT_FALSE(a.empty());
    // Compared exactly, without a tolerance: the same seed has to repeat the same numbers to the
    // last bit.
    EXPECT_EQ(a, run(5));
    EXPECT_NE(a, run(6));
}

TEST_F(ParticlesTest, GameRandomnessIsUntouched) {
    world.Seed(3);
    // A second generator with the same seed stands for a game without particles. Had the system
    // drawn from the world's generator, the two next numbers would differ.
    Random expected;
    expected.Seed(3);
    Node* n = Node::Create("fx");
    auto* ps = n->Add<Particles>();
    ps->launchSpeed = {1, 3};
    for (int i = 0; i < 30; ++i) world.Frame();
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(world.random().Next(), expected.Next());
}

TEST_F(ParticlesTest, QuadsFollowTheNodeInLocalSpaceOnly) {
    for (auto space : {ParticleSpace::Local, ParticleSpace::World}) {
        World fresh;
        auto* ps = Quiet();
        ps->space = space;
        ps->launchSize = 2;
        ps->emission.bursts = {{0, 1}};
        ps->node()->SetLocalPosition({3, 4, 1.5f});
        ps->Play();
        fresh.Frame();
        // The node moves after the birth and no frame follows, so the difference comes from Emit
        // alone: in local space the quad goes along to x = 10, in world space it stays at 3.
        ps->node()->SetLocalPosition({10, 4, 1.5f});
        DrawList list;
        ps->Emit(list);
        ASSERT_EQ(list.vertices.size(), 4u);
        float x = space == ParticleSpace::Local ? 10 : 3;
        // Lower left, upper left, upper right, lower right.
        EXPECT_EQ(list.vertices[0].position, vec3(x - 1, 3, 1.5f));
        EXPECT_EQ(list.vertices[2].position, vec3(x + 1, 5, 1.5f));
        EXPECT_EQ(list.vertices[2].uv, vec2(1, 1));
    }
}

TEST_F(ParticlesTest, ColourSizeAndTilesOverLifetime) {
    auto* ps = Quiet();
    ps->lifeSpan = 1;
    ps->launchColor = ColorRange(Color(1, 1, 1, 1));
    ps->colorOverLife.enabled = true;
    // Red turns to blue while alpha falls from 1 to 0, so half way red, blue and alpha are all
    // 0.5.
    ps->colorOverLife.color = {{{0, Color(1, 0, 0)}, {1, Color(0, 0, 1)}}, {{0, 1}, {1, 0}}};
    ps->sizeOverLife.enabled = true;
    ps->sizeOverLife.size.points = {{0, 0}, {1, 2}};
    // Two by two tiles, gone through once in a lifetime.
    ps->tileAnimation = {true, 2, 2, 1};
    ps->emission.bursts = {{0, 1}};
    ps->Play();
    // The first frame brings the particle out at age 0; thirty more make half of its 1 s life.
    Frames(31);  // the particle is 0.5 s old
    DrawList list;
    ps->Emit(list);
    ASSERT_EQ(list.vertices.size(), 4u);
    // The upper right corner. The size curve from 0 to 2 gives 1 at half life, so this corner lies
    // 0.5 from the centre.
    const Vertex& v = list.vertices[2];
    EXPECT_NEAR(v.color.r, 0.5f, 0.01f);
    EXPECT_NEAR(v.color.b, 0.5f, 0.01f);
    EXPECT_NEAR(v.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(v.position.x, 0.5f, 0.02f);  // size 1 at half its life
    // Half way through four tiles: the third, lower left.
    EXPECT_EQ(v.uv, vec2(0.5f, 0.5f));
}

TEST_F(ParticlesTest, WobbleSwaysWhereAParticleIsDrawnNotWhereItGoes) {
    auto* ps = Quiet();
    ps->launchSize = 0;  // a point: every corner is where the particle is drawn
    // A sway of 2 units to each side, once a second.
    ps->wobbleOverLife = {true, 2, 1};
    ps->emission.bursts = {{0, 1}};
    ps->Play();
    auto shownX = [&] {
        DrawList list;
        ps->Emit(list);
        return list.vertices.at(0).position.x;
    };
    // Seven frames in, the sway is away from the middle, so the check for the opposite side half a
    // second later compares two clearly different places.
    Frames(7);
    float first = shownX();
    float low = first, high = first;
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 30) {
            EXPECT_NEAR(shownX(), -first, 1e-3f);  // half a sway later, the other side
        }
        Frames(1);
        // Sixty samples of one sway lie 6 degrees apart, so the peak is missed by at most 3
        // degrees, about 0.003 of the 2 units; the tolerance of 0.02 covers that.
        low = std::min(low, shownX());
        high = std::max(high, shownX());
    }
    EXPECT_NEAR(shownX(), first, 1e-3f);  // one sway a second
    EXPECT_NEAR(low, -2, 0.02f);
    EXPECT_NEAR(high, 2, 0.02f);
    // The sway is added when drawing; the stored position must stay where it was.
    EXPECT_EQ(ps->particles()[0].position, vec2(0));
}

TEST_F(ParticlesTest, PauseTimeScaleAndChildren) {
    auto* parent = Quiet();
    auto* child = Quiet(parent->node(), "child");
    parent->emission.perSecond = 60;
    child->emission.perSecond = 60;
    // Passing false plays this system alone; the calls without an argument below take the child
    // along.
    parent->Play(false);
    Frames(10);
    EXPECT_EQ(parent->particleCount(), 10);
    EXPECT_EQ(child->particleCount(), 0);
    parent->Play();
    // Paused before a frame could pass, so the child is still empty ten frames later; that shows
    // Pause reaches it too.
    parent->Pause();
    Frames(10);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_EQ(parent->particleCount(), 10);
    EXPECT_EQ(child->particleCount(), 0);
    parent->Play();
    // Particles live in scaled time: at pace 0 ten frames bring nothing new, although both systems
    // are playing.
    world.time().pace = 0;
    Frames(10);
    EXPECT_EQ(parent->particleCount(), 10);
    world.time().pace = 1;
    Frames(10);
    // The parent has had 20 frames that counted, the child 10.
    EXPECT_EQ(parent->particleCount(), 20);
    EXPECT_EQ(child->particleCount(), 10);
}

TEST_F(ParticlesTest, ShapesPlaceParticles) {
    auto* ps = Quiet();
    ps->shape.enabled = true;
    ps->shape.shape = EmitShape::Circle;
    ps->shape.emitFromEdge = true;
    ps->SetShapeRadius(2);
    ps->emission.bursts = {{0, 20}};
    ps->Play();
    Frames(1);
    // The launch speed is 0, so the particles still lie on the edge where they were born, 2 from
    // the centre.
    for (auto& p : ps->particles()) EXPECT_NEAR(glm::length(p.position), 2, 1e-4f);
    // Clear removes the old particles and Stop ends the run, so the next Play starts from time 0
    // and the burst fires again: exactly 20, not 40.
    ps->Clear();
    ps->Stop();
    ps->shape.shape = EmitShape::Cone;
    ps->SetShapeRadius(0);
    ps->shape.angle = 30;
    ps->launchSpeed = 1;
    ps->Play();
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 20);
    for (auto& p : ps->particles()) {
        // With radius 0 the cone starts in a point, and particles from a burst at time 0 have not
        // moved yet after the first frame.
        EXPECT_EQ(p.position, vec2(0));
        // At speed 1 and at most 30 degrees from straight up, the upward part is at least cos 30 =
        // 0.866.
        EXPECT_GE(p.velocity.y, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
}

TEST_F(ParticlesTest, TemplatesSetTheSettings) {
    // The loader finds no file, so the template has to stand on its own.
    SceneFiles files([](const std::string&) { return std::nullopt; });
    auto roots = files.BuildFromText(R"(
name: Sparkle
Particles:
  duration: 2
  looping: false
  lifeSpan: [0.5, 1.5]
  launchColor: ["#ff0000", "#0000ff"]
  space: World
  drawOrder: 4
  emission: {perSecond: 0, bursts: [{time: 0.2, count: 12}]}
  shape: {shape: Circle, radius: 0.3, emitFromEdge: true}
  colorOverLife: {enabled: true, color: {alphaKeys: [{time: 0, alpha: 1}, {time: 1, alpha: 0}]}}
  sizeOverLife: {enabled: true, size: [[0, 1], [1, 0]]}
)",
                                     "sparkle.yaml");
    // Checked first and against an empty list, so a setting that could not be read shows its
    // message in the failure.
    ASSERT_EQ(files.errors(), std::vector<std::string>{});
    ASSERT_EQ(roots.size(), 1u);
    auto* ps = roots[0]->Get<Particles>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->looping);
    // A list of two numbers in the template becomes the two ends of a range.
    EXPECT_EQ(ps->lifeSpan.min, 0.5f);
    EXPECT_EQ(ps->lifeSpan.max, 1.5f);
    EXPECT_EQ(ps->launchColor.max, Color(0, 0, 1));
    EXPECT_EQ(ps->space, ParticleSpace::World);
    EXPECT_EQ(ps->drawOrder, 4);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count, 12);
    EXPECT_EQ(ps->shape.shape, EmitShape::Circle);
    // Both curves fall in a straight line from 1 to 0, so a quarter of the way along they give
    // 0.75.
    EXPECT_FLOAT_EQ(ps->colorOverLife.color.Evaluate(0.25f).a, 0.75f);
    EXPECT_FLOAT_EQ(ps->sizeOverLife.size.Evaluate(0.25f), 0.75f);
}
