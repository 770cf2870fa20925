// The 2D emitter and its two components: pool and rate, births within a step, ends of emission
// and of life, the size floor, what is drawn once particles die, and when the components play.
#include "framework/particles/particle2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../engine/ui_fixture.h"
#include "engine/render/texture.h"
#include "framework/particles/particle2d_components.h"
#include "framework/register.h"

namespace {

using namespace framework;

// Play(kNaN) gives no duration of its own: the emitter then emits for the config's
// defaultDuration, which is 1 s in the short-effect test.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Records the time each advance asks for.
class Probe : public Particle2D {
public:
    std::vector<float> steps;

protected:
    // Calls the base after recording, so particles still move and age. In a single step from an
    // empty pool this gives one record per birth, in birth order.
    void AdvanceParticle(PDParticle& p, float t) override {
        steps.push_back(t);
        Particle2D::AdvanceParticle(p, t);
    }
};

std::shared_ptr<eng::Texture> Picture(int w = 10) {
    return eng::Texture::FromPixels(w, w, std::vector<uint8_t>(static_cast<size_t>(w * w * 4), 255));
}

class EmitterTest : public uitest::UiTest {
protected:
    EmitterTest() { RegisterFrameworkTypes(); }
    eng::Node* host = eng::Node::Create("Effect");
};

TEST_F(EmitterTest, TheDefaultPoolRateAndClamps) {
    Particle2D e;
    // With true the emitter runs without a Play call; the tests that pass false start it
    // themselves.
    e.Init(host, true);
    e.SetParticle2DConfigVO(Particle2DConfig{}, false);
    EXPECT_EQ(e.capacity(), 500);
    // The rate is the pool divided by the lifespan: 500 / 2 s = 250 a second.
    EXPECT_FLOAT_EQ(e.emissionRate, 250);
    for (int i = 0; i < 600; ++i) {
        e.AdvanceTime(1.0f / 60);
        ASSERT_LE(e.numParticles(), 500);
        // Only live particles are in the mesh.
        ASSERT_EQ(e.mesh()->triangles.size(), 6u * e.numParticles());
    }
    EXPECT_GT(e.numParticles(), 400);

    Particle2DConfig big;
    big.maxParticles = 20000;
    e.SetParticle2DConfigVO(big, false);
    EXPECT_EQ(e.capacity(), 16383);

    // No life, no births, and the rate stays as it was.
    Particle2DConfig none;
    // A lifespan of 0 can't serve as the divisor for the rate, so the rate keeps the previous
    // config's 16383 / 2 = 8191.5 and nothing is born.
    none.lifespan = none.lifespanVariance = 0;
    e.SetParticle2DConfigVO(none, false);
    e.AdvanceTime(0.5f);
    EXPECT_EQ(e.numParticles(), 0);
    EXPECT_FLOAT_EQ(e.emissionRate, 16383 / 2.0f);
}

TEST_F(EmitterTest, BirthsWithinAStepAreAdvancedByTheTimeLeftAtTheirBirth) {
    Probe e;
    e.Init(host, true);
    Particle2DConfig c;
    c.lifespan = 2;
    c.lifespanVariance = 0;
    e.SetParticle2DConfigVO(c, false);  // 500 / 2 s: one every 0.004 s
    e.AdvanceTime(0.1f);
    // A step of 0.1 s holds 25 births 0.004 s apart. The first is advanced by the whole step, the
    // second by 0.1 - 0.004 = 0.096 and the last by 0.004, which spreads the particles along their
    // path instead of leaving them in one clump.
    EXPECT_EQ(e.numParticles(), 25);
    ASSERT_EQ(e.steps.size(), 25u);
    EXPECT_NEAR(e.steps[0], 0.1f, 1e-6f);
    EXPECT_NEAR(e.steps[1], 0.096f, 1e-5f);
    EXPECT_NEAR(e.steps[24], 0.004f, 1e-4f);
}

TEST_F(EmitterTest, AShortEffectStopsEmittingAndCompletesWhenItsLastParticleDies) {
    Particle2D e;
    e.Init(host, false);
    Particle2DConfig c;
    c.isLooop = false;
    c.defaultDuration = 1;
    c.lifespan = 0.5f;
    c.lifespanVariance = 0.2f;
    c.maxParticles = 50;
    e.SetParticle2DConfigVO(c, false);
    int completions = 0;
    float doneAt = -1, t = 0;
    e.OnComplete = [&] {
        ++completions;
        doneAt = t;
    };
    e.Play(kNaN);
    // Emission ends at 1 s and a particle lives 0.3 to 0.7 s, so the last one dies at roughly 1.3
    // to 1.7 s; the bounds below leave 0.1 s on either side. The run goes on to 3 s, so a second
    // completion would be counted.
    for (int i = 0; i < 180; ++i) {
        t += 1.0f / 60;
        e.AdvanceTime(1.0f / 60);
        if (t > 1.01f) {
            EXPECT_FALSE(e.isEmitting());
        }
    }
    EXPECT_EQ(completions, 1);
    EXPECT_GT(doneAt, 1.2f);
    EXPECT_LT(doneAt, 1.8f);
    EXPECT_TRUE(e.isOver());
    EXPECT_TRUE(e.mesh()->triangles.empty());  // nothing dead stays on screen
}

TEST_F(EmitterTest, SizesHaveAFloorAndPlayWithNoRateOnlyMarksItPlayed) {
    Particle2D e;
    e.Init(host, true);
    Particle2DConfig c;
    c.texture = Picture(10);
    c.startSize = c.startSizeVariance = c.endSize = c.endSizeVariance = 0;
    c.speed = c.speedVariance = 0;
    c.maxParticles = 1;
    c.lifespanVariance = 0;
    e.SetParticle2DConfigVO(c, false);
    e.AdvanceTime(0.01f);
    ASSERT_EQ(e.numParticles(), 1);
    const auto& v = e.mesh()->vertices;
    EXPECT_NEAR(std::abs(v[2].x - v[0].x), 0.1f, 1e-5f);  // 0.1 wide, not 0

    Particle2D idle;
    idle.Init(host, false);
    idle.emissionRate = 0;
    idle.Play(kNaN);
    EXPECT_TRUE(idle.isPlaying());
    EXPECT_EQ(idle.emissionTime, 0);
}

class ParticleEffectTest : public uitest::UiTest {
protected:
    ParticleEffectTest() { RegisterFrameworkTypes(); }
    // A short burst under the canvas: 0.2 s of emission, particles living 0.3 s.
    template <class C>
    C* Make(bool texture = true) {
        eng::Node* n = eng::Node::Create("Burst", canvasNode);
        n->Activate(false);
        auto* fx = n->Add<C>();
        if (texture) fx->configValues.texture = Picture();
        fx->configValues.isLooop = false;
        fx->configValues.defaultDuration = 0.2f;
        fx->configValues.lifespan = 0.3f;
        fx->configValues.lifespanVariance = 0;
        fx->configValues.maxParticles = 30;
        // The component wakes with its config filled in. The delay and playOnAwake can still be
        // set once Make returns, because playing starts on the first frame and not at this call.
        n->Activate(true);
        return fx;
    }
    template <class C>
    int Alive(C* fx) const {
        // -1 keeps a component without an emitter apart from one whose emitter has no live
        // particles.
        return fx->Emitter() ? fx->Emitter()->numParticles() : -1;
    }
};

TEST_F(ParticleEffectTest, TheComponentsPlayOnTheirFirstFrameAfterTheirDelayOrWhenAsked) {
    auto* delayed = Make<Particle2DSystem>();
    delayed->delayPlay = 0.5f;
    auto* idle = Make<Particle2DKGUI>();
    idle->playOnAwake = false;
    auto* early = Make<Particle2DKGUI>();
    early->playOnAwake = false;
    early->Play();  // before its first frame: no emitter yet
    auto* bare = Make<Particle2DSystem>(false);
    // 20 frames are 0.33 s, short of the 0.5 s delay; the 12 that follow bring it to 0.53 s. The
    // early request came before there was an emitter and isn't kept, so that effect isn't playing.
    Frame(20);
    EXPECT_EQ(Alive(delayed), 0);
    EXPECT_EQ(Alive(idle), 0);
    EXPECT_FALSE(idle->Emitter()->isPlaying());
    EXPECT_FALSE(early->Emitter()->isPlaying());
    EXPECT_EQ(bare->Emitter(), nullptr);  // nothing to draw: no emitter at all
    bare->Play();
    Frame(12);
    EXPECT_GT(Alive(delayed), 0);
    idle->Play();
    Frame(2);
    EXPECT_GT(Alive(idle), 0);
    EXPECT_FALSE(idle->takesTouches);
}

TEST_F(ParticleEffectTest, ARemovingEffectGoesInTheFrameItsLastParticleDiesAndDrawsNothingDead) {
    auto* kept = Make<Particle2DKGUI>();
    auto* removed = Make<Particle2DSystem>();
    removed->autoRemove = true;
    // The Ref turns empty when the node is destroyed, which the raw pointer can't show. The cap of
    // 120 frames below ends the loop if the effect stays.
    eng::Ref<eng::Node> gone = removed->node();
    int frames = 0;
    while (gone && frames < 120) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(gone);
    EXPECT_GE(frames, 30);  // 0.2 s of births living 0.3 s each
    EXPECT_LE(frames, 33);
    eng::ui::VertexHelper mesh;
    // This effect has the same timing without autoRemove, so by now its particles are dead too and
    // it must add nothing to the mesh.
    kept->BuildMesh(mesh);
    EXPECT_TRUE(mesh.indices.empty());
}

TEST_F(ParticleEffectTest, SpeedScaleRunsTheEffectFasterOrFreezesIt) {
    auto* fast = Make<Particle2DSystem>();
    fast->speedScale = 2;
    auto* frozen = Make<Particle2DSystem>();
    frozen->speedScale = 0;
    auto* plain = Make<Particle2DSystem>();
    Frame(18);  // 0.3 s: the fast one has lived 0.6 s and is over
    EXPECT_TRUE(fast->Emitter()->isOver());
    EXPECT_FALSE(plain->Emitter()->isOver());
    // A scale of 0 passes no time to the emitter: nothing is born, and the 0.2 s of emission do
    // not run out either.
    EXPECT_EQ(Alive(frozen), 0);
    EXPECT_TRUE(frozen->Emitter()->isEmitting());
}

}  // namespace
