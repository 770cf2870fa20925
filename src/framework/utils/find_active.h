#pragma once
// Looks up objects by name while a scene wakes: the objects after the waking one are not marked
// active yet, so the search goes by each object's own flag and its parents'.
#include <string_view>

namespace eng {
class Node;
class World;
}  // namespace eng

namespace framework {

// The first object of that name, in hierarchy order, that is active by its own flags.
eng::Node* FindActive(eng::World& world, std::string_view name);

}  // namespace framework
