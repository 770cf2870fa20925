/*
 * Reads and writes progress as whole numbers in the running game's preferences, through Read and
 * Write. With no game running, reads give the fallback and writes are logged and dropped.
 * currentLv is also held in memory: Init loads it and SaveCurrentlv stores it, so assigning it
 * saves nothing by itself.
 */
#include "framework/progress/unlock_manager.h"

#include "engine/app/runtime.h"
#include "engine/base/log.h"

namespace framework {

namespace {

// The running game's settings; none when nothing runs (a tool, a bare test).
eng::Preferences* Store() {
    eng::Runtime* runtime = eng::Runtime::Current();
    return runtime ? &runtime->prefs() : nullptr;
}

int Read(std::string_view key, int fallback) {
    eng::Preferences* prefs = Store();
    return prefs ? prefs->Get(key, fallback) : fallback;
}

// Every write is saved at once.
void Write(std::initializer_list<std::pair<std::string_view, int>> values) {
    eng::Preferences* prefs = Store();
    if (!prefs) {
        eng::LogError("progress not saved: no game is running");
        return;
    }
    // The whole batch is set before one Save, so the two keys of ResetMapLevel are saved together.
    for (auto [key, value] : values) prefs->Set(key, value);
    prefs->Save();
}

}  // namespace

UnlockManager* UnlockManager::instance() {
    if (!m_instance) m_instance = std::make_unique<UnlockManager>();
    return m_instance.get();
}

void UnlockManager::Init() { currentLv = Read(kCurrentLvKey, 1); }

void UnlockManager::SaveCurrentlv() { Write({{kCurrentLvKey, currentLv}}); }

int UnlockManager::GetUnlockMapLevel() const { return Read(kUnlockMapLevelKey, 1); }

void UnlockManager::SetMapLevel(int value) {
    // With 3 saved, a value of 2 or 3 writes nothing and 4 writes 4, so replaying an early chapter
    // cannot close later ones.
    if (GetUnlockMapLevel() < value) Write({{kUnlockMapLevelKey, value}});
}

void UnlockManager::ResetMapLevel() {
    Write({{kUnlockMapLevelKey, 1}, {kCurrentLvKey, 1}});
    // The copy in memory has to follow, or the next SaveCurrentlv could write the old chapter
    // back.
    currentLv = 1;
}

void UnlockManager::SaveRateused() { Write({{kRateUsKey, 1}}); }

bool UnlockManager::GetRateused() const { return Read(kRateUsKey, 0) == 1; }

// A missing key reads as 0, so the first call stores 1.
void UnlockManager::SaveLvCompleteCount() { Write({{kLvCompleteCountKey, GetLvCompleteCount() + 1}}); }

int UnlockManager::GetLvCompleteCount() const { return Read(kLvCompleteCountKey, 0); }

void UnlockManager::ResetLvCompleteCount() { Write({{kLvCompleteCountKey, 0}}); }

}  // namespace framework
