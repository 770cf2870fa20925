// Every component type that scenes and templates may name. A game folder with components adds
// its registration call here (and its library to content_check in tools/CMakeLists.txt).
#include "content-check/check.h"
#include "engine/app/runtime.h"
#include "framework/register.h"
#include "gameplay/register.h"
#include "minigames/register.h"
#include "platform/register.h"
#include "playtest/testkit.h"
#include "story/register.h"

namespace contentcheck {

void RegisterContentTypes() {
    eng::RegisterEngineTypes();
    framework::RegisterFrameworkTypes();
    gameplay::RegisterGameplayTypes();
    platform::RegisterPlatformTypes();
    story::RegisterStoryTypes();
    minigames::RegisterMinigameTypes();
    playtest::RegisterTestkitTypes();  // the test-only scenes of tests/scenes
}

}  // namespace contentcheck
