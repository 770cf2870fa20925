#pragma once
// A sound asset: the path it was asked by, its length from the baked index, and the mixer's
// data. The length, not the device, decides when a clip has ended.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/mixer.h"

namespace eng {

class SoundClip {
public:
    SoundClip(std::string name, double length, std::shared_ptr<SoundData> data)
        : name_(std::move(name)), length_(length), data_(std::move(data)) {}

    // The path the code first asked for; a caller may rename the clip.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    double length() const { return length_; }
    // nullptr when there is no device or the file could not be decoded: the clip still keeps time.
    const std::shared_ptr<SoundData>& data() const { return data_; }

private:
    std::string name_;
    double length_;
    std::shared_ptr<SoundData> data_;
};

// The baked index of clip lengths, "sound.index" at the top of the data folder. One line a
// file: its path relative to the data folder (with its extension), a tab, its length in
// seconds with "." as the point. Blank lines and lines starting with "#" are skipped. Paths
// are matched without regard to case.
class SoundIndex {
public:
    // Reads the text of an index; malformed lines are skipped and counted.
    static SoundIndex Parse(std::string_view text, int* badLines = nullptr);
    // Reads the file; a missing file gives an empty index.
    static SoundIndex Read(const std::string& file);

    // The length of that file, or a negative number when it is not listed.
    double Length(std::string_view path) const;
    size_t size() const { return lengths_.size(); }
    void Set(std::string_view path, double seconds);

private:
    std::map<std::string, double> lengths_;  // by lower-case path
};

}  // namespace eng
