// Tunes: rendered exactly as long as their bars, looping with no gap or click, and a bad source
// fails with a reason and leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../tools/bake/music.h"

namespace fs = std::filesystem;

namespace {

class BakeMusic : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bake_music.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

// The interleaved stereo samples of a float WAV as RenderTune writes it.
std::vector<float> ReadStereoFloatWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(f)), {});
    auto u16 = [&](size_t at) { return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(d.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(u16(20), 3u) << "float samples";
    EXPECT_EQ(u16(22), 2u) << "stereo";
    EXPECT_EQ(u32(24), uint32_t(bake::kTuneRate));
    for (size_t at = 12; at + 8 <= d.size(); at += 8 + u32(at + 4))
        if (d.compare(at, 4, "data") == 0) {
            std::vector<float> samples(u32(at + 4) / sizeof(float));
            std::memcpy(samples.data(), d.data() + at + 8, samples.size() * sizeof(float));
            return samples;
        }
    ADD_FAILURE() << "no data chunk";
    return {};
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

}  // namespace

// Two bars of 4/4 at 120: four seconds. The last bar holds a chord to the very end, so the seam
// is loud: cut without folding, the loop would jump from the ringing chord to silence.
TEST_F(BakeMusic, RendersTheTuneLengthAndJoinsEndToStart) {
    std::string abc = Write("tune.abc",
                            "X:1\nT:Seam\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n"
                            "V:1\n%%MIDI program 73\nc e g e|[EGc]4|\n"
                            "V:2\n%%MIDI program 46\nC, G, E G,|C,4|\n");
    std::string out = (dir / "tune.wav").string(), error;
    ASSERT_TRUE(bake::RenderTune(abc, out, error)) << error;
    std::vector<float> s = ReadStereoFloatWav(out);
    const double seconds = double(s.size() / 2) / bake::kTuneRate;
    EXPECT_NEAR(seconds, 4.0, 0.002);
    ASSERT_GT(s.size(), 2000u);

    for (size_t ch = 0; ch < 2; ++ch) {
        // The step across the seam is no larger than the steps of the sound on either side of it.
        auto at = [&](long frame) { return s[size_t((frame + long(s.size() / 2)) % long(s.size() / 2)) * 2 + ch]; };
        double largestNear = 0;
        for (long i = -40; i < 40; ++i)
            if (i != -1) largestNear = std::max(largestNear, double(std::abs(at(i + 1) - at(i))));
        EXPECT_LE(std::abs(at(0) - at(-1)), 2 * largestNear + 1e-4) << "channel " << ch;
    }
    // The first notes start a moment after time 0; before them the chord of the end still rings.
    EXPECT_GT(Rms(s, 0, 200), 0.1 * Rms(s, s.size() - 200, s.size()));
    EXPECT_EQ(Files(), (std::vector<std::string>{"tune.abc", "tune.wav"})) << "no temporary file stays";
}

TEST_F(BakeMusic, BadSourceFailsWithTheReasonAndLeavesTheOutputAsItWas) {
    struct Case {
        const char* name;
        const char* abc;  // nullptr: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing file", nullptr, "no such file"},
        {"not a tune", "just some words\n", "No tune"},
        {"no key", "X:1\nT:x\nM:4/4\nL:1/4\nK:Q\nCDEF|\n", "key"},
        {"short bar", "X:1\nT:x\nM:4/4\nL:1/4\nK:C\nV:1\nCDEF|cdec|\nV:2\nCDEF|GA|cdec|\n",
         "is 1/2 not 4/4 ('GA' in V:2)"},
        {"long first bar", "X:1\nT:x\nM:4/4\nL:1/4\nK:C\nCDEFG|cdec|\n", "whole bars"},
        {"no notes", "X:1\nT:x\nM:4/4\nL:1/4\nK:C\n", "no notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string abc = c.abc ? Write("bad.abc", c.abc) : (dir / "bad.abc").string();
        std::string out = Write("bad.wav", "an earlier render");
        std::string error;
        EXPECT_FALSE(bake::RenderTune(abc, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        std::ifstream f(out);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), "an earlier render");
        std::vector<std::string> left =
            c.abc ? std::vector<std::string>{"bad.abc", "bad.wav"} : std::vector<std::string>{"bad.wav"};
        EXPECT_EQ(Files(), left) << "no temporary file stays";
        fs::remove(dir / "bad.abc");
    }
}
