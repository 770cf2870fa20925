// The particle file readers: each setting's conversion in both forms, the defaults a file
// leaves alone, case, and files that cannot be read.
#include "framework/particles/particle_files.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

using framework::Particle2D;
using framework::Particle2DConfig;
using framework::PexConfig;
using framework::PlistConfig;

constexpr float kPi = std::numbers::pi_v<float>;

std::string Pex(const std::string& settings) {
    return "<?xml version=\"1.0\"?>\n<particleEmitterConfig>\n" + settings + "</particleEmitterConfig>\n";
}
std::string Plist(const std::string& entries) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries + "</dict>\n</plist>\n";
}
std::string Key(const std::string& key, const std::string& value, const std::string& kind = "real") {
    return "<key>" + key + "</key><" + kind + ">" + value + "</" + kind + ">\n";
}

// Errors logged while it lives.
class Errors {
public:
    // Takes the place of the current log sink and keeps that one for later. Messages of other
    // levels are dropped, so a count of lines is a count of errors.
    Errors() {
        previous_ = eng::SetLogSink([this](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Error) lines.emplace_back(text);
        });
    }
    // The sink holds this object's address, so the previous one must be put back before the object
    // goes; a later log call would otherwise write to a dead object.
    ~Errors() { eng::SetLogSink(previous_); }
    std::vector<std::string> lines;

private:
    eng::LogSink previous_;
};

TEST(ParticleFiles, EachFormConvertsAnglesGravityAndSpinItsOwnWay) {
    auto pex =
        PexConfig::ParsePexConfig(Pex("<angle value=\"90\"/><angleVariance value=\"10\"/><gravity x=\"5\" y=\"100\"/>"
                                      "<rotationStart value=\"90\"/><rotationEndVariance value=\"45\"/>"
                                      "<tangentialAcceleration value=\"30\"/><tangentialAccelVariance value=\"4\"/>"
                                      "<rotatePerSecond value=\"180\"/><emitterType value=\"1\"/>"));
    ASSERT_TRUE(pex);
    // The pex reader changes the sign of angles, gravity y and tangential acceleration: 90 degrees
    // becomes -90 and 100 becomes -100. Gravity x and rotatePerSecond keep theirs, so 180 degrees
    // a second becomes pi.
    EXPECT_NEAR(pex->emitAngle, -kPi / 2, 1e-5f);  // straight down
    EXPECT_NEAR(pex->emitAngleVariance, -10 * kPi / 180, 1e-5f);
    EXPECT_EQ(pex->gravityX, 5);
    EXPECT_EQ(pex->gravityY, -100);
    EXPECT_NEAR(pex->startRotation, -kPi / 2, 1e-5f);
    EXPECT_NEAR(pex->endRotationVariance, -kPi / 4, 1e-5f);
    EXPECT_EQ(pex->tangentialAcceleration, -30);
    EXPECT_EQ(pex->tangentialAccelerationVariance, -4);
    EXPECT_NEAR(pex->rotatePerSecond, kPi, 1e-5f);
    EXPECT_EQ(pex->emitterType, Particle2D::EmitterType::RADIAL);

    auto plist = PlistConfig::ParsePlistConfig(Plist(Key("angle", "90") + Key("angleVariance", "10") +
                                                     Key("gravityx", "5") + Key("gravityy", "100") +
                                                     Key("rotationStart", "90") + Key("tangentialAcceleration", "30") +
                                                     Key("rotatePerSecond", "180") + Key("emitterType", "1.9")));
    ASSERT_TRUE(plist);
    // The plist reader turns 90 degrees into -270, the same direction as +90, for the angle and
    // the start rotation alike. A variance gets no such turn: 10 gives -10, as in pex. Gravity y
    // and tangential acceleration stay as written.
    EXPECT_NEAR(plist->emitAngle, -3 * kPi / 2, 1e-5f);  // straight up
    EXPECT_NEAR(plist->emitAngleVariance, -10 * kPi / 180, 1e-5f);
    EXPECT_EQ(plist->gravityY, 100);
    EXPECT_NEAR(plist->startRotation, -3 * kPi / 2, 1e-5f);
    EXPECT_EQ(plist->tangentialAcceleration, 30);
    EXPECT_NEAR(plist->rotatePerSecond, kPi, 1e-5f);
    EXPECT_EQ(plist->emitterType, Particle2D::EmitterType::RADIAL);  // cut towards zero
}

