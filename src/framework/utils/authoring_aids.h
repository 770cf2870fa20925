#pragma once
// Aids an author places in a scene while building it, and a scheduler shell kept for callers.
// NameHelper renames the children of its node in order; ImageLoadSetting finds the armatures
// of the scene and gives each a DynamicAsset that loads its sheet from the streaming folder.
// Both act on switches in their settings, which they clear when they act.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/rig/armature.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace framework {

// A scheduler that schedules nothing: every call is accepted and dropped, so code written
// against it runs, and its work is done by routines and delayed calls instead.
class Scheduler final : public eng::Component {
public:
    struct ScheduleTarget {
        std::string key;
        float interval = 0.001f;
        int times = -1;
        std::function<void()> function;
    };

    static void Describe(eng::Type<Scheduler>&) {}
    // The scheduler of the scene, made on an object "Scheduler" when there is none.
    static Scheduler* Instance();

    bool CheckScheduler(const std::string& key, const std::function<void()>& action);
    void Schedule(const std::string& key, const std::function<void()>& action);
    void Schedule(const std::string& key, float interval, const std::function<void()>& action);
    void Schedule(const std::string& key, float interval, int times, const std::function<void()>& action);
    void Pause() {}
    void Resume() {}

    void OnWake() override;
    void OnDestroyed() override;

    std::map<std::string, ScheduleTarget> _scheduleFunctionsDic;

private:
    static inline eng::Ref<Scheduler> m_instance;
};

class NameHelper final : public eng::Component {
public:
    static void Describe(eng::Type<NameHelper>& type);

    std::string namePrefix;
    bool 连续编号 = true;   // append a running number, from 1
    bool 开始更改 = false;  // the switch: rename now

    void OnFrame() override;
};

class ImageLoadSetting final : public eng::Component {
public:
    static void Describe(eng::Type<ImageLoadSetting>& type);

    bool autoLoad = false;
    bool searchArmature = false;  // the switch of StartSearch
    bool startSet = false;        // the switch of StartSet
    std::vector<eng::Ref<eng::Armature>> armatures;

    // The armatures below the scene's Native2DLayerScaler.
    void StartSearch();
    // Each armature drawn from one sheet gets a fresh DynamicAsset that puts the sheet of the
    // scene's folder ("Resources/<scene>/<sheet>.png") into a material; one drawn from several
    // sheets is logged and skipped.
    void StartSet();

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace framework
