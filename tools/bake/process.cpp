/*
 * Runs outside programs and puts finished files in place by rename. RunProgram asks ProgramStamp
 * whether the program exists before starting it, and sends its output to a log that Tail condenses
 * when the run fails. CommitFile and WriteTextAtomic both write to a name from TempNameFor in the
 * target's folder, then rename it over the target. Logs, scratch folders and temporary names share
 * one counter through UniqueSuffix, so concurrent bakes do not collide.
 */
#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program; RunProgram hands it on so that the child inherits
// the environment.
extern char** environ;

namespace bake {

namespace fs = std::filesystem;

namespace {

// Atomic, so threads naming files at the same moment get different numbers.
std::atomic<unsigned> counter{0};

// The process id separates bakers running side by side, the counter separates calls within one:
// process 4711 gets "4711-0", then "4711-1".
std::string UniqueSuffix() { return std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1)); }

// The last few lines of a program's output, for the reason of a failure.
std::string Tail(const std::string& path) {
    std::string text;
    if (!ReadText(path, text)) return "";
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
    std::string tail;
    // The size test keeps the unsigned subtraction from wrapping when there are fewer than three
    // lines; with five lines the loop starts at index 2.
    for (size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i)
        tail += (tail.empty() ? "" : " / ") + lines[i];
    if (tail.size() > 600) tail = "..." + tail.substr(tail.size() - 600);
    return tail;
}

}  // namespace

bool RunProgram(const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) {
        error = "no program to run";
        return false;
    }
    // Checked first so that a missing program gets a message naming the remedy instead of a bare
    // spawn error.
    if (ProgramStamp(args[0]).empty()) {
        error = "program '" + args[0] + "' is not installed (see packages.txt)";
        return false;
    }
    // These pointers borrow the strings in args, which outlive the call; the closing nullptr marks
    // the end of the list for the child.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Its output goes to a file of its own: shown only when it fails.
    std::string log = (fs::temp_directory_path() / ("bake-run-" + UniqueSuffix() + ".log")).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With empty input, a program that asks a question reads end of file instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order added: descriptor 1 must already be the log when 2 is made a
    // copy of it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // The error number comes back as the return value, not in errno, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error = args[0] + ": cannot start: " + std::strerror(rc);
        fs::remove(log);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR just waits again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = args[0] + ": lost: " + std::strerror(errno);
            fs::remove(log);
            return false;
        }
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        error = args[0] + (WIFEXITED(status) ? " exited with " + std::to_string(WEXITSTATUS(status))
                                             : " was killed by signal " + std::to_string(WTERMSIG(status)));
        // The log has to be read before it is removed below.
        std::string tail = Tail(log);
        if (!tail.empty()) error += ": " + tail;
    }
    fs::remove(log);
    return ok;
}

std::string ProgramStamp(const std::string& name) {
    std::string found;
    // A name with a slash is taken as a path and skips the PATH search, as a shell does.
    if (name.find('/') != std::string::npos) {
        found = name;
    } else {
        const char* path = std::getenv("PATH");
        std::stringstream dirs(path ? path : "/usr/bin:/bin");
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            // An empty PATH entry means the current folder.
            std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) {
                found = candidate;
                break;
            }
        }
    }
    struct stat st {};
    // Directories can pass the X_OK test too, so a regular file is required here. stat follows
    // links, so the stamp carries the size and time of the real program behind a link.
    if (found.empty() || stat(found.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return found + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtime);
}

ScratchDir::ScratchDir(const std::string& parent) {
    path_ = (fs::path(parent) / ("scratch-" + UniqueSuffix())).string();
    std::error_code ec;
    fs::create_directories(path_, ec);
}

ScratchDir::~ScratchDir() {
    // The error_code form is used because an exception leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// For "out/a.png" this gives "out/.a.png.tmp-4711-0"; the extension is no longer last, so a
// program cannot tell the format from it.
std::string TempNameFor(const std::string& target) {
    fs::path p(target);
    return (p.parent_path() / ("." + p.filename().string() + ".tmp-" + UniqueSuffix())).string();
}

// temp is copied and stays where it is; clearing it is left to its owner, such as a ScratchDir.
bool CommitFile(const std::string& temp, const std::string& target, std::string& error) {
    std::error_code ec;
    auto dir = fs::path(target).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    // A rename within one file system is atomic; the scratch folder may be elsewhere.
    std::string near = TempNameFor(target);
    fs::copy_file(temp, near, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(near, target, ec);
    if (ec) {
        fs::remove(near);
        error = "cannot write " + target + ": " + ec.message();
        return false;
    }
    return true;
}

bool WriteTextAtomic(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    auto dir = fs::path(path).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string temp = TempNameFor(path);
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        // Flushing before the rename brings out a full disk while the old file is still untouched.
        if (!out.flush()) {
            error = "cannot write " + path;
            fs::remove(temp);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp);
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

// text changes only on success; an empty file counts as success and gives "".
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace bake
