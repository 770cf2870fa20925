/*
 * Simulates particle systems and turns their live particles into textured quads. Each system joins
 * its world's ParticleWorld on waking, and that list advances the active ones once a frame.
 * Advance ages the existing particles first, then EmitOver splits the frame at the loop ends and
 * EmitSpan spawns what the rate and the bursts owe for each piece. Emit later reads the particles
 * without changing them and builds the vertices. Particles are kept either in the node's space or
 * in the world's, and Age, Spawn and Emit must all agree on which.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

constexpr float kGravity = 9.81f;
// Bounds the work of one long frame: at the shortest loop length, 0.001 s, this covers about one
// second.
constexpr int kMaxLoopsPerFrame = 1000;
// Four vertices a quad makes 64000, so the highest index, 63999, still fits in 16 bits.
constexpr size_t kQuadsPerCall = 16000;  // indices are 16 bits

// The systems of one world, in creation order, advanced once a frame.
class ParticleWorld {
public:
    explicit ParticleWorld(World& world) {
        world.AddSystem(Phase::Animation, [this, &world] { Advance(world.time().frameStep()); });
    }
    static ParticleWorld& Of(World& world) { return world.Module<ParticleWorld>(); }
    static ParticleWorld* Find(World& world) { return world.FindModule<ParticleWorld>(); }
    // Adding twice does nothing. Sorting by serial rather than by time of waking keeps the order
    // of updates, and with it the order of draws from the shared random source, independent of
    // when each system woke.
    void Add(Particles* p) {
        if (std::find(systems_.begin(), systems_.end(), p) != systems_.end()) return;
        auto at = std::upper_bound(systems_.begin(), systems_.end(), p,
                                   [](const Particles* a, const Particles* b) { return a->serial() < b->serial(); });
        systems_.insert(at, p);
    }
    void Remove(Particles* p) { systems_.erase(std::remove(systems_.begin(), systems_.end(), p), systems_.end()); }

private:
    void Advance(float dt) {
        // Works on a copy, so systems may be added or removed during the updates without upsetting
        // the loop.
        std::vector<Ref<Particles>> all(systems_.begin(), systems_.end());
        for (auto& p : all)
            if (p && p->isActiveAndEnabled()) RunHook("particles", p.get(), [&] { p->Advance(dt); });
    }
    std::vector<Particles*> systems_;
};

// Turns counterclockwise with y up: (1, 0) by 90 degrees becomes (0, 1).
vec2 Rotate(vec2 v, float degrees) {
    if (degrees == 0) return v;
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Determinant of the x and y part of the matrix: the factor by which it scales areas, negative
// when mirrored. Scales of 2 and 3 give 6; near 0 the node is flattened and has no usable inverse.
float Det2(const mat4& m) { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }

}  // namespace

void Particles::Describe(Type<Particles>& type) {
    type.Base<Renderable>()
        .Field("duration", &Particles::duration)
        .Field("looping", &Particles::looping)
        .Field("prewarm", &Particles::prewarm)
        .Field("launchDelay", &Particles::launchDelay)
        .Field("lifeSpan", &Particles::lifeSpan)
        .Field("launchSpeed", &Particles::launchSpeed)
        .Field("launchSize", &Particles::launchSize)
        .Field("launchAngle", &Particles::launchAngle)
        .Field("launchColor", &Particles::launchColor)
        .Field("gravityScale", &Particles::gravityScale)
        .Field("space", &Particles::space)
        .Field("particleLimit", &Particles::particleLimit)
        .Field("playAtStart", &Particles::playAtStart)
        .Field("emission", &Particles::emission)
        .Field("shape", &Particles::shape)
        .Field("driftOverLife", &Particles::driftOverLife)
        .Field("colorOverLife", &Particles::colorOverLife)
        .Field("sizeOverLife", &Particles::sizeOverLife)
        .Field("spinOverLife", &Particles::spinOverLife)
        .Field("tileAnimation", &Particles::tileAnimation)
        .Field("sprite", &Particles::sprite)
        .Field("material", &Particles::material)
        .Handler("Play", &Particles::PlayMessage)
        .Handler("Stop", &Particles::StopMessage)
        .Handler("Clear", &Particles::ClearMessage);
}

Particles::~Particles() {
    if (!node()) return;
    // Uses Find rather than Of, so that destroying a system does not create the module.
    if (auto* all = ParticleWorld::Find(node()->world())) all->Remove(this);
}

void Particles::OnWake() { ParticleWorld::Of(world()).Add(this); }

void Particles::OnEnabled() {
    // A system that was playing when disabled simply carries on. A paused one is resumed by this,
    // and a stopped one starts anew.
    if (playAtStart && !isPlaying()) Play(false);
}

std::vector<Particles*> Particles::Targets(bool withChildren) {
    if (!withChildren) return {this};
    return node()->FindAllBelow<Particles>(true);
}

void Particles::Play(bool withChildren) {
    for (Particles* p : Targets(withChildren)) p->PlayOne();
}

void Particles::PlayOne() {
    // Resuming keeps the loop time, the owed particles and the burst counts.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    // Playing an emitting system again does not restart it. One that has stopped emitting does
    // restart, and its live particles stay.
    if (isEmitting()) return;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    owed_ = 0;
    burstCyclesDone_.assign(emission.bursts.size(), 0);
    delayLeft_ = std::max(0.0f, launchDelay.Sample(world().decorationRandom()));
    if (prewarm && looping) {
        // As if one whole loop had run already.
        delayLeft_ = 0;
        // Rounded up, so the steps cover at least one full duration. The state is already Playing
        // here, since Advance would emit nothing otherwise.
        int frames = static_cast<int>(std::ceil(duration / Time::kFrame));
        for (int i = 0; i < frames; ++i) Advance(static_cast<float>(Time::kFrame));
    }
}

void Particles::Stop(bool withChildren, StopBehavior behavior) {
    for (Particles* p : Targets(withChildren)) {
        p->emitting_ = false;
        // Only Paused freezes particles, so stopping a paused system lets the remaining ones age
        // again.
        p->state_ = State::Stopped;
        if (behavior == StopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void Particles::Clear(bool withChildren) {
    for (Particles* p : Targets(withChildren)) p->particles_.clear();
}

void Particles::Pause(bool withChildren) {
    for (Particles* p : Targets(withChildren))
        if (p->state_ == State::Playing) p->state_ = State::Paused;
}

// Aging comes before emission, because EmitSpan gives newborn particles their own share of this
// frame; the other order would age them twice. A stopped system still ages what is left. A system
// that has run out of emission stays Playing until its last particle dies.
void Particles::Advance(float dt) {
    if (state_ == State::Paused || dt <= 0) return;
    Age(dt);
    if (state_ != State::Playing) return;
    if (emitting_) EmitOver(dt);
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void Particles::Age(float dt) {
    vec2 gravity(0, -kGravity * gravityScale);
    if (space == ParticleSpace::Local && gravity != vec2(0)) {
        // Gravity pulls down in the world, whichever way the node is turned.
        const mat4& m = node()->localToWorld();
        // The zero w drops the node's translation, leaving turn and scale. On a node scaled by 2
        // the local pull is halved, so it comes out right once drawn. A flattened node gets no
        // gravity, as its matrix cannot be inverted.
        gravity = std::abs(Det2(m)) > 1e-12f ? vec2(glm::inverse(m) * vec4(gravity, 0, 0)) : vec2(0);
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += (p.velocity + p.extraVelocity) * dt;
        p.rotation += p.spin * dt;
    }
    // remove_if keeps the survivors in order of birth, which is also the order they are drawn in.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
}

void Particles::EmitOver(float dt) {
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Only the part of the frame after the delay emits: with 0.01 s left and a frame of 0.03
        // s, 0.02 s remain.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // A zero or negative duration would otherwise never use up the time in the loop below.
    double length = std::max(duration, 0.001f);
    double from = time_, to = time_ + dt;
    // For a looping system of 5 s at 4.99 s, a step of 0.03 s emits over 4.99 to 5, starts the
    // bursts afresh, emits over 0 to 0.02 and leaves time_ at 0.02.
    for (int loop = 0; loop < kMaxLoopsPerFrame; ++loop) {
        EmitSpan(from, std::min(to, length));
        if (to < length) break;
        if (!looping) {
            emitting_ = false;
            to = length;
            break;
        }
        to -= length;
        from = 0;
        burstCyclesDone_.assign(emission.bursts.size(), 0);
    }
    time_ = to;
}

void Particles::EmitSpan(double from, double to) {
    if (!emission.enabled || to <= from) return;
    owed_ += static_cast<double>(emission.perSecond.Sample(world().decorationRandom())) * (to - from);
    // The small slack keeps 60 frames of 1/60 s at 10 a second from owing 9.9999 particles.
    int due = static_cast<int>(std::floor(owed_ + 1e-6));
    // The debt is paid before spawning, so births refused by particleLimit are lost rather than
    // made up later.
    owed_ -= due;
    if (owed_ < 0) owed_ = 0;
    size_t first = particles_.size();
    Spawn(due);
    // Spread the births over the span, so a high rate does not come out in clumps, one per frame.
    size_t born = particles_.size() - first;
    for (size_t k = 0; k < born; ++k) {
        Particle& p = particles_[first + k];
        // Three births over 0.03 s get ages of 0.02, 0.01 and 0 s, the oldest first. Burst
        // particles are spawned after this loop and get no head start.
        float age = static_cast<float>((to - from) * static_cast<double>(born - 1 - k) / static_cast<double>(born));
        p.age += age;
        p.position += (p.velocity + p.extraVelocity) * age;
        p.rotation += p.spin * age;
    }
    // If the list of bursts changed size during play, counting starts over; cycles that lie before
    // this span are then counted below but not spawned.
    if (burstCyclesDone_.size() != emission.bursts.size()) burstCyclesDone_.assign(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        while (burstCyclesDone_[i] < std::max(b.cycles, 1)) {
            double at = b.time + static_cast<double>(burstCyclesDone_[i]) * b.interval;
            // Spans include their start and exclude their end, so a burst on the border of two
            // frames fires once, and one timed at or after the loop's end does not fire.
            if (at >= to) break;
            ++burstCyclesDone_[i];
            if (at >= from) Spawn(b.count);
        }
    }
}

void Particles::StartPoint(Random& random, vec2& position, vec2& direction) const {
    position = vec2(0);
    direction = vec2(0, 1);
    if (!shape.enabled) return;
    switch (shape.shape) {
        case EmitShape::Circle: {
            float a = glm::radians(random.Range(0.0f, shape.arc));
            direction = {std::cos(a), std::sin(a)};
            // The square root spreads the points evenly over the disc: a quarter of them must fall
            // within half the radius, and a value of 0.25 gives just that half.
            position = direction * (shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(random.Value()));
            break;
        }
        case EmitShape::Cone: {
            float x = random.Range(-shape.radius, shape.radius);
            // The tilt grows with the distance from the middle: with radius 1 and angle 25, x =
            // 0.5 leans 12.5 degrees towards +x. With no radius there is no distance to go by, so
            // the tilt is drawn at random.
            float tilt = shape.radius > 0 ? shape.angle * x / shape.radius : random.Range(-shape.angle, shape.angle);
            float r = glm::radians(tilt);
            position = {x, 0};
            direction = {std::sin(r), std::cos(r)};
            break;
        }
        case EmitShape::Box:
            position = {random.Range(-0.5f, 0.5f) * shape.boxSize.x, random.Range(-0.5f, 0.5f) * shape.boxSize.y};
            break;
        case EmitShape::Edge:
            position = {random.Range(-shape.radius, shape.radius), 0};
            break;
    }
    // The shape turns about its own origin before it is moved, so shape.position is not affected
    // by shape.rotation.
    position = Rotate(position, shape.rotation) + shape.position;
    direction = Rotate(direction, shape.rotation);
}

void Particles::Spawn(int count) {
    Random& random = world().decorationRandom();
    const mat4& m = node()->localToWorld();
    bool inWorld = space == ParticleSpace::World;
    // A particle without a lifetime is skipped after its values are drawn and still uses up one of
    // count.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < particleLimit; ++i) {
        Particle p;
        p.lifetime = lifeSpan.Sample(random);
        float speed = launchSpeed.Sample(random);
        p.size = launchSize.Sample(random);
        p.rotation = launchAngle.Sample(random);
        p.color = launchColor.Sample(random);
        vec2 direction;
        StartPoint(random, p.position, direction);
        p.velocity = direction * speed;
        if (driftOverLife.enabled) p.extraVelocity = {driftOverLife.x.Sample(random), driftOverLife.y.Sample(random)};
        if (spinOverLife.enabled) p.spin = spinOverLife.angularVelocity.Sample(random);
        if (p.lifetime <= 0) continue;
        if (inWorld) {
            // Born where the node is now, then free of it; sizes and speeds keep its scale.
            p.position = vec2(m * vec4(p.position, 0, 1));
            // With w = 0 the node's turn and scale apply to velocities, but not its place.
            p.velocity = vec2(m * vec4(p.velocity, 0, 0));
            p.extraVelocity = vec2(m * vec4(p.extraVelocity, 0, 0));
            // One size must stand for two scales, so it takes their geometric mean: scales of 1
            // and 4 give 2.
            p.size *= std::sqrt(std::abs(Det2(m)));
        }
        particles_.push_back(p);
    }
}

void Particles::Emit(DrawList& list) {
    if (particles_.empty()) return;
    const mat4& m = node()->localToWorld();
    bool inWorld = space == ParticleSpace::World;
    // Scale 0 means unseen.
    if (std::abs(Det2(m)) <= 1e-12f) return;
    float z = node()->position().z;

    DrawState state;
    state.texture = sprite ? sprite->texture.get() : nullptr;
    state.material = material.get();
    Rect uv{0, 0, 1, 1};
    float aspect = 1;
    if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
        float w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
        // The sprite's rectangle becomes a fraction of the texture; size is the quad's width and
        // aspect sets its height, so a 64 by 32 rectangle gives 0.5.
        uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
        if (sprite->rect.width > 0) aspect = sprite->rect.height / sprite->rect.width;
    }
    const auto& sheet = tileAnimation;
    int tilesX = std::max(sheet.tilesX, 1), tilesY = std::max(sheet.tilesY, 1), tiles = tilesX * tilesY;

    auto flush = [&] {
        if (!vertices_.empty()) list.Add(state, vertices_, indices_);
        vertices_.clear();
        indices_.clear();
    };
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
        Color color = p.color;
        if (colorOverLife.enabled) color = color * colorOverLife.color.Evaluate(t);
        float size = p.size * (sizeOverLife.enabled ? sizeOverLife.size.Evaluate(t) : 1);
        vec2 h(size * 0.5f, size * 0.5f * aspect);
        Rect tile = uv;
        if (sheet.enabled && tiles > 1) {
            // With 4 by 2 tiles and one cycle, t = 0.7 gives 5.6, hence frame 5: column 1, row 1.
            // The modulo repeats the sheet for further cycles and takes t = 1 back to the first
            // tile.
            int frame = static_cast<int>(t * static_cast<float>(tiles * std::max(sheet.cycles, 1))) % tiles;
            int col = frame % tilesX, row = frame / tilesX;
            tile.width = uv.width / static_cast<float>(tilesX);
            tile.height = uv.height / static_cast<float>(tilesY);
            tile.x = uv.x + tile.width * static_cast<float>(col);
            // Rows count from the top while v grows upwards, so row 0 takes the highest strip of
            // the sprite.
            tile.y = uv.y + uv.height - tile.height * static_cast<float>(row + 1);
        }
        const vec2 offsets[4] = {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
        const vec2 uvs[4] = {{tile.xMin(), tile.yMin()},
                             {tile.xMin(), tile.yMax()},
                             {tile.xMax(), tile.yMax()},
                             {tile.xMax(), tile.yMin()}};
        // Indices count from the start of the current batch; after a flush the list is empty and
        // base is 0 again.
        auto base = static_cast<uint16_t>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            vec2 local = p.position + Rotate(offsets[k], p.rotation);
            // World particles are already in place and take only their depth from the node; local
            // ones pass through its matrix now and so follow it as it moves.
            vec3 at = inWorld ? vec3(local, z) : vec3(m * vec4(local, 0, 1));
            vertices_.push_back({at, uvs[k], color});
        }
        for (uint16_t k : {0, 1, 2, 2, 3, 0}) indices_.push_back(static_cast<uint16_t>(base + k));
        if (vertices_.size() / 4 >= kQuadsPerCall) flush();
    }
    // Hands over the last, partly filled batch; flush skips an empty one.
    flush();
}

}  // namespace eng
