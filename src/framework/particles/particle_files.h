#pragma once
// Readers of the two usual kinds of particle file: the XML form with one element a setting and
// the values in attributes (".pex"), and the property-list form with a dictionary of keys and
// values (".plist"). Both start from the emitter's defaults, so a setting the file leaves out
// keeps its default; texture, blend and emitter position are not read (the component gives the
// picture and the material). Numbers are read with "." whatever the locale. A file that cannot
// be read (bad XML, cut off, a missing attribute or value, a number that is no number) is
// logged as an error and gives nothing.
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "framework/particles/particle2d.h"

namespace framework {

class PexConfig {
public:
    static std::optional<Particle2DConfig> ParsePexConfig(const std::string& text);
};

// A component class by descent only: it holds the reader and nothing else.
class PlistConfig : public eng::Component {
public:
    static void Describe(eng::Type<PlistConfig>&) {}
    static std::optional<Particle2DConfig> ParsePlistConfig(const std::string& text);
};

}  // namespace framework
