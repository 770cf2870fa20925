#pragma once
// Finished sounds kept in the build folder under the hash of everything that made them (the
// programs, their settings, the words or the recipe), so a change bakes only what it touches.
#include <string>
#include <string_view>
#include <vector>

namespace bake {

// Bumped when the way sounds are made or levelled changes, so old entries are not reused.
constexpr std::string_view kSoundPipeline = "sound pipeline 5";

// A 64-bit FNV-1a over the parts, each with its length so that no two lists read alike, in hex.
std::string HashKey(const std::vector<std::string>& parts);

class SoundCache {
public:
    explicit SoundCache(std::string folder) : folder_(std::move(folder)) {}

    // Copies the entry for key to opusOut (through a temporary file); false when there is none.
    bool Fetch(const std::string& key, const std::string& opusOut, double& seconds) const;
    // Whether a file differs from the entry for key; false when there is no entry to compare.
    bool Differs(const std::string& key, const std::string& opus) const;
    // Keeps a finished sound under key.
    bool Store(const std::string& key, const std::string& opusPath, double seconds, std::string& error) const;

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace bake
