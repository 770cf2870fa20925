/*
 * Runs the checks in turn on one report, with the sounds read first; the engine's block closes
 * before Take, so warnings from its teardown are still noted.
 */
#include "content-check/check.h"

#include "content-check/parts.h"

namespace contentcheck {

Result RunContentCheck(const Options& options) {
    Report report(options);
    SoundList sounds;
    sounds.Read(options.data, report);
    CheckSoundFiles(options, sounds, report);
    CheckCodeSounds(options, sounds, report);
    {
        EngineContent content(options, report);
        content.CheckAll(sounds);
        CheckScripts(options, content, sounds, report);
    }
    return report.Take();
}

}  // namespace contentcheck
