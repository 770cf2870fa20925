#pragma once
// Makes a popup or dialog template under a canvas, where its design pixels are screen pixels.
#include <string>

#include "engine/scene/node.h"

namespace framework {

// The copy, at local scale 1 and position 0 under parent; nullptr (logged) when there is no
// such template or no parent to put it under.
eng::Node* OpenTemplate(const std::string& templateName, eng::Node* parent);

}  // namespace framework
