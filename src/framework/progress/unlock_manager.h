#pragma once
// The child's progress between runs: the chapter last chosen on the map, the highest chapter
// open, how many chapters were completed and whether the rating prompt was used. Values live in
// the running game's saved settings and are saved right after every change, so a kill just
// after a step loses nothing. Only the current chapter is kept here; the rest is read each time.
//
//   UnlockManager::instance()->SetMapLevel(3);   // raises only
//
// Saved settings of the game (whole numbers; a missing key reads as its default):
//   "audio"             1  sound on (0 muted); the map's sound toggle, start-up
//   "CurrentLv"         1  chapter last chosen on the map, where the walker starts
//   "UnlockMapLevel"    1  highest chapter open; only raised, except by the home page's reset
//   "lv_complete_count" 0  chapter completions; the map offers the rating on every third
//   "rate_us"           0  1 once the rating prompt was used
#include <memory>
#include <string>
#include <string_view>

namespace framework {

class UnlockManager {
public:
    static constexpr std::string_view kAudioKey = "audio";
    static constexpr std::string_view kCurrentLvKey = "CurrentLv";
    static constexpr std::string_view kUnlockMapLevelKey = "UnlockMapLevel";
    static constexpr std::string_view kLvCompleteCountKey = "lv_complete_count";
    static constexpr std::string_view kRateUsKey = "rate_us";

    // Made on first use; lives for the whole run.
    static UnlockManager* instance();

    // Ends every share text; nothing in the game sets it, and empty adds nothing.
    static inline std::string downloadLink;
    // The chapter last chosen on the map (1 to 6).
    static inline int currentLv = 1;

    // currentLv from the saved "CurrentLv".
    void Init();
    void SaveCurrentlv();

    int GetUnlockMapLevel() const;
    // Raises the highest open chapter to value; a lower or equal value writes nothing.
    void SetMapLevel(int value);
    // Back to chapter 1 alone, and the walker at chapter 1.
    void ResetMapLevel();

    void SaveRateused();
    bool GetRateused() const;

    void SaveLvCompleteCount();
    int GetLvCompleteCount() const;
    void ResetLvCompleteCount();

private:
    static inline std::unique_ptr<UnlockManager> m_instance;
};

}  // namespace framework
