#pragma once
// One running game, wired together: the world, the data folder's resource store, scene and
// template files, saved settings, the renderer (when there is a GPU) and every engine module.
// The window, the playtest driver and tests each make one and feed it frames.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/collider_pointer.h"
#include "engine/resources/prefs.h"
#include "engine/resources/store.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

namespace eng {

class Gpu;
class Renderer;

struct RuntimeOptions {
    std::filesystem::path dataFolder;
    std::filesystem::path saveFolder;  // where the settings file lives
    Gpu* gpu = nullptr;                // none: nothing is drawn
    uint64_t seed = 1;
    std::vector<std::string> sceneOrder;  // build indices of the scenes
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    World& world() { return *world_; }
    ResourceStore& store() { return *store_; }
    SceneFiles& files() { return *files_; }
    Preferences& prefs() { return *prefs_; }
    Renderer* renderer() { return renderer_.get(); }

    // Loads the first scene now; false when it cannot be built.
    bool Start(const std::string& scene);
    // One frame of 1/60 s; it draws only while drawing is on and there is a GPU.
    void Frame();
    void SetDrawing(bool on);
    bool drawing() const { return drawing_; }
    // The window's drawable size in pixels.
    void SetViewSize(int width, int height);

private:
    RuntimeOptions options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<ResourceStore> store_;
    std::unique_ptr<SceneFiles> files_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Renderer> renderer_;
    ColliderPointer colliders_;
    bool drawing_ = true;
    Runtime* previous_ = nullptr;
};

// Registers every engine component once per process.
void RegisterEngineTypes();

// A template by name under parent (or as a root of the active scene), through the current
// runtime's files; nullptr, logged, when there is none.
Node* MakeFromTemplate(const std::string& name, Node* parent = nullptr);

}  // namespace eng
