/*
 * Runs scenes, component hooks, routines, delayed calls and destruction in a fixed order each
 * frame. Frame moves the clocks and walks the phases, while the code it calls fills queues of
 * starts, delays, destroys and scene loads that set steps drain. Called code may change the lists
 * being walked, so many loops go by index or over copies held as Ref. g_current names the world
 * that World::Current returns; Frame and LoadScene set it for their duration and put the old value
 * back, so worlds can nest.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/scene/component.h"

namespace eng {

namespace {
World* g_current = nullptr;
}

// Scene -----------------------------------------------------------------------

void Scene::AddRoot(std::unique_ptr<Node> node, int index) {
    node->AttachToScene(this);
    // An index below 0 or past the end appends: with 3 roots, -1 and 7 both become 3.
    if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
    roots_.insert(roots_.begin() + index, std::move(node));
}

// Hands ownership to the caller, with the node no longer attached to the scene; nullptr when the
// node is not a root here.
std::unique_ptr<Node> Scene::RemoveRoot(Node* node) {
    // From the back: teardown removes the last root first, which keeps it linear.
    for (size_t i = roots_.size(); i-- > 0;) {
        if (roots_[i].get() == node) {
            auto owned = std::move(roots_[i]);
            roots_.erase(roots_.begin() + static_cast<long>(i));
            owned->AttachToScene(nullptr);
            return owned;
        }
    }
    return nullptr;
}

int Scene::IndexOf(const Node* node) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == node) return static_cast<int>(i);
    return -1;
}

// The index is the final position, since it applies after the node is taken out: moving A to 2 in
// A B C D gives B C A D. Unlike in AddRoot, a negative index means the front.
void Scene::MoveRoot(Node* node, int index) {
    int current = IndexOf(node);
    if (current < 0) return;
    auto owned = std::move(roots_[current]);
    roots_.erase(roots_.begin() + current);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, std::move(owned));
}

// Roots may share a name, so a root that lacks the rest of the path does not end the search.
// "/Canvas/Bar" looks for Bar under each root called Canvas in turn. Inactive nodes are found too.
Node* Scene::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& r : roots_)
        if (r->name() == first) {
            if (rest.empty()) return r.get();
            if (Node* found = r->Find(rest)) return found;
        }
    return nullptr;
}

// World -----------------------------------------------------------------------

World::World() {
    // Kept so that the destructor can make the earlier world current again.
    previous_ = g_current;
    g_current = this;
    active_ = std::make_unique<Scene>("", -1);
    persistent_ = std::make_unique<Scene>("KeepAcrossLoads", -1);
}

// The order matters: nodes go first, while routines and modules still exist, then the frames of
// unfinished routines, then the modules.
World::~World() {
    World* saved = g_current;
    g_current = this;
    // Tear down while the world still answers the components' destructors.
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        while (!scene->roots().empty()) DestroyNow(scene->roots().back().get());
    }
    for (auto& r : routines_)
        if (r->root) {
            r->root.destroy();
            r->root = {};
        }
    routines_.clear();
    modules_.clear();
    // If this world was current, the one before it takes over; if another was, that one stays
    // current.
    g_current = saved == this ? previous_ : saved;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no world is running");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

void World::Seed(uint64_t seed) {
    random_.Seed(seed);
    // The second generator gets its own seed (1 gives 38), so draws from one do not shift the
    // sequence of the other.
    decorationRandom_.Seed(seed * 31 + 7);
}

void World::AddSystem(Phase phase, std::function<void()> fn) {
    systems_[static_cast<int>(phase)].push_back(std::move(fn));
}

void World::RunPhase(Phase phase) {
    // The size is read again on every pass, so a system added during a phase to that same phase
    // still runs in it.
    auto& list = systems_[static_cast<int>(phase)];
    // A copy, because a system may add another (a module made on first use) and grow the list.
    for (size_t i = 0; i < list.size(); ++i) {
        auto fn = list[i];
        RunHook("a system", nullptr, fn);
    }
}

template <class F>
void World::ForEachHook(F&& f) {
    // Hooks registered during the walk lie beyond n and wait for the next walk. Removed ones leave
    // a null instead of shifting the rest, so no component is skipped or called twice.
    size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
        Component* c = hooks_[i];
        if (c && c->started() && c->isActiveAndEnabled()) f(c);
    }
}

void World::Frame() {
    World* saved = g_current;
    g_current = this;
    ++time_.frameNumber;
    time_.realTime += Time::kFrame;
    // Pace scales time but not realTime: at 0.5 a frame adds half a step here. Physics steps,
    // delays and waits in Seconds follow this clock.
    time_.time += Time::kFrame * time_.pace;

    // Starts come before the hooks, because ForEachHook passes over components that have not
    // started.
    RunStarts();
    RunPhase(Phase::FirstFrame);
    // Repeated after phases that may finish a completion, so that a waiting routine goes on in the
    // same frame.
    ResumeCompletions();
    RunPhysicsSteps();
    RunPhase(Phase::Input);
    ResumeCompletions();
    ForEachHook([](Component* c) { RunHook("OnFrame", c, [c] { c->OnFrame(); }); });
    RunPhase(Phase::Frame);
    ResumeRoutines(WaitKind::None);
    RunDelays();
    RunPhase(Phase::Routines);
    RunPhase(Phase::Animation);
    ResumeCompletions();
    ForEachHook([](Component* c) { RunHook("OnLateFrame", c, [c] { c->OnLateFrame(); }); });
    RunPhase(Phase::LateFrame);
    ResumeCompletions();
    RunPhase(Phase::Layout);
    RunPhase(Phase::Draw);
    // Park reads this flag to tell a wait made during the end-of-frame pass from one made earlier
    // in the frame.
    inEndOfFrame_ = true;
    ResumeRoutines(WaitKind::EndOfFrame);
    RunPhase(Phase::EndOfFrame);
    inEndOfFrame_ = false;
    // Runs after drawing, so an object queued with Destroy during the frame is still there for the
    // phases above.
    RunDestruction();
    RunPhase(Phase::Destroy);
    FinishSceneLoads();
    CompactRoutines();
    // The holes are closed only here, when this frame's walks over the hooks are done. Every
    // hookSlot is then rewritten, because UnregisterHooks finds a component by its slot.
    if (hooksHaveHoles_) {
        hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), nullptr), hooks_.end());
        for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->hookSlot = i;
        hooksHaveHoles_ = false;
    }
    g_current = saved;
}

void World::RunStarts() {
    // The queue is emptied first, so components queued by a RunStart wait for the next RunStarts.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& c : pending) {
        if (!c || c->started()) continue;
        if (c->isActiveAndEnabled()) c->RunStart();
        // A disabled component is queued again when it is enabled.
    }
}

// Catches physics up with time in whole steps, so a frame may run none, one or several. With a
// step of 0.02, physicsTime 0.10 and time 0.15, two steps run and stop at 0.14. The 1e-9 keeps
// rounding from pushing a due step into the next frame.
void World::RunPhysicsSteps() {
    double target = time_.time;
    while (time_.physicsTime + Time::kFixedStep <= target + 1e-9) {
        time_.physicsTime += Time::kFixedStep;
        ForEachHook([](Component* c) { RunHook("OnPhysicsStep", c, [c] { c->OnPhysicsStep(); }); });
        RunPhase(Phase::Physics);
        ResumeRoutines(WaitKind::FixedStep);
        ResumeCompletions();
        RunPhase(Phase::PhysicsStepEnd);
    }
}

void World::RegisterHooks(Component* c) {
    c->hookSlot = hooks_.size();
    hooks_.push_back(c);
}

// Empties the slot instead of erasing it, because ForEachHook may be walking the list. SIZE_MAX
// then marks the component as unregistered, so a second call changes nothing.
void World::UnregisterHooks(Component* c) {
    if (c->hookSlot < hooks_.size() && hooks_[c->hookSlot] == c) {
        hooks_[c->hookSlot] = nullptr;
        hooksHaveHoles_ = true;
    }
    c->hookSlot = SIZE_MAX;
}

void World::QueueStart(Component* c) { pendingStart_.emplace_back(c); }

void World::SetFocus(bool focused) {
    ForEachHook([focused](Component* c) { RunHook("OnFocusChanged", c, [&] { c->OnFocusChanged(focused); }); });
}

void World::SetPaused(bool paused) {
    ForEachHook([paused](Component* c) { RunHook("OnPauseChanged", c, [&] { c->OnPauseChanged(paused); }); });
}

// Routines --------------------------------------------------------------------

RoutineId World::Start(Component* owner, Routine routine) {
    // An id of 0 tells the caller that nothing was started.
    if (!routine.valid()) return 0;
    if (!owner || !owner->node() || !owner->node()->activeInTree() || owner->destroyed()) {
        LogError("a routine cannot start on '{}': its node is not active",
                 owner && owner->node() ? owner->node()->name() : std::string("?"));
        return 0;
    }
    auto state = std::make_shared<RoutineState>();
    state->id = nextRoutine_++;
    state->owner = owner;
    // The life record can still be read once the component is gone, so Resume asks it and not the
    // owner pointer.
    state->ownerLife = owner->life();
    auto handle = routine.Release();
    handle.promise().state = state;
    // root is the outermost frame, the one to destroy; resume is the frame to continue, which Park
    // replaces at each wait.
    state->root = handle;
    state->resume = handle;
    routines_.push_back(state);
    RoutineId id = state->id;
    // The routine runs to its first wait before Start returns, so it may already be finished when
    // the caller gets the id.
    Resume(state);
    return id;
}

void World::Resume(const std::shared_ptr<RoutineState>& state) {
    // A routine that is already running must not be entered again, for instance when its own code
    // leads back here.
    if (state->finished || state->running) return;
    if (!state->ownerLife->alive) state->cancelled = true;
    // A stopped routine is not resumed: its frames are destroyed here, while none of them runs.
    if (!state->cancelled) {
        auto h = state->resume;
        // The old wait is cleared before running, because Park records the next one during
        // h.resume().
        state->resume = {};
        state->kind = WaitKind::None;
        if (h) {
            // A routine may start another from inside itself, so the outer one has to become
            // current again afterwards.
            RoutineState* saved = current_;
            current_ = state.get();
            state->running = true;
            h.resume();
            state->running = false;
            current_ = saved;
        } else {
            // With no frame left to continue, the routine is over.
            state->finished = true;
        }
    }
    if ((state->finished || state->cancelled) && state->root) {
        auto root = state->root;
        // Cleared and marked finished before destroy, since destructors of the frame's locals may
        // call back into the world and must not reach this frame again.
        state->root = {};
        state->finished = true;
        root.destroy();
    }
}

// Records what a suspending routine waits for; ResumeRoutines and ResumeCompletions test it later.
void World::Park(RoutineState& state, std::coroutine_handle<> h, WaitKind kind, double amount,
                 std::function<bool()> condition, CompletionPtr completion) {
    state.resume = h;
    state.kind = kind;
    switch (kind) {
        case WaitKind::Seconds:
            state.until = time_.time + amount;
            break;
        case WaitKind::RealSeconds:
            state.until = time_.realTime + amount;
            break;
        case WaitKind::Frames:
            // The amount is cut to a whole number: 2.7 frames asked for in frame 10 end in frame
            // 12.
            state.frame = time_.frameNumber + static_cast<uint64_t>(amount);
            break;
        case WaitKind::EndOfFrame:
            // During the end-of-frame pass of frame 8 this gives 9, so the routine waits for the
            // next pass; earlier in frame 8 it gives 8.
            state.frame = inEndOfFrame_ ? time_.frameNumber + 1 : time_.frameNumber;
            break;
        default:
            break;
    }
    state.condition = std::move(condition);
    state.completion = std::move(completion);
}

void World::Stop(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id && !r->finished) {
            r->cancelled = true;
            // A routine that stops itself cannot have its frame destroyed while it runs. It is
            // only marked, and the Resume that is running it destroys the frame at its next
            // suspension.
            if (!r->running) Resume(r);
        }
}

void World::StopAll(Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        // Destroying a frame can run code that starts routines and grows the list, so this goes by
        // index and holds its own shared pointer.
        auto r = routines_[i];
        // A later component may get the address of a dead one, so the life record has to name this
        // owner too.
        if (r->owner == owner && !r->finished && r->ownerLife->object == owner) {
            r->cancelled = true;
            if (!r->running) Resume(r);
        }
    }
}

size_t World::routineCount() const {
    size_t n = 0;
    for (auto& r : routines_) n += !r->finished;
    return n;
}

// EndOfFrame and FixedStep resume only waits of that kind; with None the timed, frame, condition
// and completion waits are tested.
void World::ResumeRoutines(WaitKind only) {
    // Routines started during the pass are left out; Start has already run them to their first
    // wait.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->finished || state->running || !state->resume) continue;
        bool ready = false;
        if (only == WaitKind::EndOfFrame || only == WaitKind::FixedStep) {
            ready = state->kind == only && (only != WaitKind::EndOfFrame || state->frame <= time_.frameNumber);
        } else {
            switch (state->kind) {
                case WaitKind::Seconds:
                    ready = time_.time >= state->until - 1e-9;
                    break;
                case WaitKind::RealSeconds:
                    ready = time_.realTime >= state->until - 1e-9;
                    break;
                case WaitKind::Frames:
                    ready = time_.frameNumber >= state->frame;
                    break;
                case WaitKind::Until: {
                    // A condition that fails (an empty reference, say) ends its routine, logged once.
                    bool ok = false, failed = true;
                    // failed is cleared only after the condition has returned, so it stays true
                    // when the condition throws.
                    RunHook("WaitUntil", state->owner, [&] {
                        ok = state->condition && state->condition();
                        failed = false;
                    });
                    if (failed) state->cancelled = true;
                    // A failed wait counts as ready so that Resume is called and, seeing
                    // cancelled, destroys the frame.
                    ready = ok || failed;
                    break;
                }
                case WaitKind::Completion:
                    ready = !state->completion || state->completion->done;
                    break;
                default:
                    break;
            }
        }
        if (ready) Resume(state);
    }
}

// Tests completion waits alone, so it can run many times a frame without touching timers. If a
// routine completes something that an earlier one in the list waits for, that one goes on at the
// next call.
void World::ResumeCompletions() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->kind == WaitKind::Completion && state->resume && !state->running &&
            (!state->completion || state->completion->done))
            Resume(state);
    }
}

// Called from Frame once its passes over the list are done, as erasing shifts the indexes they
// use.
void World::CompactRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& r) { return r->finished && !r->running; }),
                    routines_.end());
}

// Delayed calls ---------------------------------------------------------------

void World::Delay(Component* owner, float delay, std::string method, std::function<void()> fn) {
    // Due on the scaled clock: a delay of 0.5 asked for at time 2 falls due at 2.5, and later in
    // real time when pace is below 1.
    delays_.push_back({owner, owner->life(), time_.time + delay, std::move(method), std::move(fn)});
}

// A null method cancels all calls of the owner. Entries are only marked, because RunDelays may be
// walking the list.
void World::CancelDelays(Component* owner, const std::string* method) {
    for (auto& d : delays_)
        if (d.owner == owner && (!method || d.method == *method)) d.cancelled = true;
}

bool World::HasDelay(const Component* owner, const std::string& method) const {
    for (auto& d : delays_)
        if (d.owner == owner && !d.cancelled && d.method == method && d.ownerLife->alive) return true;
    return false;
}

void World::RunDelays() {
    // Calls added by a delayed call wait for the next frame even with a delay of 0, so one that
    // renews itself cannot loop here.
    size_t n = delays_.size();
    for (size_t i = 0; i < n && i < delays_.size(); ++i) {
        if (delays_[i].cancelled || time_.time < delays_[i].at - 1e-9) continue;
        // Marked before the call, so HasDelay no longer counts it and a call that schedules itself
        // again adds a new entry.
        delays_[i].cancelled = true;
        if (!delays_[i].ownerLife->alive) continue;
        // Moved out of the list, which may reallocate when fn adds a delay.
        auto fn = std::move(delays_[i].fn);
        Component* owner = delays_[i].owner;
        RunHook(delays_[i].method.empty() ? "a delayed call" : delays_[i].method.c_str(), owner, fn);
    }
    delays_.erase(std::remove_if(delays_.begin(), delays_.end(), [](const DelayedCall& d) { return d.cancelled; }),
                  delays_.end());
}

// Destruction -----------------------------------------------------------------

void World::Destroy(Object* object, float delay) {
    if (auto node = dynamic_cast<Node*>(object); node && node->destroying()) return;
    // Queues the life record, not the pointer, so RunDestruction can tell when the object has gone
    // by another way. With no delay it falls due at the end of the current frame.
    destroyQueue_.push_back({object->life(), time_.time + delay});
}

// Any OnDestroyed may destroy more, an ancestor included: every step checks that its node is
// still there, and a node already on its way out is not visited twice.
static void NotifyDestroy(Node* node) {
    // Components hear of it before the children do, and the children are walked from Refs because
    // OnDestroyed may remove some of them.
    if (node->destroying()) return;
    Ref<Node> self(node);
    node->MarkDestroying();
    std::vector<Ref<Component>> comps;
    for (auto& c : node->components()) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) c->RunDestroy();
    if (!self) return;
    std::vector<Ref<Node>> kids;
    for (auto& k : node->children()) kids.emplace_back(k.get());
    for (auto& k : kids)
        if (k) NotifyDestroy(k.get());
}

// Destroys at once instead of at the end of the frame. ref is tested after each step that can run
// other code, since that code may already have freed the node.
void World::DestroyNow(Object* object) {
    if (!object || !object->alive()) return;
    if (auto node = dynamic_cast<Node*>(object)) {
        if (node->destroying()) return;
        Ref<Node> ref(node);
        NotifyDestroy(node);
        if (!ref) return;
        node->UpdateActiveInTree();
        if (!ref) return;
        std::unique_ptr<Node> owned;
        if (node->parent())
            owned = node->parent()->DetachChild(node);
        else if (Scene* scene = node->scene())
            owned = scene->RemoveRoot(node);
        // owned goes out of scope here and frees the subtree
    } else if (auto comp = dynamic_cast<Component*>(object)) {
        // RunDestroy may lead to the component's own removal, so it is taken off its node only if
        // it still exists.
        Ref<Component> ref(comp);
        comp->RunDestroy();
        if (ref && comp->node()) comp->node()->RemoveComponent(comp);
    }
}

void World::RunDestruction() {
    if (destroyQueue_.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroyQueue_) (time_.time >= d.at - 1e-9 ? due : later).push_back(d);
    // The queue is replaced before anything is destroyed, so a Destroy made from OnDestroyed is
    // kept for the next frame.
    destroyQueue_ = std::move(later);
    // An object queued twice, or freed along with its parent, is no longer alive here and is
    // passed over.
    for (auto& d : due)
        if (d.life->alive) DestroyNow(d.life->object);
}

// Scenes ----------------------------------------------------------------------

int World::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < sceneOrder_.size(); ++i)
        if (sceneOrder_[i] == name) return static_cast<int>(i);
    return -1;
}

// Only queues the load; the caller can watch the returned object for landed and failed.
std::shared_ptr<SceneLoad> World::LoadSceneLater(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->requestedFrame = time_.frameNumber;
    pendingLoads_.push_back(load);
    return load;
}

bool World::LoadScene(const std::string& name) {
    SceneLoad load;
    load.name = name;
    World* saved = g_current;
    // Made current so that the builder and the callbacks reach this world through World::Current,
    // even when called outside Frame.
    g_current = this;
    SwitchScene(name, &load);
    g_current = saved;
    return !load.failed;
}

// Two loads asked for in frame 5 land in frames 6 and 7.
void World::FinishSceneLoads() {
    // One load a frame, in the order asked, and never in the frame that asked for it.
    if (pendingLoads_.empty() || pendingLoads_.front()->requestedFrame >= time_.frameNumber) return;
    auto load = pendingLoads_.front();
    // Taken off before the switch, whose callbacks may queue another load.
    pendingLoads_.erase(pendingLoads_.begin());
    SwitchScene(load->name, load.get());
}

// Unloading callbacks see the old scene whole; then its roots are destroyed and the new scene is
// built. The persistent scene is not touched. A failed build still replaces the active scene, sets
// landed and completes the completion, so waiting code goes on and has to check failed.
void World::SwitchScene(const std::string& name, SceneLoad* load) {
    for (auto& fn : sceneUnloading_) RunHook("scene unloading", nullptr, [&] { fn(*active_); });
    while (!active_->roots().empty()) DestroyNow(active_->roots().back().get());
    auto scene = std::make_unique<Scene>(name, BuildIndexOf(name));
    bool built = false;
    // Build detached, so nothing wakes before the whole scene stands.
    Scene staging(name, scene->buildIndex());
    if (builder_) built = builder_(name, staging);
    if (!built) {
        LogError("there is no scene '{}'", name);
        load->failed = true;
    }
    active_ = std::move(scene);
    std::vector<std::unique_ptr<Node>> roots;
    while (!staging.roots().empty()) roots.push_back(staging.RemoveRoot(staging.roots().front().get()));
    for (auto& r : roots) active_->AddRoot(std::move(r));
    // The size is read on each pass, because nodes that wake here may add or remove roots.
    for (size_t i = 0; i < active_->roots().size(); ++i) active_->roots()[i]->UpdateActiveInTree();
    if (built) Trace("scene", name);
    for (auto& fn : sceneLoaded_) RunHook("scene loaded", nullptr, [&] { fn(*active_); });
    load->landed = true;
    if (load->completion) load->completion->Complete();
}

// Moves the whole tree that holds the node, because a scene owns only roots. A tree in no scene,
// or already kept, is left as it is.
void World::KeepAcrossLoads(Node* node) {
    while (node->parent()) node = node->parent();
    Scene* from = node->scene();
    if (from == persistent_.get() || !from) return;
    auto owned = from->RemoveRoot(node);
    persistent_->AddRoot(std::move(owned));
}

// Lookup ----------------------------------------------------------------------

void World::ForEachRoot(const std::function<void(Node*)>& fn) const {
    // The active scene comes first, so its nodes win in Find and FindTagged. The Refs let fn
    // destroy roots during the walk.
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        std::vector<Ref<Node>> roots;
        for (auto& r : scene->roots()) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (r) fn(r.get());
    }
}

// Searches depth first, a parent before its children, and skips everything under an inactive node.
static Node* FindActiveByName(Node* n, std::string_view name) {
    if (!n->activeInTree()) return nullptr;
    if (n->name() == name) return n;
    for (auto& c : n->children())
        if (Node* f = FindActiveByName(c.get(), name)) return f;
    return nullptr;
}

Node* World::Find(std::string_view nameOrPath) const {
    // A path ("/Canvas/Bar" or "Canvas/Bar") starts at a root; a bare name is searched for.
    if (nameOrPath.find('/') != std::string_view::npos) {
        // An inactive match in the active scene does not count, and the persistent scene is tried
        // next.
        for (Scene* scene : {active_.get(), persistent_.get()})
            if (Node* n = scene->Find(nameOrPath); n && n->activeInTree()) return n;
        return nullptr;
    }
    Node* found = nullptr;
    ForEachRoot([&](Node* root) {
        // ForEachRoot cannot be stopped early, so the remaining roots are passed over once a node
        // is found.
        if (!found) found = FindActiveByName(root, nameOrPath);
    });
    return found;
}

static void CollectTag(Node* n, std::string_view tag, std::vector<Node*>& out) {
    if (!n->activeInTree()) return;
    if (n->tag() == tag) out.push_back(n);
    for (auto& c : n->children()) CollectTag(c.get(), tag, out);
}

// Gathers every match and returns the first in tree order, so it costs as much as FindAllWithTag.
Node* World::FindTagged(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Node*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    ForEachRoot([&](Node* root) { CollectTag(root, tag, out); });
    return out;
}

}  // namespace eng
