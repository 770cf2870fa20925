#pragma once
// Steps every rig of a world once a frame in the animation phase, in the order the rigs were
// made. The world's system is added with the first rig it holds.
namespace eng {

class RigBody;

void TrackRig(RigBody* body);

}  // namespace eng
