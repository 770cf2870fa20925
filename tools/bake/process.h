#pragma once
// Starting other programs (with argument lists, never through a shell) and writing files so
// that a failure leaves the old file or none, never half of one.
#include <string>
#include <vector>

namespace bake {

// Runs args[0] (looked up on PATH) with the arguments, and waits. false with the reason when
// the program is missing, cannot start, is killed or exits non-zero; the reason ends with the
// last lines it printed.
bool RunProgram(const std::vector<std::string>& args, std::string& error);

// Where a program is and which build of it: "path size mtime", or "" when it is not on PATH.
// Cache keys carry it, so an upgraded program bakes again.
std::string ProgramStamp(const std::string& name);

// A fresh folder for intermediate files, removed with everything in it when this goes away.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& parent);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A name next to target for writing before the rename: same folder, so the rename is atomic.
std::string TempNameFor(const std::string& target);

// Moves a finished file over target (making its folder); false with the reason.
bool CommitFile(const std::string& temp, const std::string& target, std::string& error);

// Writes text through a temporary file and a rename.
bool WriteTextAtomic(const std::string& path, const std::string& text, std::string& error);

bool ReadText(const std::string& path, std::string& text);

}  // namespace bake
