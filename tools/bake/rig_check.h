#pragma once
// A rig is checked against the baked pictures before it lands in the data folder: every field,
// bone, slot and curve it names must exist, and so must every picture, as the game finds them,
// and the rig it uses.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/rig/rig_data.h"

namespace eng {
class ResourceStore;
}

namespace bake {

// The data folder as far as the baker has filled it: which pictures there are (without their
// pixels), and its rigs. Quiet: what is wrong comes back to the caller.
class BakedData {
public:
    explicit BakedData(const std::filesystem::path& data);
    ~BakedData();
    BakedData(const BakedData&) = delete;
    BakedData& operator=(const BakedData&) = delete;

    // errors: "source:line: what".
    bool CheckRig(const std::string& text, const std::string& source, std::vector<std::string>& errors);
    // A rig by the name `use:` gives it; nullptr with the first fault in error.
    std::shared_ptr<eng::RigData> LoadRig(const std::string& name, std::string& error);
    // A picture's size in design pixels; nothing when there is no such picture.
    std::optional<eng::vec2> PictureSize(const std::string& name);

private:
    std::shared_ptr<eng::RigData> Parse(const std::string& text, const std::string& source,
                                        std::vector<std::string>& errors);
    std::unique_ptr<eng::ResourceStore> store_;
    eng::LogSink old_;
};

bool CheckRig(const std::string& text, const std::string& source, const std::filesystem::path& data,
              std::vector<std::string>& errors);

}  // namespace bake
