/*
 * Builds the engine's parts in order of dependence, drives them frame by frame and takes them down
 * again. The constructor makes the world first, then the store and the scene files that read
 * through it, and the renderer last; Start and Frame then only pass work to the world. The running
 * instance is kept in g_current, through which MakeFromTemplate finds the scene files.
 */
#include "engine/app/runtime.h"

#include "engine/audio/register.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/particles/register.h"
#include "engine/physics/physics.h"
#include "engine/physics/register.h"
#include "engine/render/camera.h"
#include "engine/render/register.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_sheet.h"
#include "engine/resources/loaders.h"
#include "engine/rig/register.h"
#include "engine/tween/register.h"
#include "engine/tween/tween.h"
#include "engine/ui/font.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/register.h"

namespace eng {

namespace {
Runtime* g_current = nullptr;
}  // namespace

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a nested call returns at once; later runtimes skip
    // registration too.
    done = true;
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterParticleTypes();
    RegisterRigTypes();
    tween::RegisterTweenTypes();
    ui::RegisterUiTypes();
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    // Runtimes nest like a stack: each remembers the one before it and the destructor puts that
    // back, so they must be destroyed in reverse order of creation.
    previous_ = g_current;
    g_current = this;
    RegisterEngineTypes();
    world_ = std::make_unique<World>();
    world_->Seed(options_.seed);
    world_->SetBuildIndices(options_.sceneOrder);
    store_ = std::make_unique<ResourceStore>(options_.dataFolder);
    store_->MakeCurrent();
    store_->Attach(*world_);
    AddStandardLoaders(*store_);
    AddSpriteLoaders(*store_);
    ui::AddFontLoader(*store_);
    ui::SetDefaultFontPath((options_.dataFolder / "fonts/Andika-Regular.ttf").string());
    ResourceStore* store = store_.get();
    RegisterRigAssets([store](const std::string& path) { return store->ReadText(path); },
                      [](const std::string& name) { return AssetResolver::Resolve<Sprite>(name); });
    // The reader holds a plain pointer to the store, so the store must outlive any reading done
    // through files_.
    files_ = std::make_unique<SceneFiles>([store](const std::string& path) { return store->ReadText(path); });
    SceneFiles* files = files_.get();
    // The world now holds a plain pointer to files_, one reason why it is destroyed before them.
    world_->SetSceneBuilder([files](const std::string& name, Scene& scene) { return files->BuildScene(name, scene); });
    prefs_ = std::make_unique<Preferences>(options_.saveFolder / "settings.txt");
    tween::Install(*world_);
    PhysicsWorld::Of(*world_);
    Input::Of(*world_);
    // The router is given the address of a member of this object; the destructor withdraws it
    // while the world still exists.
    ui::PointerRouter::Of(*world_).AddWorldHits(&colliders_);
    if (options_.gpu) {
        renderer_ = std::make_unique<Renderer>(*options_.gpu);
        renderer_->MakeCurrent();
        renderer_->AttachTo(*world_);
    }
}

Runtime::~Runtime() {
    // The world goes first: its components still reach the store and the renderer.
    if (auto router = ui::PointerRouter::Find(*world_)) router->RemoveWorldHits(&colliders_);
    // The explicit resets matter: members left to themselves die in reverse order of declaration,
    // which would end the world last.
    world_.reset();
    renderer_.reset();
    files_.reset();
    store_.reset();
    g_current = previous_;
}

Runtime* Runtime::Current() { return g_current; }

bool Runtime::Start(const std::string& scene) { return world_->LoadScene(scene); }

void Runtime::Frame() {
    // The flag is handed over on each frame, so SetDrawing works from the next Frame on and is
    // harmless without a renderer.
    if (renderer_) renderer_->drawEachFrame = drawing_;
    world_->Frame();
}

void Runtime::SetDrawing(bool on) { drawing_ = on; }

void Runtime::SetViewSize(int width, int height) { Screen::SetSize(width, height); }

Node* MakeFromTemplate(const std::string& name, Node* parent) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) {
        LogError("no template '{}': nothing is running", name);
        return nullptr;
    }
    return runtime->files().Make(name, parent);
}

}  // namespace eng
