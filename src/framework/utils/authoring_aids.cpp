/*
 * Scheduler keeps one live instance and drops the work given to it, while the two scene aids poll
 * their switches in OnFrame and act when one is set. ImageLoadSetting works in two steps that
 * share the armatures list: StartSearch fills it and StartSet equips each entry.
 */
#include "framework/utils/authoring_aids.h"

#include <set>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/rig/rig_slot.h"
#include "engine/scene/world.h"
#include "framework/resources/dynamic_asset.h"
#include "framework/screen/screen_fit.h"

namespace framework {

Scheduler* Scheduler::Instance() {
    if (!m_instance && eng::World::HasCurrent()) eng::Node::Create("Scheduler")->Add<Scheduler>();
    // Returns the reference that OnWake stores, not the result of Add, so the new component must
    // have woken by now.
    return m_instance.get();
}

void Scheduler::OnWake() {
    if (m_instance && m_instance.get() != this) {
        eng::Destroy(node());
        return;
    }
    m_instance = this;
    node()->SetName("[Scheduler]");
}

void Scheduler::OnDestroyed() {
    // A duplicate that destroyed itself in OnWake must not clear the reference to the first
    // instance.
    if (m_instance.get() == this) m_instance = nullptr;
}

// Answers true for any key, though nothing is ever stored.
bool Scheduler::CheckScheduler(const std::string&, const std::function<void()>&) { return true; }
void Scheduler::Schedule(const std::string&, const std::function<void()>&) {}
void Scheduler::Schedule(const std::string&, float, const std::function<void()>&) {}
void Scheduler::Schedule(const std::string&, float, int, const std::function<void()>&) {}

void NameHelper::Describe(eng::Type<NameHelper>& type) {
    type.Field("namePrefix", &NameHelper::namePrefix)
        .Field("连续编号", &NameHelper::连续编号)
        .Field("开始更改", &NameHelper::开始更改);
}

void NameHelper::OnFrame() {
    if (!开始更改) return;
    // Cleared before the work, so one tick of the switch renames once.
    开始更改 = false;
    int i = 0;
    for (auto& child : node()->children()) {
        ++i;
        // With the prefix "item", three children become item1, item2 and item3; without numbering
        // all three are named "item".
        child->SetName(连续编号 ? namePrefix + std::to_string(i) : namePrefix);
    }
    eng::LogInfo("更改完成");
}

void ImageLoadSetting::Describe(eng::Type<ImageLoadSetting>& type) {
    type.Field("autoLoad", &ImageLoadSetting::autoLoad)
        .Field("searchArmature", &ImageLoadSetting::searchArmature)
        .Field("startSet", &ImageLoadSetting::startSet)
        .Field("armatures", &ImageLoadSetting::armatures);
}

void ImageLoadSetting::OnFirstFrame() { node()->SetName("[ImageLoadSetting]"); }

void ImageLoadSetting::OnFrame() {
    // Search runs before set, so with both switches on StartSet works on the fresh list in the
    // same frame.
    if (searchArmature) StartSearch();
    if (startSet) StartSet();
}

void ImageLoadSetting::StartSearch() {
    searchArmature = false;
    // Emptied before the lookup, so a scene without a Native2DLayerScaler leaves no old entries
    // behind.
    armatures.clear();
    auto* scaler = world().FindComponent<Native2DLayerScaler>();
    if (!scaler) return;
    for (auto* armature : scaler->node()->FindAllBelow<eng::Armature>(true)) armatures.emplace_back(armature);
}

void ImageLoadSetting::StartSet() {
    // The switch stays on while the list is empty, so the request waits and is tried again each
    // frame until there are armatures.
    if (armatures.empty()) return;
    startSet = false;
    const std::string scene = world().activeScene().name();
    for (auto& armature : armatures) {
        if (!armature) continue;
        // The sheets its pictures are cut from: a rig draws each of them as one material.
        std::set<std::shared_ptr<eng::Texture>> sheets;
        // The set holds each texture once, however many pictures share it.
        for (auto* picture : armature->node()->FindAllBelow<eng::RigPicture>(true))
            if (picture->sprite && picture->sprite->texture) sheets.insert(picture->sprite->texture);
        // The material made below takes a single texture, so two sheets are already too many. A
        // skipped armature keeps the DynamicAsset it had.
        if (sheets.size() > 1) {
            eng::LogInfo("动画: {} 的material大于2，跳过，请重新导出动画！", armature->name());
            continue;
        }
        eng::Node* n = armature->node();
        // Old assets go at once, before the new one is added, so repeated runs do not pile them
        // up.
        for (auto* old : n->GetAll<DynamicAsset>()) eng::DestroyNow(old);
        auto material = std::make_shared<eng::Material>("Sprite");
        std::string texture;
        if (!sheets.empty()) {
            material->SetTexture("_MainTex", *sheets.begin());
            texture = (*sheets.begin())->name();
        }
        // A sheet named "hero" in scene "Level1" gives "Resources/Level1/hero.png"; a name that
        // already contains ".png" is left alone.
        if (texture.find(".png") == std::string::npos) texture += ".png";
        auto* asset = n->Add<DynamicAsset>();
        asset->replaceMatTexture = true;
        asset->material = material;
        asset->autoLoad = autoLoad;
        asset->SetUrl("Resources/" + scene + "/" + texture);
    }
}

}  // namespace framework
