#pragma once
// Reading a YAML source whose faults name the file and line.
#include <yaml-cpp/yaml.h>

#include <string>

namespace bake {

// false with "file: cannot be read" or "file:line: what".
bool LoadYaml(const std::string& path, YAML::Node& out, std::string& error);

// "file:line: " for what stands at node.
std::string At(const std::string& path, const YAML::Node& node);

}  // namespace bake
