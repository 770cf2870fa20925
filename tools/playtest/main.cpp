// build/playtest [--window] [--bench] [--save DIR] SCRIPT   ("-" reads the script from standard input)
// Runs the real game with the real content on fresh settings (or those kept in DIR), acting
// only as a finger can.
#include <fstream>
#include <iostream>
#include <sstream>

#include "framework/register.h"
#include "gameplay/register.h"
#include "host/game_host.h"
#include "minigames/register.h"
#include "platform/desktop/desktop_device.h"
#include "platform/register.h"
#include "playtest/driver.h"
#include "playtest/game.h"
#include "playtest/testkit.h"
#include "story/register.h"

namespace {

// Returns nullopt only when the file cannot be opened; an empty file gives an empty string, which
// parses as a script without commands. ParseScript gets this function too, for the included files.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Usage() {
    std::cerr << "usage: playtest [--window] [--bench] [--save DIR] SCRIPT  (- reads standard input)\n";
    return 2;
}

}  // namespace

// The exit status is 2 for bad arguments and 1 for a script that cannot be read or parsed;
// otherwise it is what the driver returned.
int main(int argc, char** argv) {
    playtest::GameOptions options;
    std::string script;
    // A --save with nothing after it, an unknown option or a second script all fall through to
    // Usage.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--window")
            options.window = true;
        else if (arg == "--bench")
            options.bench = true;
        else if (arg == "--save" && i + 1 < argc)
            options.save = argv[++i];
        else if (script.empty() && (arg == "-" || arg[0] != '-'))
            script = arg;
        else
            return Usage();
    }
    if (script.empty()) return Usage();
    std::optional<std::string> text;
    if (script == "-") {
        std::ostringstream in;
        in << std::cin.rdbuf();
        text = in.str();
    } else {
        text = ReadFile(script);
    }
    if (!text) {
        std::cerr << script << ": cannot be read\n";
        return 1;
    }
    // The name "stdin" holds no slash, so the includes of a piped script are looked up from the
    // working directory.
    auto parsed = playtest::ParseScript(*text, script == "-" ? "stdin" : script, ReadFile);
    if (!parsed.errors.empty()) {
        for (auto& e : parsed.errors) std::cout << "0.00 error " << e << '\n';
        return 1;
    }
    options.data = host::ExecutableFolder() / "data";
    framework::RegisterFrameworkTypes();
    gameplay::RegisterGameplayTypes();
    platform::RegisterPlatformTypes();
    // The desktop's stand-in for the phone; its storage is the run's own fresh save folder.
    platform::desktop::InstallDesktopDevice({});
    story::RegisterStoryTypes();
    minigames::RegisterMinigameTypes();
    playtest::RegisterTestkitTypes();
    // The driver needs the game and the game is given this pointer, so it starts null and is set
    // once both exist.
    playtest::Driver* driverRef = nullptr;
    int status;
    {
        playtest::RealGame game(options, driverRef);
        playtest::Driver driver(game, std::cout);
        driverRef = &driver;
        status = driver.Run(parsed.commands);
        if (options.bench) std::cout << game.BenchLine() << '\n';
        // Locals die in reverse order, the driver before the game, so the pointer is cleared first
        // and does not dangle while the game shuts down.
        driverRef = nullptr;
    }
    std::cout.flush();
    return status;
}