TEST(ParticleFiles, SizesColoursAndCountsAreReadAsWritten) {
    // Both texts carry the same settings in the spelling of their form: pex puts x and y or the
    // colour channels in attributes of one element, plist gives each its own key. The loop can
    // then hold both results to the same numbers.
    const std::string pexText =
        Pex("<sourcePositionVariance x=\"12.5\" y=\"-3\"/><particleLifeSpan value=\"0\"/>"
            "<startParticleSize value=\"40\"/><finishParticleSizeVariance value=\"6\"/><speed value=\"120.75\"/>"
            "<maxRadius value=\"80\"/><startColor red=\"1\" green=\"0.5\" blue=\"0.25\" alpha=\"0.8\"/>"
            "<finishColorVariance red=\"0.1\" green=\"0\" blue=\"0\" alpha=\"0\"/><maxParticles value=\"99.9\"/>");
    const std::string plistText =
        Plist(Key("sourcePositionVariancex", "12.5") + Key("sourcePositionVariancey", "-3") +
              Key("particleLifespan", "0") + Key("startParticleSize", "40") + Key("finishParticleSizeVariance", "6") +
              Key("speed", "120.75") + Key("maxRadius", "80") + Key("startColorRed", "1") +
              Key("startColorGreen", "0.5") + Key("startColorBlue", "0.25") + Key("startColorAlpha", "0.8") +
              Key("finishColorVarianceRed", "0.1") + Key("maxParticles", "99.9"));
    for (const auto& config : {PexConfig::ParsePexConfig(pexText), PlistConfig::ParsePlistConfig(plistText)}) {
        ASSERT_TRUE(config);
        EXPECT_EQ(config->emitterXVariance, 12.5f);
        EXPECT_EQ(config->emitterYVariance, -3);
        // The emitter gets its rate by dividing the pool by the lifespan, so a lifespan of 0 would
        // give it no births. The readers raise 0 to 0.01.
        EXPECT_EQ(config->lifespan, 0.01f);  // never below
        EXPECT_EQ(config->startSize, 40);
        EXPECT_EQ(config->endSizeVariance, 6);
        EXPECT_EQ(config->speed, 120.75f);
        EXPECT_EQ(config->maxRadius, 80);
        EXPECT_EQ(config->startColor.g, 0.5f);
        EXPECT_EQ(config->startColor.a, 0.8f);
        EXPECT_EQ(config->endColorVariance.r, 0.1f);
        // The count is cut, not rounded: 99.9 gives 99.
        EXPECT_EQ(config->maxParticles, 99);
        // What the file leaves out keeps the emitter's default.
        EXPECT_EQ(config->endSize, Particle2DConfig().endSize);
        // Neither text sets an angle, so the default must come through as it is, without the sign
        // change a written angle gets.
        EXPECT_EQ(config->emitAngle, Particle2DConfig().emitAngle);
    }
}

TEST(ParticleFiles, ADurationOfNoneOrLessLoopsAndNothingClearsTheLoop) {
    // With 2 the config loops as well: looping is on by default and a positive duration does not
    // turn it off. A caller who wants a single run has to clear isLooop after reading. The
    // duration itself is kept as written, even -1.
    for (auto [duration, looping] : {std::pair{"-1", true}, {"0", true}, {"2", true}}) {
        auto pex = PexConfig::ParsePexConfig(Pex(std::string("<duration value=\"") + duration + "\"/>"));
        auto plist = PlistConfig::ParsePlistConfig(Plist(Key("duration", duration)));
        ASSERT_TRUE(pex && plist);
        EXPECT_EQ(pex->isLooop, looping) << duration;
        EXPECT_EQ(plist->isLooop, looping) << duration;
        EXPECT_EQ(pex->defaultDuration, std::stof(duration));
    }
}

TEST(ParticleFiles, CaseDoesNotMatterAndUnknownSettingsAreSkipped) {
    // Root, setting and attribute names are all in capitals here. A setting the reader doesn't
    // know need not hold a number, or even a value attribute: TEXTURE has a NAME instead.
    auto upper = PexConfig::ParsePexConfig(
        "<PARTICLEEMITTERCONFIG><SPEED VALUE=\"7\"/><TEXTURE NAME=\"x.png\"/><BLENDFUNCSOURCE VALUE=\"770\"/>"
        "</PARTICLEEMITTERCONFIG>");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->speed, 7);
    auto plist = PlistConfig::ParsePlistConfig(Plist(Key("SPEED", "7") + Key("textureFileName", "x.png", "string") +
                                                     Key("blendFuncSource", "770", "integer")));
    ASSERT_TRUE(plist);
    EXPECT_EQ(plist->speed, 7);
}

// Numbers are read with a point, never a comma, and a number must be the whole text.
TEST(ParticleFiles, AFileThatCannotBeReadIsLoggedAndGivesNothing) {
    // A readable file, so in the first row the cut is the one thing wrong with it.
    const std::string good = Pex("<speed value=\"7\"/><gravity x=\"0\" y=\"10\"/>");
    struct Case {
        const char* what;
        std::string text;
        bool pex;
    };
    // One bad entry refuses the whole file, even when the rest is readable: the gravity row lacks
    // y, and the comment row holds a valid speed. The first plist row keeps 40 characters, which
    // ends it inside the opening plist tag.
    const std::vector<Case> cases = {
        {"cut off", good.substr(0, good.size() / 2), true},
        {"not XML at all", "speed = 7", true},
        {"empty", "", true},
        {"no root", "<config><speed value=\"7\"/></config>", true},
        {"missing attribute", Pex("<gravity x=\"1\"/>"), true},
        {"missing value", Pex("<speed/>"), true},
        {"comma decimal", Pex("<speed value=\"7,5\"/>"), true},
        {"trailing words", Pex("<speed value=\"7 fast\"/>"), true},
        {"a comment among settings", Pex("<!-- fast --><speed value=\"7\"/>"), true},
        {"plist cut off", Plist(Key("speed", "7")).substr(0, 40), false},
        {"plist without dict", "<plist><array/></plist>", false},
        {"key without value", Plist("<key>speed</key>"), false},
        {"value not a number", Plist(Key("speed", "fast")), false},
        {"text in the dictionary", Plist("stray" + Key("speed", "7")), false},
    };
    for (const auto& c : cases) {
        // Made anew for each row and before the read, so the count starts from zero. Exactly one
        // line means that a failure is reported once and not again by an outer step.
        Errors errors;
        auto config = c.pex ? PexConfig::ParsePexConfig(c.text) : PlistConfig::ParsePlistConfig(c.text);
        EXPECT_FALSE(config) << c.what;
        EXPECT_EQ(errors.lines.size(), 1u) << c.what;
    }
}

}  // namespace
