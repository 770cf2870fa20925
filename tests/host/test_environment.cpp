// The host tests need no display and no sound device.
#include <cstdlib>

namespace {
const bool kDrivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

// The software GL driver leaks a few blocks at exit from a library it has already unloaded,
// which the leak checker cannot name or suppress; the engine's own tests keep leak checking.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
