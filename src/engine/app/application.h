#pragma once
// What the game may ask of the application around it: which platform it runs on, its folders,
// the frame rate and touch settings it asks for, quitting and opening addresses. The host
// fills in the services; a test leaves them empty.
#include <functional>
#include <string>

namespace eng {

enum class Platform { Desktop, Android, IPhone };
enum class Reachability { NotReachable, ViaCarrier, ViaLocalAreaNetwork };

struct Application {
    Platform platform = Platform::Desktop;
    bool isEditor = false;
    int targetFrameRate = 60;
    bool multiTouchEnabled = false;
    Reachability internetReachability = Reachability::NotReachable;
    std::string persistentDataPath;   // where saves and written files go
    std::string streamingAssetsPath;  // the folder of loose files read by address
    std::string dataPath;             // the baked data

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
