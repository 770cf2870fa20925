#pragma once
// What the game may ask of the application around it: the kind of device it runs on, its
// folders, and the host's services (quitting, opening an address). The host fills it in; a test
// leaves the services empty.
#include <functional>
#include <string>

namespace eng {

enum class DeviceKind { Desktop, Phone };
enum class Network { None, Mobile, Local };

struct Application {
    DeviceKind device = DeviceKind::Desktop;
    bool inAuthoringTool = false;  // never in the shipped game; tests set it
    int framesPerSecond = 60;
    bool manyFingers = false;  // the game asks for one finger; the host honours it
    Network network = Network::None;
    std::string saveFolder;        // where saves and written files go
    std::string looseFilesFolder;  // files read by address
    std::string dataFolder;        // the baked data

    // Services of the host; each does nothing when unset.
    std::function<void(int status)> quit;
    std::function<void(const std::string& url)> openUrl;

    void Quit(int status = 0) const {
        if (quit) quit(status);
    }
    void OpenUrl(const std::string& url) const {
        if (openUrl && !url.empty()) openUrl(url);
    }
};

// The application of the running game; one per process.
Application& App();

}  // namespace eng
