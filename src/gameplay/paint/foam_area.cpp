/*
 * Grows and removes bubbles on a fixed list of points, with foamsDictionary recording which points
 * are taken. Adding and removing both turn the world point into the container's local space and
 * look points up by Key, so the registry and share() stay in step. Removal frees the point at
 * once, while the bubble itself lives on until its shrinking tween ends.
 */
#include "gameplay/paint/foam_area.h"

#include <fmt/format.h>

#include "engine/app/runtime.h"
#include "engine/scene/world.h"
#include "engine/tween/node_tweens.h"
#include "framework/audio/audio_manager.h"

namespace gameplay {

using eng::vec2;
using eng::vec3;

namespace {
void Play(const std::shared_ptr<eng::SoundClip>& clip, const std::string& path) {
    if (clip)
        framework::AudioManager::Instance()->PlaySoundEffect(clip, 1, 0);
    else if (!path.empty())
        framework::AudioManager::Instance()->PlaySoundEffect(path, 1, 0);
}
}  // namespace

// Points with equal coordinates give the same key and so share one bubble.
std::string FoamArea::Key(vec2 point) { return fmt::format("{}-{}", point.x, point.y); }

float FoamArea::share() const {
    size_t total = m_checkData ? m_checkData->checkPoints.size() : 0;
    if (total == 0) return 1;
    // With 10 entries over 40 points the share is 0.25. An entry still counts if its bubble was
    // destroyed elsewhere.
    return static_cast<float>(foamsDictionary.size()) / static_cast<float>(total);
}

int FoamArea::AddFoamAt(vec3 worldPos, bool breathe, const std::function<bool(float)>& stop) {
    if (!foamAddContainer || !m_checkData) return 0;
    eng::Node* container = foamAddContainer.get();
    vec2 p(container->ToLocalPoint(worldPos));
    // A gridSize.x of 50 gives a reach of 0.5, measured in the container's units, so the
    // container's scale changes the reach in the world.
    float reach = m_checkData->gridSize.x * 0.01f;
    eng::Random& random = container->world().decorationRandom();
    int added = 0;
    for (vec2 point : foamZonePoints) {
        std::string key = Key(point);
        auto found = foamsDictionary.find(key);
        // An entry whose bubble is gone counts as free, and the new bubble takes over its key.
        if (found != foamsDictionary.end() && found->second) continue;
        if (!(glm::distance(point, p) < reach)) continue;
        eng::Node* foam = eng::MakeFromTemplate(foamPrefab, container);
        if (!foam) return added;
        // Read before the scale is set to zero, or the template's size would be lost as the growth
        // target.
        float baseScale = foam->localScale().x;
        foam->SetLocalScale(vec3(0));
        float z = -0.01f * static_cast<float>(container->children().size());
        foam->SetLocalPosition({point.x + random.Range(-randomOffset, randomOffset),
                                point.y + random.Range(-randomOffset, randomOffset), z});
        float target = baseScale + random.Range(-randomScale, randomScale);
        auto grow = eng::tween::Scale(foam, target, 0.3f);
        if (breathe) {
            eng::Ref<eng::Node> bubble(foam);
            // The bubble may be destroyed while it grows, so the callback holds a Ref and tests
            // it. A target of 1 then breathes between 1 and 1.2.
            grow.Done([bubble, target] {
                if (bubble)
                    eng::tween::Scale(bubble.get(), 0.2f * target, 1)
                        .ByAmount()
                        .Eased(eng::tween::Ease::InOutSine)
                        .Repeat(-1, eng::tween::RepeatMode::Mirror);
            });
        }
        foamsDictionary[key] = foam;
        ++added;
        Play(addFoamSound, addFoamSoundPath);
        // Asked after the bubble is registered, so the share passed to stop already includes it.
        if (stop && stop(share())) break;
    }
    return added;
}

int FoamArea::RemoveFoam(vec3 worldPos, float radius) {
    if (!foamAddContainer) return 0;
    vec2 p(foamAddContainer->ToLocalPoint(worldPos));
    int removed = 0;
    for (vec2 point : foamZonePoints) {
        auto found = foamsDictionary.find(Key(point));
        if (found == foamsDictionary.end() || !(glm::distance(point, p) < radius)) continue;
        if (found->second) RemoveFoarmAnim(found->second.get());
        foamsDictionary.erase(found);
        ++removed;
    }
    return removed;
}

void FoamArea::RemoveFoarmAnim(eng::Node* foam) {
    if (!foam) return;
    Play(removeFoamSound, removeFoamSoundPath);
    eng::tween::StopAll(foam);  // the breathing would fight the shrinking
    eng::Ref<eng::Node> bubble(foam);
    eng::tween::Scale(foam, 0.0f, 0.25f).Done([bubble] {
        if (bubble) eng::Destroy(bubble.get());
    });
}

void FoamArea::ClearFoamData() {
    // Walks the container's children, not the registry, so bubbles no longer registered go too, as
    // does any other child. Destruction waits for the tween's end, which leaves the list unchanged
    // during the walk.
    if (foamAddContainer)
        for (auto& child : foamAddContainer->children()) RemoveFoarmAnim(child.get());
    foamsDictionary.clear();
}

}  // namespace gameplay
