#pragma once
// A particle system: emits particles over time and in bursts from a shape, moves and ages them
// each frame in scaled time (so time scale 0 freezes it), and draws the live ones as quads.
// Every random draw comes from World::decorationRandom(), so decoration never shifts game logic.
#include <memory>
#include <vector>

#include "engine/particles/values.h"
#include "engine/render/draw.h"

namespace eng {

class Material;

enum class ParticleSpace { Local, World };
template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::pair<const char*, int> values[] = {{"Local", 0}, {"World", 1}};
};

enum class EmitShape { Circle, Cone, Box, Edge };
template <>
struct EnumNames<EmitShape> {
    static constexpr std::pair<const char*, int> values[] = {{"Circle", 0}, {"Cone", 1}, {"Box", 2}, {"Edge", 3}};
};

struct Burst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    static void Describe(Struct<Burst>& s) {
        s.Field("time", &Burst::time)
            .Field("count", &Burst::count)
            .Field("cycles", &Burst::cycles)
            .Field("interval", &Burst::interval);
    }
};

struct EmissionSettings {
    bool enabled = true;
    FloatRange perSecond{10};
    std::vector<Burst> bursts;
    static void Describe(Struct<EmissionSettings>& s) {
        s.Field("enabled", &EmissionSettings::enabled)
            .Field("perSecond", &EmissionSettings::perSecond)
            .Field("bursts", &EmissionSettings::bursts);
    }
};

// Where particles start and which way they go, in the node's plane. A cone and an edge lie along
// x and send particles up +y (the cone spreading outwards by up to angle degrees); a circle sends
// them outwards; a box sends them up.
struct ShapeSettings {
    bool enabled = true;
    EmitShape shape = EmitShape::Cone;
    float radius = 1;
    float arc = 360;            // circle, degrees
    bool emitFromEdge = false;  // circle: only on the rim
    float angle = 25;           // cone, degrees
    vec2 boxSize{1, 1};
    vec2 position{0};
    float rotation = 0;  // degrees
    static void Describe(Struct<ShapeSettings>& s) {
        s.Field("enabled", &ShapeSettings::enabled)
            .Field("shape", &ShapeSettings::shape)
            .Field("radius", &ShapeSettings::radius)
            .Field("arc", &ShapeSettings::arc)
            .Field("emitFromEdge", &ShapeSettings::emitFromEdge)
            .Field("angle", &ShapeSettings::angle)
            .Field("boxSize", &ShapeSettings::boxSize)
            .Field("position", &ShapeSettings::position)
            .Field("rotation", &ShapeSettings::rotation);
    }
};

// A velocity added to each particle's own, drawn once per particle.
struct DriftOverLife {
    bool enabled = false;
    FloatRange x{0}, y{0};
    static void Describe(Struct<DriftOverLife>& s) {
        s.Field("enabled", &DriftOverLife::enabled).Field("x", &DriftOverLife::x).Field("y", &DriftOverLife::y);
    }
};

// A sideways sway (along x of the particle's space) of amplitude units, frequency times a
// second, from a phase drawn once per particle: bubbles that wobble as they rise, confetti that
// flutters as it falls. It moves where a particle is drawn, not where it goes.
struct WobbleOverLife {
    bool enabled = false;
    FloatRange amplitude{0};
    FloatRange frequency{1};
    static void Describe(Struct<WobbleOverLife>& s) {
        s.Field("enabled", &WobbleOverLife::enabled)
            .Field("amplitude", &WobbleOverLife::amplitude)
            .Field("frequency", &WobbleOverLife::frequency);
    }
};

struct ColorOverLife {
    bool enabled = false;
    Gradient color;
    static void Describe(Struct<ColorOverLife>& s) {
        s.Field("enabled", &ColorOverLife::enabled).Field("color", &ColorOverLife::color);
    }
};

// Multiplies the start size; t runs 0..1 over each particle's life.
struct SizeOverLife {
    bool enabled = false;
    LifetimeCurve size;
    static void Describe(Struct<SizeOverLife>& s) {
        s.Field("enabled", &SizeOverLife::enabled).Field("size", &SizeOverLife::size);
    }
};

struct SpinOverLife {
    bool enabled = false;
    FloatRange angularVelocity{0};  // degrees a second
    static void Describe(Struct<SpinOverLife>& s) {
        s.Field("enabled", &SpinOverLife::enabled).Field("angularVelocity", &SpinOverLife::angularVelocity);
    }
};

// Steps through the tiles of the sprite, left to right from the top row, cycles times a life.
struct TileAnimation {
    bool enabled = false;
    int tilesX = 1, tilesY = 1;
    int cycles = 1;
    static void Describe(Struct<TileAnimation>& s) {
        s.Field("enabled", &TileAnimation::enabled)
            .Field("tilesX", &TileAnimation::tilesX)
            .Field("tilesY", &TileAnimation::tilesY)
            .Field("cycles", &TileAnimation::cycles);
    }
};

struct Particle {
    vec2 position{0};  // in the simulation space
    vec2 velocity{0};
    vec2 extraVelocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;                                 // degrees
    float spin = 0;                                     // degrees a second
    float wobble = 0, wobbleRate = 0, wobblePhase = 0;  // amplitude, turns a second, radians
    Color color;
    // Where it is drawn: its place, swayed by its wobble.
    vec2 shownPosition() const;
};

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class Particles final : public Renderable {
public:
    static void Describe(Type<Particles>& type);
    ~Particles() override;

    // withChildren also acts on the systems below this node.
    void Play(bool withChildren = true);
    // Ends emission; the live particles finish their lives unless cleared.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetShapeRadius(float radius) { shape.radius = radius; }
    // For messages by name and calls bound in files.
    void PlayMessage() { Play(); }
    void StopMessage() { Stop(); }
    void ClearMessage() { Clear(); }

    // One frame of dt seconds (scaled); the world's particle system calls it in Phase::Animation.
    void Advance(float dt);
    void Emit(DrawList& list) override;

    void OnWake() override;
    void OnEnabled() override;

    // Main
    float duration = 5;
    bool looping = true;
    bool prewarm = false;
    FloatRange launchDelay{0};
    FloatRange lifeSpan{5};
    FloatRange launchSpeed{5};
    FloatRange launchSize{1};
    FloatRange launchAngle{0};  // degrees
    ColorRange launchColor;
    float gravityScale = 0;  // times 9.81 world units a second squared, downwards in the world
    ParticleSpace space = ParticleSpace::Local;
    int particleLimit = 1000;
    bool playAtStart = true;
    // Parts
    EmissionSettings emission;
    ShapeSettings shape;
    DriftOverLife driftOverLife;
    WobbleOverLife wobbleOverLife;
    ColorOverLife colorOverLife;
    SizeOverLife sizeOverLife;
    SpinOverLife spinOverLife;
    TileAnimation tileAnimation;
    // Drawing; no sprite draws plain white quads.
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Material> material;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<Particles*> Targets(bool withChildren);
    void PlayOne();
    void Age(float dt);
    void EmitOver(float dt);
    void EmitSpan(double from, double to);
    void Spawn(int count);
    void StartPoint(Random& random, vec2& position, vec2& direction) const;

    State state_ = State::Stopped;
    bool emitting_ = false;
    double time_ = 0;      // into the current loop; double, so long runs keep the rate exact
    float delayLeft_ = 0;  // start delay still to wait
    double owed_ = 0;      // particles owed by the rate, carried between frames
    std::vector<int> burstCyclesDone_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace eng
