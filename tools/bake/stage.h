#pragma once
// Stage files: a story's shots written for a person, turned into the rig animations the story
// plays. The story plays a line's animation on every rig that has one of that name and hides
// the others, so each shot becomes an animation of that name in the rig of everyone in it, and
// in a "stage" rig that carries the backdrop and the camera's move.
//
//   cast:                                 # who plays, by role, and the rig each one is
//     Tessa: cast/tessa
//     Corvin: cast/corvin
//   length: 6                             # seconds a shot lasts unless it says (default 6)
//   shots:
//     - name: 1-1                         # the script's animation cell
//       backdrop: level1/rooms#bedroom    # a picture, or a list of them back to front; the
//                                         # further ones move less when the camera moves; the
//                                         # first must fill the tallest view all the shot long
//       camera: {from: [0, 0, 1], to: [-40, 20, 1.1], ease: inOutSine}   # centre x, y, zoom
//       people:
//         Tessa: {at: [-150, -420], do: sleep, face: worried}
//         Corvin: {at: [180, -430], facing: left, do: [wave, talk], face: happy}
//     - name: 1-2
//       like: 1-1                         # all as in 1-1 but what it changes; who walked
//                                         # there stands where they got to
//       people:
//         Tessa: {do: talk, face: happy}
//         Corvin: out                     # not in this shot
//
// A person: at [x, y] (design pixels from the middle of the view, y up: where the rig's root
// stands), to [x, y] and move [start, end] (walks there; default over the whole shot), scale,
// facing right (as drawn) or left, do: the rig's animations to play, the first winning where
// two move the same part (a name plays from the start; {walk: [0, 2]} plays over that time;
// {wave: 1.5} starts then), face: one of the rig's faces (an animation that keys only the
// face; default calm). Under it all the rig's idle breathes and blinks. Talking keeps to the
// face: where talk closes the mouth it closes it as the face does.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rig/rig_data.h"

namespace bake {

struct StageOutput {
    std::string name;  // the role, or "stage" for the backdrop's rig
    std::string text;  // the rig's YAML
};

struct StageInput {
    // The parsed rig of a cast line ("cast/tessa"); nullptr with the reason in error.
    std::function<std::shared_ptr<eng::RigData>(const std::string& rig, std::string& error)> loadRig;
    // A picture's size in design pixels, nothing when there is no such picture; every picture
    // passes when it is not set.
    std::function<std::optional<eng::vec2>(const std::string& picture)> pictureSize;
};

// false with each fault as "source:line: what" in errors.
bool ComposeStage(const std::string& text, const std::string& source, const StageInput& input,
                  std::vector<StageOutput>& out, std::vector<std::string>& errors);

}  // namespace bake
