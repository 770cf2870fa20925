/*
 * Plays a rig's animations one at a time on the nodes RigBody built. The Play calls find an index
 * and hand it to Start, which ends the old play, sets the playhead and shows a pose. Advance then
 * moves the playhead, poses through Apply, sends the events and last reports the end. serial_ goes
 * up at each start, stop and rebuild, so Advance can tell that a listener changed the play under
 * it.
 */
#include "engine/rig/armature.h"

#include "engine/base/log.h"

namespace eng {

namespace {

// For calls that start nothing: it is complete already, so whoever awaits it is not held up.
CompletionPtr Done() {
    auto c = std::make_shared<Completion>();
    c->Complete();
    return c;
}

}  // namespace

void Armature::Describe(Type<Armature>& type) {
    type.Base<RigBody>()
        .Field("animation", &Armature::animation)
        .Field("loops", &Armature::loops)
        .Handler("Play", &Armature::PlayByName)
        .Handler("Play", &Armature::PlayByIndex)
        .Handler("Stop", &Armature::Stop);
}

void Armature::OnWake() {
    RigBody::OnWake();
    // A play begun before waking wins: current_ is then 0 or more, and the field's animation is
    // left alone.
    if (!animation.empty() && current_ < 0) {
        int index = rig ? rig->FindAnimation(animation.value) : -1;
        if (index < 0)
            LogError("armature '{}' has no animation '{}'", node()->name(), animation.value);
        else
            Start(index, 0, loops, {});
    }
}

// Whoever waits for the play goes on; the callback is dropped with the armature.
void Armature::OnDestroyed() {
    onComplete_ = nullptr;
    Release();
}

void Armature::OnBuilt() {
    // A new rig: nothing of the old one plays on.
    if (playing_ || current_ >= 0) {
        onComplete_ = nullptr;
        Release();
    }
    playing_ = fading_ = false;
    current_ = -1;
    ++serial_;
    // Both playheads point into the old rig's animations, which may be freed once SetRig has let
    // go of that rig.
    head_ = fadeFrom_ = {};
}

std::vector<std::string> Armature::animationNames() {
    EnsureBuilt();
    std::vector<std::string> names;
    if (rig)
        for (auto& a : rig->animations) names.push_back(a.name);
    return names;
}

int Armature::animationCount() {
    EnsureBuilt();
    return rig ? static_cast<int>(rig->animations.size()) : 0;
}

std::string Armature::currentName() const {
    // The upper bound matters because rig is a public field: swapped without a rebuild, it can
    // have fewer animations than current_ expects.
    return rig && current_ >= 0 && current_ < static_cast<int>(rig->animations.size()) ? rig->animations[current_].name
                                                                                       : std::string();
}

CompletionPtr Armature::Play(const std::string& name, std::function<void()> onComplete) {
    EnsureBuilt();
    int index = rig ? rig->FindAnimation(name) : -1;
    // An unknown name leaves the present play running, and onComplete is dropped uncalled.
    if (index < 0) {
        LogError("armature '{}' has no animation '{}'", node()->name(), name);
        return Done();
    }
    return Start(index, 0, -1, std::move(onComplete));
}

CompletionPtr Armature::Play(int index, std::function<void()> onComplete) {
    EnsureBuilt();
    // Any negative index stops the play, while one past the end is logged and leaves the play
    // alone.
    if (index < 0) {
        Stop();
        return Done();
    }
    if (index >= animationCount()) {
        LogError("armature '{}' has no animation {} (it has {})", node()->name(), index, animationCount());
        return Done();
    }
    return Start(index, 0, -1, std::move(onComplete));
}

CompletionPtr Armature::PlayWithFade(const std::string& name, float fadeSeconds, std::function<void()> onComplete) {
    EnsureBuilt();
    int index = rig ? rig->FindAnimation(name) : -1;
    if (index < 0) {
        LogError("armature '{}' has no animation '{}'", node()->name(), name);
        return Done();
    }
    // A fade of 0 or less cuts over at once.
    return Start(index, fadeSeconds, -1, std::move(onComplete));
}

void Armature::PlayByName(std::string name) { Play(name); }
void Armature::PlayByIndex(int index) { Play(index); }

// Writes nothing to the nodes, so they keep the pose they have. The callback is dropped uncalled,
// but waiters are released.
void Armature::Stop() {
    onComplete_ = nullptr;
    Release();
    ++serial_;
    playing_ = fading_ = false;
    snapshot_.clear();
    current_ = -1;
}

void Armature::Release() {
    if (!completion_->done) completion_->Complete();
}

// Needs a rig and an index within its animations, which the callers check. A loopCount below 0
// takes the animation's own count, and 0 plays forever.
CompletionPtr Armature::Start(int index, float fade, int loopCount, std::function<void()> onComplete) {
    const AnimationData& anim = rig->animations[index];
    onComplete_ = nullptr;
    Release();
    if (fade > 0) {
        // From where the old animation stands, or from the pose as it is when none played.
        fadeFrom_ = head_;
        snapshot_ = core_.Snapshot(anim);
        fading_ = true;
        fadeTime_ = 0;
        fadeLength_ = fade;
    } else {
        fading_ = false;
        snapshot_.clear();
    }
    head_ = {};
    head_.anim = &anim;
    head_.loops = loopCount >= 0 ? loopCount : anim.loop;
    current_ = index;
    playing_ = true;
    ++serial_;
    onComplete_ = std::move(onComplete);
    completion_ = std::make_shared<Completion>();
    // The core skips values equal to the last it wrote. Without this, a node moved by other code
    // since then could miss the first pose.
    core_.Forget();
    Apply();  // the first pose shows at once
    return completion_;
}

void Armature::Apply() {
    // fadeLength_ is above 0 whenever fading_ is set. For example, 0.1 s into a 0.4 s fade gives
    // alpha 0.25.
    float alpha = fading_ ? std::min(1.0f, fadeTime_ / fadeLength_) : 1.0f;
    core_.Begin();
    core_.Blend(head_, fading_ && fadeFrom_.anim ? &fadeFrom_ : nullptr, alpha, snapshot_);
    core_.Write();
    if (alpha >= 1) {
        fading_ = false;
        snapshot_.clear();
    }
}

void Armature::Advance(float dt) {
    // A fade can outlast a short animation, so it runs on after playing_ is off.
    if (!playing_ && !fading_) return;
    if (fading_) {
        fadeTime_ += dt;
        if (fadeFrom_.anim) fadeFrom_.Advance(dt);
    }
    Playhead::Step step;
    if (playing_) step = head_.Advance(dt);
    Apply();
    // The pose is written before the events go out, so listeners see this frame's nodes. The
    // events point into the rig's data, so after a listener destroys the armature or changes the
    // play, the loop must leave before it reads the next one.
    uint64_t serial = serial_;
    Ref<Armature> self(this);
    for (const EventKey* e : step.events) {
        onEvent.Invoke(e->name);
        if (!self || serial_ != serial) return;  // a listener played something else
    }
    if (!step.finished) return;
    playing_ = false;
    // Moved out before anyone is told, so a callback that calls Play can store a new onComplete_
    // without touching the one now running.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    completion_->Complete();
    if (callback) RunHook("an animation callback", this, callback);
}

}  // namespace eng
