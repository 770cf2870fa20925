/*
 * Makes SoundPlayer known to the type registry under that name.
 */
#include "engine/audio/register.h"

#include "engine/audio/source.h"
#include "engine/scene/type.h"

namespace eng {

void RegisterAudioTypes() { TypeRegistry::Instance().Add<SoundPlayer>("SoundPlayer"); }

}  // namespace eng
