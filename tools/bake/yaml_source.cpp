/*
 * Loads YAML and words its faults with the file and line.
 */
#include "yaml_source.h"

namespace bake {

bool LoadYaml(const std::string& path, YAML::Node& out, std::string& error) {
    try {
        out = YAML::LoadFile(path);
        return true;
    } catch (const YAML::BadFile&) {
        // Caught before its base class, as an unreadable file has no line to name.
        error = path + ": cannot be read";
    } catch (const YAML::Exception& e) {
        error = path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    }
    return false;
}

std::string At(const std::string& path, const YAML::Node& node) {
    return path + ":" + std::to_string(node.Mark().line + 1) + ": ";
}

}  // namespace bake
