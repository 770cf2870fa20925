/*
 * Turns the text of a particle file into a Particle2DConfig. Both parsers walk the children of the
 * settings element and hand each lower-cased name, with its text, to Read, which looks up a
 * converter in the one table that Settings builds. The Form passed along picks the sign and angle
 * rules, since the two kinds of file count some directions differently. Names the table lacks are
 * passed over, while a known setting that can't be read ends the whole parse through Fail, so a
 * caller gets a complete configuration or nothing. When a setting appears twice, the later one
 * wins.
 */
#include "framework/particles/particle_files.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string_view>

#include "engine/base/log.h"

namespace framework {

namespace {

enum class Form { Pex, Plist };

constexpr float kD2R = std::numbers::pi_v<float> / 180;

// The lambda takes unsigned char because std::tolower is undefined for a negative char, which
// bytes of non-ASCII text can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole text as a number, "." for the decimal point whatever the locale.
template <class T>
std::optional<T> Number(std::string_view text) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are taken off first:
    // " +1.5 " is read as 1.5.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with anything left over: "12px" stops after 12, and "1.5" read as
    // an int stops at the point, so both give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // std::from_chars also understands "inf" and "nan" for floating types; those are turned away
    // here so that they can't reach the emitter's sums.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

using Apply = std::function<bool(Particle2DConfig&, std::string_view, Form)>;

// A plain number written into a field through a conversion of each form.
Apply Put(float Particle2DConfig::*field, float (*pex)(float), float (*plist)(float)) {
    // Captured by copy, because the function lives on in the static table long after the arguments
    // of Put are gone. On bad text the field is left as it was.
    return [=](Particle2DConfig& c, std::string_view text, Form form) {
        auto v = Number<float>(text);
        if (!v) return false;
        c.*field = form == Form::Pex ? pex(*v) : plist(*v);
        return true;
    };
}
Apply Put(float Particle2DConfig::*field, float (*both)(float)) { return Put(field, both, both); }
Apply Put(float Particle2DConfig::*field) {
    return Put(field, [](float v) { return v; });
}
Apply Colour(eng::Color Particle2DConfig::*field, float eng::Color::*channel) {
    return [=](Particle2DConfig& c, std::string_view text, Form) {
        auto v = Number<float>(text);
        if (!v) return false;
        (c.*field).*channel = *v;
        return true;
    };
}

float Same(float v) { return v; }
float Negated(float v) { return -v; }
// Used where a file's angle turns the other way from the emitter's: 90 becomes about -1.57.
float NegatedRadians(float v) { return -v * kD2R; }
// For a property-list angle: 90 becomes -270 degrees, about -4.71 radians, which points the same
// way as +90. The same 90 in a pex file goes through NegatedRadians and points the opposite way.
float TurnedRadians(float v) { return (v - 360) * kD2R; }
float Radians(float v) { return v * kD2R; }

// Every setting read, under its property-list key; a pex element with "x" and "y" or colour
// attributes reads its element name followed by the attribute's.
const std::map<std::string, Apply, std::less<>>& Settings() {
    using C = Particle2DConfig;
    using K = eng::Color;
    // Built once, on the first call. Keys must be entirely in lower case, since both parsers lower
    // the names before they look them up.
    static const std::map<std::string, Apply, std::less<>> table = [] {
        std::map<std::string, Apply, std::less<>> t;
        t["sourcepositionvariancex"] = Put(&C::emitterXVariance);
        t["sourcepositionvariancey"] = Put(&C::emitterYVariance);
        t["gravityx"] = Put(&C::gravityX);
        // Vertical gravity changes sign for pex only: 100 is stored as -100 from a pex file and as
        // 100 from a property list. The tangential settings below follow the same rule.
        t["gravityy"] = Put(&C::gravityY, Negated, Same);
        // A pex type must be a whole number, so "1.0" is refused there; a property list may write
        // it as a real, and "1.000000" is cut to 1.
        t["emittertype"] = [](C& c, std::string_view text, Form form) {
            std::optional<int> type;
            if (form == Form::Pex) {
                type = Number<int>(text);
            } else if (auto v = Number<float>(text)) {
                type = static_cast<int>(std::trunc(*v));
            }
            if (!type) return false;
            c.emitterType = static_cast<Particle2D::EmitterType>(*type);
            return true;
        };
        // The floor of 0.01 keeps a lifespan of 0 or less from reaching the emitter; a file's 0 is
        // stored as 0.01.
        t["particlelifespan"] = Put(&C::lifespan, [](float v) { return std::max(v, 0.01f); });
        t["particlelifespanvariance"] = Put(&C::lifespanVariance);
        t["startparticlesize"] = Put(&C::startSize);
        t["startparticlesizevariance"] = Put(&C::startSizeVariance);
        t["finishparticlesize"] = Put(&C::endSize);
        t["finishparticlesizevariance"] = Put(&C::endSizeVariance);
        t["angle"] = Put(&C::emitAngle, NegatedRadians, TurnedRadians);
        // Variances get no turn by 360 degrees, unlike the property-list angles: they are a spread
        // around the angle, and a shift would change the spread itself.
        t["anglevariance"] = Put(&C::emitAngleVariance, NegatedRadians);
        t["rotationstart"] = Put(&C::startRotation, NegatedRadians, TurnedRadians);
        t["rotationend"] = Put(&C::endRotation, NegatedRadians, TurnedRadians);
        t["rotationstartvariance"] = Put(&C::startRotationVariance, NegatedRadians);
        t["rotationendvariance"] = Put(&C::endRotationVariance, NegatedRadians);
        t["speed"] = Put(&C::speed);
        t["speedvariance"] = Put(&C::speedVariance);
        t["radialacceleration"] = Put(&C::radialAcceleration);
        t["radialaccelvariance"] = Put(&C::radialAccelerationVariance);
        t["tangentialacceleration"] = Put(&C::tangentialAcceleration, Negated, Same);
        t["tangentialaccelvariance"] = Put(&C::tangentialAccelerationVariance, Negated, Same);
        t["maxradius"] = Put(&C::maxRadius);
        t["maxradiusvariance"] = Put(&C::maxRadiusVariance);
        t["minradius"] = Put(&C::minRadius);
        t["minradiusvariance"] = Put(&C::minRadiusVariance);
        t["rotatepersecond"] = Put(&C::rotatePerSecond, Radians);
        t["rotatepersecondvariance"] = Put(&C::rotatePerSecondVariance, Radians);
        // Joins each colour name with each channel, giving sixteen keys such as "startcolorred".
        // ParsePexConfig builds the same keys from an element and its attribute, so both forms
        // share these entries.
        for (auto [name, field] : {std::pair{"startcolor", &C::startColor},
                                   {"startcolorvariance", &C::startColorVariance},
                                   {"finishcolor", &C::endColor},
                                   {"finishcolorvariance", &C::endColorVariance}})
            for (auto [channel, member] :
                 {std::pair{"red", &K::r}, {"green", &K::g}, {"blue", &K::b}, {"alpha", &K::a}})
                t[std::string(name) + channel] = Colour(field, member);
        // A duration of 0 or less loops; a reader never clears the flag.
        t["duration"] = [](C& c, std::string_view text, Form) {
            auto v = Number<float>(text);
            if (!v) return false;
            // The number is stored even when it means looping: -1 leaves defaultDuration at -1 and
            // sets the flag as well.
            c.defaultDuration = *v;
            if (*v <= 0) c.isLooop = true;
            return true;
        };
        t["maxparticles"] = [](C& c, std::string_view text, Form) {
            auto v = Number<float>(text);
            if (!v) return false;
            // Read as a float so that a property list's real is accepted, then rounded down: 250.7
            // gives 250.
            c.maxParticles = static_cast<int>(std::floor(*v));
            return true;
        };
        return t;
    }();
    return table;
}

// An unknown key counts as success; false means only that a known setting had text its converter
// refused.
bool Read(Particle2DConfig& config, const std::string& key, std::string_view text, Form form) {
    auto it = Settings().find(key);
    return it == Settings().end() || it->second(config, text, form);
}

// Returns the empty result itself, so that a parser can log and leave in one statement.
std::optional<Particle2DConfig> Fail(const char* kind, const std::string& why) {
    eng::LogError("particle file ({}): {}", kind, why);
    return std::nullopt;
}

bool IsElement(const pugi::xml_node& n) { return n.type() == pugi::node_element; }

// The attributes a pex element is read from; empty for a plain "value".
const std::vector<std::string>& PexAttributes(std::string_view element) {
    // Static, because the caller keeps a reference to the returned list while it loops over it.
    static const std::vector<std::string> none, xy{"x", "y"}, rgba{"red", "green", "blue", "alpha"};
    if (element == "sourcepositionvariance" || element == "gravity") return xy;
    if (element == "startcolor" || element == "startcolorvariance" || element == "finishcolor" ||
        element == "finishcolorvariance")
        return rgba;
    return none;
}

// By default pugixml drops comments while parsing. Keeping them as nodes lets both parsers see and
// refuse them; blank text between elements is still dropped, so indentation does no harm.
constexpr unsigned kParse = pugi::parse_default | pugi::parse_comments;

}  // namespace

std::optional<Particle2DConfig> PexConfig::ParsePexConfig(const std::string& text) {
    pugi::xml_document doc;
    // Lowering the whole text makes element and attribute names match in any case. The values are
    // lowered too, which numbers survive: "1E3" becomes "1e3".
    auto parsed = doc.load_string(Lower(text).c_str(), kParse);
    if (!parsed) return Fail("pex", std::string("not XML: ") + parsed.description());
    pugi::xml_node root = doc.child("particleemitterconfig");
    if (!root) return Fail("pex", "no element particleEmitterConfig");
    Particle2DConfig config;
    for (pugi::xml_node child : root.children()) {
        if (!IsElement(child)) return Fail("pex", "a comment or text among the settings");
        std::string name = child.name();
        const auto& attributes = PexAttributes(name);
        if (attributes.empty()) {
            // Comes before the look for "value", so an element that isn't a setting may have any
            // attributes or none.
            if (!Settings().count(name)) continue;
            pugi::xml_attribute value = child.attribute("value");
            if (!value) return Fail("pex", name + " has no value");
            if (!Read(config, name, value.value(), Form::Pex)) return Fail("pex", name + ": not a number");
            continue;
        }
        // Every listed attribute must be present. A gravity element with x and y is read as the
        // two settings "gravityx" and "gravityy".
        for (const auto& attribute : attributes) {
            pugi::xml_attribute value = child.attribute(attribute.c_str());
            if (!value) return Fail("pex", name + " has no " + attribute);
            if (!Read(config, name + attribute, value.value(), Form::Pex))
                return Fail("pex", name + " " + attribute + ": not a number");
        }
    }
    return config;
}

std::optional<Particle2DConfig> PlistConfig::ParsePlistConfig(const std::string& text) {
    pugi::xml_document doc;
    // Here the text keeps its case and only names and keys are lowered later, so "plist" and
    // "dict" must be in lower case in the file.
    auto parsed = doc.load_string(text.c_str(), kParse);
    if (!parsed) return Fail("plist", std::string("not XML: ") + parsed.description());
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return Fail("plist", "no plist/dict");
    Particle2DConfig config;
    for (pugi::xml_node child : dict.children()) {
        if (!IsElement(child)) return Fail("plist", "a comment or text in the dictionary");
        // The loop also visits the value elements; they are passed over here, having been read
        // together with the key before them.
        if (Lower(child.name()) != "key") continue;
        std::string key = Lower(child.child_value());
        // The value is whatever element follows directly, and its tag isn't checked: speed may be
        // a real, an integer or a string holding a number. An unknown key needs a following
        // element too, though its content isn't examined.
        pugi::xml_node value = child.next_sibling();
        if (!value || !IsElement(value)) return Fail("plist", key + " has no value");
        if (!Read(config, key, value.child_value(), Form::Plist)) return Fail("plist", key + ": not a number");
    }
    return config;
}

}  // namespace framework
