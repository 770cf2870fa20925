#pragma once
// The asset types every game needs: Texture (PNG, JPEG through the image codec in use),
// TextAsset (any text or data file) and SoundClip (Opus, OGG, WAV through the mixer in use,
// its length from "sound.index"). Other types (templates, rigs, fonts) register their own.
namespace eng {

class ResourceStore;

void AddStandardLoaders(ResourceStore& store);

}  // namespace eng
