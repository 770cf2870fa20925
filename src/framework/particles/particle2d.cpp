/*
 * Steps a pool of particles and turns the live ones into a quad mesh. Init comes first, since it
 * makes the mesh and stores the node; SetParticle2DConfigVO then copies the settings and sizes the
 * pool. From there AdvanceTime does the work of a step: it retires the dead, emits new particles,
 * builds their quads and copies them to the mesh. Live particles fill the front of m_Particles and
 * the slot arrays run parallel to it, so m_NumParticles marks where the live part ends.
 */
#include "framework/particles/particle2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace framework {

using eng::vec2;
using eng::vec3;

namespace {

// A marker as much as a time: AdvanceTime compares with it exactly and does not count it down, so
// endless emission needs this very value.
constexpr float kForever = std::numeric_limits<float>::max();

// Colour channels as an 8-bit vertex colour holds them.
eng::Color Quantize(const eng::Color& c) {
    // The clamp comes before the rounding because a colour that moves by its delta can leave 0 to
    // 1. 0.5 becomes 128 / 255, about 0.502, and 1.2 becomes 1.
    auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

eng::Color Times(const eng::Color& a, const eng::Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// The strings are the names settings are written under, so isLooop has to keep its spelling here
// even if the member is renamed.
void Particle2DConfig::Describe(eng::Struct<Particle2DConfig>& s) {
    s.Field("sprite", &Particle2DConfig::sprite)
        .Field("texture", &Particle2DConfig::texture)
        .Field("emitterType", &Particle2DConfig::emitterType)
        .Field("maxParticles", &Particle2DConfig::maxParticles)
        .Field("emitterXVariance", &Particle2DConfig::emitterXVariance)
        .Field("emitterYVariance", &Particle2DConfig::emitterYVariance)
        .Field("defaultDuration", &Particle2DConfig::defaultDuration)
        .Field("isLooop", &Particle2DConfig::isLooop)
        .Field("lifespan", &Particle2DConfig::lifespan)
        .Field("lifespanVariance", &Particle2DConfig::lifespanVariance)
        .Field("startSize", &Particle2DConfig::startSize)
        .Field("startSizeVariance", &Particle2DConfig::startSizeVariance)
        .Field("endSize", &Particle2DConfig::endSize)
        .Field("endSizeVariance", &Particle2DConfig::endSizeVariance)
        .Field("emitAngle", &Particle2DConfig::emitAngle)
        .Field("emitAngleVariance", &Particle2DConfig::emitAngleVariance)
        .Field("startRotation", &Particle2DConfig::startRotation)
        .Field("startRotationVariance", &Particle2DConfig::startRotationVariance)
        .Field("enableEndRotation", &Particle2DConfig::enableEndRotation)
        .Field("endRotation", &Particle2DConfig::endRotation)
        .Field("endRotationVariance", &Particle2DConfig::endRotationVariance)
        .Field("speed", &Particle2DConfig::speed)
        .Field("speedVariance", &Particle2DConfig::speedVariance)
        .Field("gravityX", &Particle2DConfig::gravityX)
        .Field("gravityY", &Particle2DConfig::gravityY)
        .Field("radialAcceleration", &Particle2DConfig::radialAcceleration)
        .Field("radialAccelerationVariance", &Particle2DConfig::radialAccelerationVariance)
        .Field("tangentialAcceleration", &Particle2DConfig::tangentialAcceleration)
        .Field("tangentialAccelerationVariance", &Particle2DConfig::tangentialAccelerationVariance)
        .Field("maxRadius", &Particle2DConfig::maxRadius)
        .Field("maxRadiusVariance", &Particle2DConfig::maxRadiusVariance)
        .Field("minRadius", &Particle2DConfig::minRadius)
        .Field("minRadiusVariance", &Particle2DConfig::minRadiusVariance)
        .Field("rotatePerSecond", &Particle2DConfig::rotatePerSecond)
        .Field("rotatePerSecondVariance", &Particle2DConfig::rotatePerSecondVariance)
        .Field("startColor", &Particle2DConfig::startColor)
        .Field("startColorVariance", &Particle2DConfig::startColorVariance)
        .Field("endColor", &Particle2DConfig::endColor)
        .Field("endColorVariance", &Particle2DConfig::endColorVariance)
        .Field("enableLifeColor", &Particle2DConfig::enableLifeColor)
        .Field("lifeColors", &Particle2DConfig::lifeColors);
}

// Defaulted here and not in the class, where Particle2DConfig is only declared: destroying the
// unique_ptr to it needs the complete type.
Particle2D::Particle2D() = default;
Particle2D::~Particle2D() = default;

float Particle2D::Rand() {
    // Decoration draws from a stream of its own, so an effect never shifts the game's numbers.
    static eng::Random loose(11);
    // Emitters without a node share the one static generator, so their draws interleave.
    eng::Random& r = m_transform ? m_transform->world().decorationRandom() : loose;
    return r.Value();
}

// Radial particles are left out because AdvanceParticle places them afresh from the emitter at
// each step, so they follow the node in either space.
bool Particle2D::InWorld() const {
    return simulationSpace == Space::World && m_particleConfigVO &&
           m_particleConfigVO->emitterType == EmitterType::GRAVITY && m_transform;
}

float Particle2D::textureWidth() const {
    if (m_particleConfigVO && m_particleConfigVO->sprite) return m_particleConfigVO->sprite->rect.width;
    if (m_particleConfigVO && m_particleConfigVO->texture)
        return static_cast<float>(m_particleConfigVO->texture->width());
    // With no picture the quad is 2 wide, so at scale 1 its corners lie at -1 and 1.
    return 2;
}

float Particle2D::textureHeight() const {
    if (m_particleConfigVO && m_particleConfigVO->sprite) return m_particleConfigVO->sprite->rect.height;
    if (m_particleConfigVO && m_particleConfigVO->texture)
        return static_cast<float>(m_particleConfigVO->texture->height());
    return 2;
}

void Particle2D::Init(eng::Node* transform, bool play) {
    m_transform = transform;
    // A new mesh on each call: whoever draws the old one has to fetch mesh() again.
    m_Mesh = std::make_shared<eng::Mesh>();
    m_FrameTime = 0;
    emitterX = emitterY = 0;
    emissionRate = 10;
    if (play) {
        // SetParticle2DConfigVO overwrites this time with the configured one; m_IsPlayed is what
        // lasts. It is not cleared when play is false, so an emitter that has played stays played
        // through a second Init.
        emissionTime = kForever;
        m_IsPlayed = true;
    }
}

void Particle2D::SetParticle2DConfigVO(const Particle2DConfig& config, bool prewarm) {
    // Stored before SetCapacity, which reads the lifespan and the sprite from it. It is a copy, so
    // later changes to the caller's config do not reach the emitter.
    m_particleConfigVO = std::make_unique<Particle2DConfig>(config);
    emissionTime = config.isLooop ? kForever : config.defaultDuration;
    SetCapacity(config.maxParticles);
    if (config.lifespan > 0) emissionRate = static_cast<float>(m_Capacity) / config.lifespan;
    // One long step of about a lifespan fills the pool with particles of mixed ages, each aged by
    // the time since its birth fell due. It needs the node that Init stores.
    if (prewarm && config.isLooop && m_transform)
        AdvanceTime(std::max(0.0f, Vary(config.lifespan, config.lifespanVariance)));
}

// Drops all live particles and builds the pool anew through CreateParticle, so a subclass can
// supply a larger particle type.
void Particle2D::SetCapacity(int value) {
    m_Capacity = std::clamp(value, 0, kMaxCapacity);
    m_Particles.clear();
    for (int i = 0; i < m_Capacity; ++i) m_Particles.push_back(CreateParticle());
    // Reset before UpdateMesh, whose last step copies this many quads: a count above the new
    // capacity would read past the end of the arrays.
    m_NumParticles = 0;
    drawn_ = 0;
    // The pool turns over about once a lifespan: 500 slots and 2 seconds give 250 births a second.
    // This replaces a rate set by hand; a lifespan of 0 or less leaves the rate as it was.
    if (m_particleConfigVO && m_particleConfigVO->lifespan > 0)
        emissionRate = static_cast<float>(m_Capacity) / m_particleConfigVO->lifespan;
    UpdateMesh();
}

void Particle2D::UpdateMesh() {
    size_t n = static_cast<size_t>(m_Capacity);
    m_Vertices.assign(4 * n, vec3(0));
    m_Uvs.assign(4 * n, vec2(0));
    m_Colors.assign(4 * n, eng::Color::White());
    m_Triangles.assign(6 * n, 0);
    for (size_t k = 0; k < n; ++k) {
        int b = static_cast<int>(4 * k);
        // Each slot gets a depth of its own, -0.004 for slot 100, so overlapping quads do not
        // share a plane. BuildQuad and ZeroSlots write x and y only, which keeps it.
        for (int c = 0; c < 4; ++c) m_Vertices[4 * k + c] = vec3(0, 0, -4.0f * k * 0.00001f);
        int tri[6] = {b + 2, b + 1, b, b, b + 3, b + 2};
        std::copy(tri, tri + 6, m_Triangles.begin() + static_cast<long>(6 * k));
    }
    UpdateUV();
}

// Works out the four corners of one cell and repeats them for each slot. Call it after changing
// the sprite in the config, since AdvanceTime does not refresh the coordinates.
void Particle2D::UpdateUV() {
    const Particle2DConfig* c = m_particleConfigVO.get();
    if (c && c->sprite && c->texture && c->texture->width() > 0 && c->texture->height() > 0) {
        // As the sheet readers laid them out: the corners run mirrored against the plain order.
        const eng::Rect& r = c->sprite->rect;
        float W = static_cast<float>(c->texture->width()), H = static_cast<float>(c->texture->height());
        // A 64 by 64 rect at (64, 0) in a 256 by 128 sheet gives corner 0 (0.5, 0.5) and corner 2
        // (0.25, 0).
        m_CellUv[0] = {(r.x + r.width) / W, (r.y + r.height) / H};
        m_CellUv[1] = {(r.x + r.width) / W, r.y / H};
        m_CellUv[2] = {r.x / W, r.y / H};
        m_CellUv[3] = {r.x / W, (r.y + r.height) / H};
    } else {
        m_CellUv[0] = {0, 1};
        m_CellUv[1] = {0, 0};
        m_CellUv[2] = {1, 0};
        m_CellUv[3] = {1, 1};
    }
    for (size_t i = 0; i < m_Uvs.size(); ++i) m_Uvs[i] = m_CellUv[i % 4];
    HandToMesh();
}

// Draws the particle's random values in a fixed order from a shared stream, so adding, removing or
// moving a Vary call changes the numbers of all later draws.
bool Particle2D::InitParticle(PDParticle& p) {
    const Particle2DConfig& c = *m_particleConfigVO;
    float life = Vary(c.lifespan, c.lifespanVariance);
    p.currentTime = 0;
    p.totalTime = life > 0 ? life : 0;
    // Past this point life is above 0, which the divisions below rely on. A lifespan of 1 with a
    // variance of 2 gives -1 to 3, so some births fail here.
    if (life <= 0) return false;
    float x0 = emitterX, y0 = emitterY;
    if (InWorld()) {
        // World particles are stored relative to the world origin, and AdvanceTime adds that
        // origin's local position when drawing. For an unscaled node at x = 5 and an emitter at 0,
        // x0 is 5 and the offset -5, so the particle starts on the node. Once the node is at 7 the
        // offset is -7 and it is drawn at -2, still at 5 in the world.
        vec3 local = m_transform->ToLocalPoint(vec3(emitterX, emitterY, 0));
        x0 = -local.x;
        y0 = -local.y;
    }
    p.x = Vary(x0, c.emitterXVariance);
    p.y = Vary(y0, c.emitterYVariance);
    // The emitter point without the variance: radial and tangential acceleration are measured from
    // here, not from the scattered birth place.
    p.startX = x0;
    p.startY = y0;
    float angle = Vary(c.emitAngle, c.emitAngleVariance);
    float speed = Vary(c.speed, c.speedVariance);
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.emitRadius = Vary(c.maxRadius, c.maxRadiusVariance);
    // The radius runs from its first value to the minimum over the whole life: 100 to 0 in 2
    // seconds is -50 a second.
    p.emitRadiusDelta = (Vary(c.minRadius, c.minRadiusVariance) - p.emitRadius) / life;
    p.emitRotation = Vary(c.emitAngle, c.emitAngleVariance);
    p.emitRotationDelta = Vary(c.rotatePerSecond, c.rotatePerSecondVariance);
    p.radialAcceleration = Vary(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = Vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    // The floor keeps a large variance from giving a size of 0 or a negative one, which would flip
    // the quad.
    float start = std::max(0.1f, Vary(c.startSize, c.startSizeVariance));
    float end = std::max(0.1f, Vary(c.endSize, c.endSizeVariance));
    if (c.texture) {
        // Sizes are widths in units, scales are factors of the picture: a size of 70 with a
        // picture 140 wide gives 0.5. The height follows the same factor.
        p.scale = start / textureWidth();
        p.scaleDelta = ((end - start) / life) / textureWidth();
    } else {
        p.scale = 1;
        p.scaleDelta = 0;
    }
    auto vary = [this](const eng::Color& v, const eng::Color& var) {
        // A channel without variance takes no number from the stream.
        auto one = [this](float x, float d) { return d != 0 ? Vary(x, d) : x; };
        return eng::Color{one(v.r, var.r), one(v.g, var.g), one(v.b, var.b), one(v.a, var.a)};
    };
    eng::Color from = vary(c.startColor, c.startColorVariance), to = vary(c.endColor, c.endColorVariance);
    p.colorArgb = from;
    p.colorArgbDelta = {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
    p.rotation = Vary(c.startRotation, c.startRotationVariance);
    // Drawn even when the end rotation is off, so that the switch does not shift the numbers of
    // the next particle.
    float endRotation = Vary(c.endRotation, c.endRotationVariance);
    p.rotationDelta = c.enableEndRotation ? (endRotation - p.rotation) / life : 0;
    p.color = p.colorArgb;
    return true;
}

void Particle2D::AdvanceParticle(PDParticle& p, float t) {
    // Cut to the life that is left, so a long step ends exactly on the end size, colour and
    // radius. The particle is drawn once in that state and removed in the following step.
    t = std::min(t, p.totalTime - p.currentTime);
    p.currentTime += t;
    if (m_particleConfigVO->emitterType == EmitterType::RADIAL) {
        p.emitRotation += p.emitRotationDelta * t;
        p.emitRadius += p.emitRadiusDelta * t;
        p.x = emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const Particle2DConfig& c = *m_particleConfigVO;
        float dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids a division by 0 while the particle is still on the emitter point.
        float d = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
        // (dx, dy) / d points away from the emitter and (-dy, dx) / d runs square to it. At dx 3,
        // dy 4 a tangential acceleration of 10 adds -8 and 6 a second. Velocity changes before
        // position, so the new speed already counts in this step.
        p.velocityX += t * (p.radialAcceleration * dx / d + c.gravityX - p.tangentialAcceleration * dy / d);
        p.velocityY += t * (p.radialAcceleration * dy / d + c.gravityY + p.tangentialAcceleration * dx / d);
        p.x += p.velocityX * t;
        p.y += p.velocityY * t;
    }
    p.scale += p.scaleDelta * t;
    p.rotation += p.rotationDelta * t;
    p.colorArgb = {p.colorArgb.r + p.colorArgbDelta.r * t, p.colorArgb.g + p.colorArgbDelta.g * t,
                   p.colorArgb.b + p.colorArgbDelta.b * t, p.colorArgb.a + p.colorArgbDelta.a * t};
    p.color = p.colorArgb;
}

void Particle2D::SwapOut(int dead) {
    // Swaps the pointers, so the dead particle stays in the pool just behind the live ones, ready
    // for the next birth.
    int last = m_NumParticles - 1;
    if (dead != last) std::swap(m_Particles[dead], m_Particles[last]);
    --m_NumParticles;
}

void Particle2D::ZeroSlots(int from, int to) {
    for (int k = std::max(from, 0); k < to && k < m_Capacity; ++k)
        for (int c = 0; c < 4; ++c) {
            m_Vertices[4 * k + c].x = 0;
            m_Vertices[4 * k + c].y = 0;
        }
}

void Particle2D::AdvanceTime(float t) {
    if (!m_particleConfigVO) return;
    for (int i = 0; i < m_NumParticles;) {
        PDParticle& p = *m_Particles[i];
        if (p.currentTime < p.totalTime) {
            AdvanceParticle(p, t);
            ++i;
            continue;
        }
        // i stays put, because the slot now holds the former last particle, which has not been
        // stepped yet.
        SwapOut(i);
        if (m_NumParticles == 0 && emissionTime == 0 && OnComplete) OnComplete();
    }
    if (emissionTime > 0) {
        m_FrameTime += t;
        // m_FrameTime is the age of the next birth due. At 10 a second, a step of 0.25 from 0
        // gives births aged 0.25, 0.15 and 0.05 and carries -0.05 over to the next step.
        while (m_FrameTime > 0) {
            if (m_NumParticles < m_Capacity) {
                PDParticle& p = *m_Particles[m_NumParticles];
                if (InitParticle(p)) {
                    AdvanceParticle(p, m_FrameTime);
                    ++m_NumParticles;
                }
            }
            // Paid even when the pool is full or the birth failed, so missed births are not made
            // up in a burst later.
            m_FrameTime -= 1 / emissionRate;
        }
        if (emissionTime != kForever) emissionTime = std::max(0.0f, emissionTime - t);
        // Covers emission that runs out with nothing alive; when particles outlive it, the loop
        // above reports the end.
        if (m_NumParticles == 0 && emissionTime == 0 && OnComplete) OnComplete();
    }
    vec2 offset(0);
    if (InWorld()) offset = vec2(m_transform->ToLocalPoint(vec3(0)));
    for (int i = 0; i < m_NumParticles; ++i) BuildQuad(i, *m_Particles[i], offset);
    // Slots that were drawn last time and hold no live particle now are emptied, so nothing
    // that has died is ever drawn again.
    ZeroSlots(m_NumParticles, drawn_);
    // Tells only that nothing lives after this step; emission time left over is not considered.
    m_isOver = m_NumParticles == 0;
    HandToMesh();
}

void Particle2D::BuildQuad(int slot, const PDParticle& p, vec2 offset) {
    const Particle2DConfig& c = *m_particleConfigVO;
    eng::Color tint = Times(p.color, color);
    // The gradient is read by the share of life used: 0.5 seconds of 2 reads it at 0.25.
    if (c.enableLifeColor && p.totalTime > 0) tint = Times(tint, c.lifeColors.Evaluate(p.currentTime / p.totalTime));
    tint = Quantize(tint);
    vec2 centre(offset.x + p.x, offset.y + p.y);
    float a = textureWidth() * 0.5f * p.scale, b = textureHeight() * 0.5f * p.scale;
    const vec2 corners[4] = {{-a, b}, {-a, -b}, {a, -b}, {a, b}};
    float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    for (int k = 0; k < 4; ++k) {
        vec2 d = corners[k];
        if (p.rotation != 0) d = {d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        vec3& v = m_Vertices[4 * slot + k];
        v.x = centre.x + d.x;
        v.y = centre.y + d.y;
        m_Colors[4 * slot + k] = tint;
    }
}

void Particle2D::HandToMesh() {
    if (!m_Mesh) return;
    // Live particles fill the first slots, so the mesh is those slots alone.
    long corners = 4L * m_NumParticles;
    // Copied on each call, so changes to the slot arrays show only after this method has run.
    m_Mesh->vertices.assign(m_Vertices.begin(), m_Vertices.begin() + corners);
    m_Mesh->colors.assign(m_Colors.begin(), m_Colors.begin() + corners);
    m_Mesh->uvs.assign(m_Uvs.begin(), m_Uvs.begin() + corners);
    m_Mesh->triangles.assign(m_Triangles.begin(), m_Triangles.begin() + 6L * m_NumParticles);
    drawn_ = m_NumParticles;
}

void Particle2D::Play(float duration) {
    m_IsPlayed = true;
    // m_IsPlayed is already set by now, so the emitter counts as playing even at a rate of 0.
    if (emissionRate == 0) return;
    if (std::isnan(duration))
        emissionTime =
            m_particleConfigVO && !m_particleConfigVO->isLooop ? m_particleConfigVO->defaultDuration : kForever;
    else
        emissionTime = duration;
}

// Without clear the live particles finish their lives and OnComplete follows the last one. With
// clear they vanish at once and OnComplete is not called. m_IsPlayed stays set either way.
void Particle2D::Stop(bool clear) {
    emissionTime = 0;
    if (clear) Clear();
}

void Particle2D::Clear() {
    m_NumParticles = 0;
    ZeroSlots(0, m_Capacity);
    m_isOver = true;
    HandToMesh();
}

// Adds up to count particles at random ages, fewer when the pool fills or a life comes out as 0 or
// less. They reach the mesh with the next AdvanceTime.
void Particle2D::Populate(int count) {
    if (!m_particleConfigVO) return;
    int n = std::min(count, m_Capacity - m_NumParticles);
    for (int i = 0; i < n; ++i) {
        PDParticle& p = *m_Particles[m_NumParticles];
        if (!InitParticle(p)) continue;
        AdvanceParticle(p, Rand() * p.totalTime);
        ++m_NumParticles;
    }
}

// Afterwards mesh() and config() are null and AdvanceTime returns at once; Init followed by
// SetParticle2DConfigVO brings the emitter back.
void Particle2D::Destroy() {
    m_Particles.clear();
    m_Vertices.clear();
    m_Uvs.clear();
    m_Colors.clear();
    m_Triangles.clear();
    m_Mesh.reset();
    m_particleConfigVO.reset();
    m_transform = nullptr;
    m_NumParticles = drawn_ = 0;
}

}  // namespace framework
