#pragma once
// A small 2D emitter of the gravity and radial kind: a fixed pool of particles born at a steady
// rate, each living a random span while it moves, turns, grows or shrinks and changes colour,
// drawn as one quad a slot of a mesh that the components of particle2d_components.h draw in the
// world or in a canvas. Units are those of the drawing component's node (a pixel of the picture
// when the node is scaled to 100 pixels a world unit); angles are radians.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/particles/values.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"

namespace framework {

struct Particle2DConfig;

class Particle2D {
public:
    enum class EmitterType { GRAVITY, RADIAL };
    enum class Space { World, Self };
    static constexpr int kMaxCapacity = 16383;  // four vertices a slot must fit 16-bit indices

    struct ParticleVO {
        float x = 0, y = 0, scale = 1, rotation = 0;
        eng::Color color;
        float currentTime = 0, totalTime = 0;
    };
    struct PDParticle : ParticleVO {
        eng::Color colorArgb, colorArgbDelta{0, 0, 0, 0};
        float startX = 0, startY = 0, velocityX = 0, velocityY = 0;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float emitRadius = 0, emitRadiusDelta = 0, emitRotation = 0, emitRotationDelta = 0;
        float rotationDelta = 0, scaleDelta = 0;
    };

    Particle2D();
    virtual ~Particle2D();

    void Init(eng::Node* transform, bool play);
    void SetParticle2DConfigVO(const Particle2DConfig& config, bool prewarm);
    int capacity() const { return m_Capacity; }
    void SetCapacity(int value);
    // duration NaN: the configuration's.
    void Play(float duration);
    void Stop(bool clear);
    void Clear();
    void Populate(int count);
    void AdvanceTime(float seconds);
    void UpdateUV();
    void Destroy();

    const std::vector<eng::vec3>& vertices() const { return m_Vertices; }
    const std::vector<eng::vec2>& uvs() const { return m_Uvs; }
    const std::vector<eng::Color>& colors() const { return m_Colors; }
    const Particle2DConfig* config() const { return m_particleConfigVO.get(); }
    Particle2DConfig* config() { return m_particleConfigVO.get(); }
    bool isOver() const { return m_isOver; }
    bool isPlaying() const { return m_IsPlayed; }
    bool isEmitting() const { return emissionTime > 0 && emissionRate > 0; }
    int numParticles() const { return m_NumParticles; }
    // Holds only the live particles' quads: a dead one is never drawn.
    const std::shared_ptr<eng::Mesh>& mesh() const { return m_Mesh; }
    float textureWidth() const;
    float textureHeight() const;

    float emissionRate = 10;  // particles a second
    float emissionTime = 0;   // seconds of emission left; the largest float: for ever
    float emitterX = 0, emitterY = 0;
    eng::Color color = eng::Color::White();
    std::shared_ptr<eng::Material> material;
    Space simulationSpace = Space::World;
    std::function<void()> OnComplete;  // emission over and the last particle gone

protected:
    virtual std::unique_ptr<PDParticle> CreateParticle() { return std::make_unique<PDParticle>(); }
    // False when the particle's life came out as 0 or less: it is not born.
    virtual bool InitParticle(PDParticle& p);
    virtual void AdvanceParticle(PDParticle& p, float t);

private:
    float Rand();
    float Vary(float value, float variance) { return value + variance * (2 * Rand() - 1); }
    bool InWorld() const;
    void UpdateMesh();
    void SwapOut(int dead);
    void BuildQuad(int slot, const PDParticle& p, eng::vec2 offset);
    void ZeroSlots(int from, int to);
    void HandToMesh();

    std::shared_ptr<eng::Mesh> m_Mesh;
    std::vector<eng::vec3> m_Vertices;
    std::vector<eng::vec2> m_Uvs;
    std::vector<eng::Color> m_Colors;
    std::vector<int> m_Triangles;
    eng::vec2 m_CellUv[4];
    std::vector<std::unique_ptr<PDParticle>> m_Particles;
    float m_FrameTime = 0;
    int m_NumParticles = 0;
    int m_Capacity = 100;
    int drawn_ = 0;  // live slots as last handed to the mesh
    std::unique_ptr<Particle2DConfig> m_particleConfigVO;
    eng::Ref<eng::Node> m_transform;
    bool m_isOver = true;
    bool m_IsPlayed = false;
};

// The emitter's settings, as templates write them.
struct Particle2DConfig {
    static void Describe(eng::Struct<Particle2DConfig>& s);

    std::shared_ptr<eng::Sprite> sprite;
    std::shared_ptr<eng::Texture> texture;
    Particle2D::EmitterType emitterType = Particle2D::EmitterType::GRAVITY;
    int maxParticles = 500;
    float emitterXVariance = 0, emitterYVariance = 0;
    float defaultDuration = 1;
    bool isLooop = true;
    float lifespan = 2, lifespanVariance = 1.9f;
    float startSize = 70, startSizeVariance = 49.53f;
    float endSize = 10, endSizeVariance = 5;
    float emitAngle = -4.7123f, emitAngleVariance = -0.0349f;
    float startRotation = 0, startRotationVariance = 0;
    bool enableEndRotation = true;
    float endRotation = 0, endRotationVariance = 0;
    float speed = 100, speedVariance = 30;
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    float maxRadius = 100, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    eng::Color startColor{1, 0.3593508f, 0, 0.61960787f}, startColorVariance{0, 0, 0, 0};
    eng::Color endColor{1, 0.3593508f, 0, 1}, endColorVariance{0, 0, 0, 0};
    bool enableLifeColor = false;
    eng::Gradient lifeColors;
};

}  // namespace framework

namespace eng {
template <>
struct EnumNames<framework::Particle2D::EmitterType> {
    static constexpr std::pair<const char*, int> values[] = {{"GRAVITY", 0}, {"RADIAL", 1}};
};
template <>
struct EnumNames<framework::Particle2D::Space> {
    static constexpr std::pair<const char*, int> values[] = {{"World", 0}, {"Self", 1}};
};
}  // namespace eng
