#include "host/opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/base/log.h"

extern char** environ;

namespace host {

bool OpenWithDesktop(const std::string& address, const std::string& program) {
    if (address.empty()) return false;
    if (address[0] == '-') {
        eng::LogWarning("not opening '{}': it reads as an option", address);
        return false;
    }
    std::string name = program, argument = address;
    char* argv[] = {name.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        eng::LogWarning("cannot start {} to open an address", program);
        return false;
    }
    // The opener may wait for the browser; the game does not, and reaps it when it ends.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace host
