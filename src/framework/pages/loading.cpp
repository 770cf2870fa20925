/*
 * Carries the game from one scene to the next under an overlay that outlives both. Create makes
 * the object, OnWake registers it as current, and Begin runs on the first frame and leads into
 * LoadScenes. LoadScenes stops with the target loaded and the overlay still up; the loaded page
 * has to call Remove. The input flag and the canvas block are set up on the way in and undone in
 * Removal.
 */
#include "framework/pages/loading.h"

#include "engine/app/runtime.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/resources/store.h"
#include "engine/ui/tweens.h"
#include "framework/audio/audio_manager.h"
#include "framework/bus/messenger.h"
#include "framework/input/input_util.h"

namespace framework {

namespace {

constexpr const char* kTemplate = "Loading";
constexpr const char* kIntermediateScene = "LoadingPage";
constexpr float kBlockSize = 2048;

// The object tagged "Canvas" of the running scene; kept objects (the overlay among them) do not count.
eng::Node* SceneCanvas(eng::World& world) {
    // The search can also return kept objects, so the owning scene is compared.
    for (eng::Node* node : world.FindAllWithTag("Canvas"))
        if (node->scene() == &world.activeScene()) return node;
    return nullptr;
}

}  // namespace

void Loading::Describe(eng::Type<Loading>& type) {
    type.Field("canvas", &Loading::canvas)
        .Field("block", &Loading::block)
        .Field("content", &Loading::content)
        .Field("nextDelay", &Loading::nextDelay)
        .Field("tweenTime", &Loading::tweenTime)
        .Field("OnLoadStart", &Loading::OnLoadStart)
        .Field("OnLoading", &Loading::OnLoading)
        .Field("OnLoadEnd", &Loading::OnLoadEnd)
        .Field("OnRemoved", &Loading::OnRemoved)
        .Field("transitionAnim", &Loading::transitionAnim)
        .Field("studioAnim", &Loading::studioAnim)
        .Field("bgImage", &Loading::bgImage)
        .Handler("Remove", &Loading::Remove)
        .Handler("CheckAdShow", &Loading::CheckAdShow);
}

Loading* Loading::Create(const std::string& nextScene, float delay) {
    if (current) return current.get();
    eng::Node* node = eng::MakeFromTemplate(kTemplate);
    Loading* loading = node ? node->Get<Loading>() : nullptr;
    if (!loading) {
        // A template without the component would leave a stray object in the scene, so it is
        // destroyed before giving up.
        if (node) {
            eng::LogError("the template '{}' has no Loading", kTemplate);
            eng::Destroy(node);
        }
        return nullptr;
    }
    // Set after OnWake may have run, so OnWake must not read them; Begin does, on the first frame.
    loading->nextScene = nextScene;
    loading->delay = delay;
    return loading;
}

float Loading::CameraDepth() const {
    eng::Camera* camera = eng::Camera::MainOf(world());
    return camera ? camera->node()->position().z : 0;
}

void Loading::FitToCamera() {
    if (canvas) canvas->FitToScreen();
    // One unit in front of the camera: with the camera at z = -10 the overlay stands at -9.
    node()->SetPosition({0, 0, CameraDepth() + 1});
}

void Loading::OnWake() {
    world().KeepAcrossLoads(node());
    eng::vec3 p = node()->position();
    // Parked 100 units on the other side of the camera until Begin calls FitToCamera, so it is not
    // seen half set up.
    node()->SetPosition({p.x, p.y, CameraDepth() - 100});
    current = this;
    InputUtil::isOnUI = true;
    if (transitionAnim) transitionAnim->Activate(false);
    if (studioAnim) studioAnim->Activate(false);
}

void Loading::OnFirstFrame() { StartRoutine(Begin()); }

eng::Routine Loading::Begin() {
    FitToCamera();
    if (block) block->color = eng::Color(0, 0, 0, 0);
    AddCanvasBlock();
    co_await eng::Wait(delay);
    if (bgImage) eng::tween::Fade(bgImage.get(), 1, 0.3f);
    // An overlay without a transition animation falls back to the studio branch, which goes on
    // without the 1.5 s wait.
    if (isLaunchLoading || !transitionAnim) {
        if (studioAnim) studioAnim->Activate(true);
        AudioManager::Instance()->PlaySoundEffect("UI/loading", 1, 0);
    } else {
        if (studioAnim) studioAnim->Activate(false);
        transitionAnim->Activate(true);
        co_await eng::EndOfFrame();
        co_await eng::EndOfFrame();
        co_await eng::Wait(1.5f);
    }
    OnLoadStart.Invoke(this);
    // With no target the overlay simply stays up until Remove or CheckAdShow is called.
    if (!nextScene.empty()) StartRoutine(LoadScenes());
}

void Loading::CheckAdShow() {
    if (nextScene.empty())
        Remove();
    else
        StartRoutine(LoadScenes());
}

// The name is taken by value, as the routine keeps running across frames after the call.
eng::Routine Loading::LoadScene(std::string name) {
    m_ao = world().LoadSceneLater(name);
    while (!m_ao->landed) co_await eng::NextFrame();
}

eng::Routine Loading::LoadScenes() {
    Messenger::Cleanup();
    // Going through a small scene first lets the old page go before the target loads, so the two
    // need not be in memory together.
    co_await LoadScene(kIntermediateScene);
    if (canvas) canvas->FitToScreen();
    co_await eng::EndOfFrame();
    co_await eng::EndOfFrame();
    // Placed after the old scene has been replaced; earlier, its pictures would still be in use
    // and would not be freed.
    if (eng::ResourceStore* store = eng::ResourceStore::Current()) store->UnloadUnused();
    co_await eng::Wait(3);
    // Comes on top of the fixed 3 s: the launch page's nextDelay of 2 makes it 5 s.
    if (nextDelay > 0) co_await eng::Wait(nextDelay);
    OnLoading.Invoke(this);
    co_await LoadScene(nextScene);
    // The new scene brings its own camera and canvas, so the overlay is placed again and a fresh
    // block is added; the former block belonged to the scene that was left.
    FitToCamera();
    AddCanvasBlock();
    co_await eng::EndOfFrame();
    m_ao.reset();
    OnLoadEnd.Invoke(this);
}

void Loading::AddCanvasBlock() {
    // A scene without a canvas has no UI of its own to cover: the overlay's block does the rest.
    eng::Node* sceneCanvas = SceneCanvas(world());
    if (!sceneCanvas) return;
    eng::Node* blockNode = eng::Node::Create("___block", sceneCanvas);
    auto* image = blockNode->Add<eng::ui::Image>();
    image->color = eng::Color(0, 0, 0, 0);
    blockNode->Add<eng::ui::Mask>()->showGraphic = false;  // it only takes touches: nothing to fill
    blockNode->SetSizeOffset({kBlockSize, kBlockSize});
    blockNode->SetLocalScale({1, 1, 1});
    blockNode->SetLocalPosition({0, 0, 0});
    // Remembered so that Removal can destroy it; otherwise it would go on swallowing the page's
    // touches.
    m_canvasBlock = image;
}

void Loading::Remove() { StartRoutine(Removal()); }

eng::Routine Loading::Removal() {
    // A transparent block may be drawn with nothing; now it is seen.
    if (auto* mask = block ? block->Get<eng::ui::Mask>() : nullptr) mask->showGraphic = true;
    if (block) co_await eng::tween::Fade(block.get(), 1, tweenTime);
    // Destroyed while the block is opaque, so the content is not seen to vanish. With the default
    // tweenTime of 0.1 the two fades take 0.2 s.
    if (content) eng::Destroy(content.get());
    if (block) co_await eng::tween::Fade(block.get(), 0, tweenTime);
    // Cleared before the listeners run, so they see no overlay as current.
    current = nullptr;
    OnRemoved.Invoke(this);
    eng::Destroy(node());
    InputUtil::isOnUI = false;
    if (m_canvasBlock) eng::Destroy(m_canvasBlock->node());
}

}  // namespace framework
