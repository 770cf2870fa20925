#pragma once
// The content check: the baked data folder and the game's code, read as the game reads them,
// so that a wrong name shows up in the build's tests and not in a child's hands.
//
//   build/content-check DATA_FOLDER SOURCE_TREE
//
// Every fault is one line "file:line: what" (the source file where the data file was copied
// from one); all are listed. The run fails when there is any.
#include <filesystem>
#include <string>
#include <vector>

namespace contentcheck {

struct Options {
    std::filesystem::path data;  // the baked data folder
    std::filesystem::path root;  // the source tree: code in src/, content in content/ and tests/scenes/
    unsigned threads = 0;        // for decoding clips; 0: one a core
};

struct Fault {
    std::string file;  // as shown: relative to the source tree when inside it
    int line = 0;      // 0: the file as a whole
    std::string what;
    friend bool operator==(const Fault&, const Fault&) = default;
};
// "file:line: what", or "file: what" without a line.
std::string ToString(const Fault& fault);

struct Result {
    std::vector<Fault> faults;
    std::vector<std::string> notes;  // what was checked, and what could not be
};

Result RunContentCheck(const Options& options);

// Registers every component type that content may name (once a process).
void RegisterContentTypes();

}  // namespace contentcheck
