#pragma once
// Foam over an area: one bubble may grow on each check point of a ScribbleCheckData asset, in
// the local space of a container node. The adding tools (a bar tool or a dragged sprite) mix
// this in over their own base; the cleaning tools only ask them to take bubbles away.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/type.h"
#include "gameplay/paint/paint_complete_checker.h"

namespace gameplay {

class FoamArea {
public:
    std::shared_ptr<ScribbleCheckData> checkData;
    std::string foamPrefab;                // the bubble's template
    eng::Ref<eng::Node> foamAddContainer;  // the bubbles' parent; the points are in its space
    float randomOffset = 0.25f;
    float randomScale = 0.5f;
    std::shared_ptr<eng::SoundClip> addFoamSound, removeFoamSound;  // a clip goes before a path
    std::string addFoamSoundPath, removeFoamSoundPath;
    std::vector<eng::vec2> foamZonePoints;
    std::map<std::string, eng::Ref<eng::Node>> foamsDictionary;  // the bubbles by point key

    int foamCount() const { return static_cast<int>(foamsDictionary.size()); }
    // Bubbles registered / the points of the asset in use; an area without points is covered.
    float share() const;
    // "x-y" in the shortest form that reads back the same ("0.5-1.25").
    static std::string Key(eng::vec2 point);

    // Adds a bubble on every free point within gridSize.x * 0.01 of the world point, in list
    // order; after each, stop(share) may end the pass. breathe: the bubble swells and shrinks
    // for ever once grown. Returns the bubbles added.
    int AddFoamAt(eng::vec3 worldPos, bool breathe, const std::function<bool(float)>& stop);
    // Takes away every bubble nearer than radius; returns how many went.
    int RemoveFoam(eng::vec3 worldPos, float radius);
    // Plays the remove sound and shrinks the bubble to nothing, then destroys it.
    void RemoveFoarmAnim(eng::Node* foam);
    // Every bubble of the container shrinks away, and the registry starts empty.
    void ClearFoamData();

    // The fields as scene files name them, for the tools that carry an area.
    template <class T>
    static void DescribeArea(eng::Type<T>& type) {
        type.Field("checkData", &T::checkData)
            .Field("foamPrefab", &T::foamPrefab)
            .Field("foamAddContainer", &T::foamAddContainer)
            .Field("randomOffset", &T::randomOffset)
            .Field("randomScale", &T::randomScale)
            .Field("addFoamSound", &T::addFoamSound)
            .Field("removeFoamSound", &T::removeFoamSound)
            .Field("addFoamSoundPath", &T::addFoamSoundPath)
            .Field("removeFoamSoundPath", &T::removeFoamSoundPath);
    }

protected:
    // An asset comes in use: its points become the zone, with no bubble registered.
    void TakeZone(std::shared_ptr<ScribbleCheckData> data) {
        m_checkData = std::move(data);
        foamZonePoints = m_checkData ? m_checkData->checkPoints : std::vector<eng::vec2>{};
        foamsDictionary.clear();
    }
    std::shared_ptr<ScribbleCheckData> m_checkData;  // the asset in use
};

}  // namespace gameplay
