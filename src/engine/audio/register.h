#pragma once

namespace eng {

// Registers the audio components with the type registry.
void RegisterAudioTypes();

}  // namespace eng
