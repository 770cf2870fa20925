#pragma once
// The running game: its scenes, its clock, its randomness and the frame that drives them.
//
// One frame, always 1/60 s of game time:
//   first-frame hooks, physics steps (0.02 s each), input, per-frame hooks, routines,
//   tweens and rigs, late hooks, layout, drawing, end-of-frame waits, destruction.
// Modules add their own work to a phase with AddSystem; the order inside a phase is the order
// of registration.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace eng {

class Component;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    void AddRoot(std::unique_ptr<Node> node, int index = -1);
    std::unique_ptr<Node> RemoveRoot(Node* node);
    int IndexOf(const Node* node) const;
    void MoveRoot(Node* node, int index);
    Node* Find(std::string_view path) const;

private:
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Node>> roots_;
};

struct Time {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kFixedStep = 0.02;
    float pace = 1;
    double time = 0;      // scaled game time
    double realTime = 0;  // game time regardless of scale
    double physicsTime = 0;
    uint64_t frameNumber = 0;
    float frameStep() const { return static_cast<float>(kFrame * pace); }
    float realFrameStep() const { return static_cast<float>(kFrame); }
    float physicsStep() const { return static_cast<float>(kFixedStep); }
};

enum class Phase {
    FirstFrame,
    Physics,
    PhysicsStepEnd,  // after each physics step's hooks, systems and resumed routines
    Input,
    Frame,
    Routines,
    Animation,
    LateFrame,
    Layout,
    Draw,
    EndOfFrame,
    Destroy,
    Count
};

// Builds a scene by name: filled in by the scene-file loader; false when there is no such scene.
using SceneBuilder = std::function<bool(const std::string& name, Scene& scene)>;

struct SceneLoad {
    std::string name;
    bool landed = false;
    bool failed = false;
    uint64_t requestedFrame = 0;
    CompletionPtr completion = std::make_shared<Completion>();
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that Node::Create, routines and free functions act on.
    static World& Current();
    static bool HasCurrent();

    // One frame of 1/60 s.
    void Frame();
    // Runs fn in the given phase of every frame; the owner, when given, must outlive it.
    void AddSystem(Phase phase, std::function<void()> fn);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Random& decorationRandom() { return decorationRandom_; }
    void Seed(uint64_t seed);

    // Scenes
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    void SetBuildIndices(std::vector<std::string> sceneNames) { sceneOrder_ = std::move(sceneNames); }
    int BuildIndexOf(const std::string& name) const;
    // Replaces the active scene no sooner than the next frame; loads finish in the order asked.
    std::shared_ptr<SceneLoad> LoadSceneLater(const std::string& name);
    // Replaces the active scene now (tests and start-up).
    bool LoadScene(const std::string& name);
    void KeepAcrossLoads(Node* node);
    // Called after a scene has been built and woken, before its first frame.
    void AddSceneLoadedListener(std::function<void(Scene&)> fn) { sceneLoaded_.push_back(std::move(fn)); }
    // Called before a single-mode load destroys the old scene.
    void AddSceneUnloadingListener(std::function<void(Scene&)> fn) { sceneUnloading_.push_back(std::move(fn)); }

    // Lookup in hierarchy order over the active scene, then the kept objects.
    Node* Find(std::string_view nameOrPath) const;
    Node* FindTagged(std::string_view tag) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const;
    void ForEachRoot(const std::function<void(Node*)>& fn) const;

    // Lifetimes
    void Destroy(Object* object, float delay);
    void DestroyNow(Object* object);

    // Routines
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Component* owner);
    void Park(RoutineState& state, std::coroutine_handle<> h, WaitKind kind, double amount,
              std::function<bool()> condition, CompletionPtr completion);
    RoutineState* CurrentRoutine() const { return current_; }
    size_t routineCount() const;

    // Delayed calls owned by a component.
    void Delay(Component* owner, float delay, std::string method, std::function<void()> fn);
    void CancelDelays(Component* owner, const std::string* method);
    bool HasDelay(const Component* owner, const std::string& method) const;

    // Hook registry, in creation order.
    void RegisterHooks(Component* c);
    void UnregisterHooks(Component* c);
    void QueueStart(Component* c);
    // Called by the host when the window gains or loses focus, or is minimised.
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    // Per-world state of an engine module (input, the UI event system), made on first use from
    // T(World&) and destroyed with the world, after its scenes.
    template <class T>
    T& Module() {
        auto& slot = modules_[typeid(T)];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindModule() const {
        auto it = modules_.find(typeid(T));
        return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Root nodes made by Node::Create with no parent land here.
    Scene* targetScene() { return active_.get(); }

private:
    void RunPhase(Phase phase);
    void RunStarts();
    void RunPhysicsSteps();
    template <class F>
    void ForEachHook(F&& f);
    void ResumeRoutines(WaitKind kind);
    void ResumeCompletions();
    void Resume(const std::shared_ptr<RoutineState>& state);
    void RunDelays();
    void RunDestruction();
    void FinishSceneLoads();
    void SwitchScene(const std::string& name, SceneLoad* load);
    void CompactRoutines();

    Time time_;
    Random random_;
    Random decorationRandom_{7};
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    SceneBuilder builder_;
    std::vector<std::string> sceneOrder_;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    std::vector<std::function<void(Scene&)>> sceneUnloading_;
    std::vector<std::function<void()>> systems_[static_cast<int>(Phase::Count)];

    std::vector<Component*> hooks_;
    bool hooksHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    RoutineId nextRoutine_ = 1;
    RoutineState* current_ = nullptr;
    bool inEndOfFrame_ = false;

    struct DelayedCall {
        Component* owner;
        std::shared_ptr<Life> ownerLife;
        double at;
        std::string method;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<DelayedCall> delays_;

    struct PendingDestroy {
        std::shared_ptr<Life> life;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    World* previous_ = nullptr;
    std::map<std::type_index, std::shared_ptr<void>> modules_;
};

template <class T>
T* World::FindComponent() const {
    T* found = nullptr;
    ForEachRoot([&](Node* root) {
        if (!found) found = root->FindBelow<T>(false);
    });
    return found;
}

}  // namespace eng
