/*
 * Names finished sounds by a hash and keeps each as two files, KEY.opus and KEY.length, in a
 * subfolder named after the first two digits of the key. Fetch, Differs and Store each build that
 * path themselves, so a change of layout has to be made in all three.
 */
#include "cache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "process.h"

namespace bake {

namespace fs = std::filesystem;

std::string HashKey(const std::vector<std::string>& parts) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    };
    // Hashed ahead of the parts, so that a bump changes the keys of all sounds.
    add(kSoundPipeline);
    for (auto& p : parts) {
        // The lists {"ab", "c"} and {"a", "bc"} are hashed as "2:ab1:c" and "1:a2:bc"; without the
        // lengths both would read "abc".
        add(std::to_string(p.size()) + ":");
        add(p);
    }
    // 16 hex digits and the closing zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

bool SoundCache::Fetch(const std::string& key, const std::string& opusOut, double& seconds) const {
    std::string base = folder_ + "/" + key.substr(0, 2) + "/" + key;
    std::string length;
    if (!ReadText(base + ".length", length) || !fs::exists(base + ".opus")) return false;
    char* end = nullptr;
    seconds = std::strtod(length.c_str(), &end);
    std::string error;
    // A length file that does not start with a number counts as a miss, and nothing is copied.
    return end != length.c_str() && CommitFile(base + ".opus", opusOut, error);
}

bool SoundCache::Differs(const std::string& key, const std::string& opus) const {
    std::string entry = folder_ + "/" + key.substr(0, 2) + "/" + key + ".opus", kept, file;
    if (!ReadText(entry, kept)) return false;
    // A file that cannot be read counts as different from its entry.
    return !ReadText(opus, file) || file != kept;
}

bool SoundCache::Store(const std::string& key, const std::string& opusPath, double seconds, std::string& error) const {
    std::string base = folder_ + "/" + key.substr(0, 2) + "/" + key;
    char length[32];
    std::snprintf(length, sizeof length, "%.6f\n", seconds);
    // The length first: an entry counts only once its sound is in place.
    return WriteTextAtomic(base + ".length", length, error) && CommitFile(opusPath, base + ".opus", error);
}

}  // namespace bake
