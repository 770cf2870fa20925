#pragma once
// The shared home and map buttons that scenes carry. Home leaves at once; the map asks first,
// since a chapter left is a chapter to start again.
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace framework {

class CommUIButtonController final : public eng::Component {
public:
    static void Describe(eng::Type<CommUIButtonController>& type);
    // To the home page, after the overlay's delay of 1 s.
    void OnClickHomeButton();
    // The yes/no dialog with its own question; yes stops the sounds (the music plays on) and goes
    // to the map, no changes nothing.
    void OnClickMapButton();
};

}  // namespace framework
