// Baking sounds: levelling, the cache, recorded files that win, and failures that leave
// nothing behind. These run SoX and opus-tools, which the build needs anyway.
#include <atomic>

#include "bake_sound_fixture.h"
#include "process.h"
#include "sound.h"
#include "sound_bake.h"

namespace fs = std::filesystem;

class SoundJobsTest : public SoundBakeTest {
protected:
    bake::SoundPlaces Places() {
        bake::SoundPlaces p;
        p.source = "test.yaml";
        p.dataDir = Path("data");
        p.cacheDir = Path("cache");
        p.partPath = Path("parts/test.part");
        return p;
    }
    // A job that makes a tone and counts how often it was asked to.
    bake::SoundJob Job(const std::string& name, const std::string& words) {
        return {name, bake::SoundKind::Voice, "test.yaml:1", words,
                [this, words](const std::string& scratch, std::string& made, std::string& error) {
                    ++renders;
                    made = scratch + "/tone.wav";
                    return fs::copy_file(Tone("tone.wav", 0.3), made) || !(error = "cannot copy").empty();
                }};
    }
    std::string Decode(const std::string& opus) {
        std::string wav = Path("decoded.wav"), error;
        EXPECT_TRUE(bake::RunProgram({"opusdec", "--quiet", "--float", opus, wav}, error)) << error;
        return wav;
    }
    std::string Part() {
        std::string text;
        bake::ReadText(Path("parts/test.part"), text);
        return text;
    }
    std::atomic<int> renders{0};
};

TEST_F(SoundJobsTest, LevelsEachKindAndNeverClips) {
    struct Case {
        bake::SoundKind kind;
        double peak;
    } cases[] = {{bake::SoundKind::Voice, 1.0}, {bake::SoundKind::Effect, 0.01}, {bake::SoundKind::Music, 0.9}};
    for (auto& c : cases) {
        bake::Audio a;
        std::string error;
        ASSERT_TRUE(bake::ReadWav(Tone("in.wav", c.peak), a, error)) << error;
        double before = a.Seconds();
        ASSERT_TRUE(bake::LevelAudio(a, c.kind, error)) << error;
        EXPECT_LE(bake::PeakDb(a), bake::kCeilingDb + 1e-6) << bake::KindName(c.kind);
        EXPECT_NEAR(bake::GatedLevelDb(a), bake::LevelFor(c.kind).target, 1.5) << bake::KindName(c.kind);
        if (c.kind == bake::SoundKind::Music)
            EXPECT_DOUBLE_EQ(a.Seconds(), before);  // a loop keeps its length
        else
            EXPECT_LT(a.Seconds(), before - 0.05);  // the silence around it is cut
    }
    // Voices sit about 12 dB over music.
    EXPECT_NEAR(bake::LevelFor(bake::SoundKind::Voice).target - bake::LevelFor(bake::SoundKind::Music).target, 12, 1);

    bake::Audio silent{48000, 1, std::vector<float>(48000, 0.0f)};
    std::string error;
    EXPECT_FALSE(bake::LevelAudio(silent, bake::SoundKind::Effect, error));
    EXPECT_NE(error.find("silent"), std::string::npos);
}

TEST_F(SoundJobsTest, FinishedSoundIsOpusOfTheMeasuredLength) {
    double seconds = 0;
    std::string error, out = Path("data/UI/tone.opus");
    ASSERT_TRUE(bake::FinishSound(Tone("loud.wav", 1.0), bake::SoundKind::Effect, out, seconds, error)) << error;
    bake::Audio decoded;
    ASSERT_TRUE(bake::ReadWav(Decode(out), decoded, error)) << error;
    EXPECT_NEAR(decoded.Seconds(), seconds, 0.002);
    EXPECT_NEAR(seconds, 0.5 + 0.03 + 0.06, 0.03);  // the tone and a little air
    EXPECT_LT(bake::PeakDb(decoded), -0.5);
}

TEST_F(SoundJobsTest, CacheMakesEachSoundOnce) {
    auto places = Places();
    bake::BakeCounts counts;
    std::string error;
    ASSERT_TRUE(bake::BakeSounds({Job("Vo/a", "Hello."), Job("Vo/b", "Bye.")}, places, counts, error)) << error;
    EXPECT_EQ(renders, 2);
    EXPECT_TRUE(fs::exists(Path("data/Vo/a.opus")));
    EXPECT_NE(Part().find("Vo/a.opus\t0."), std::string::npos) << Part();

    // The same again, with the clips gone from the data folder or not: nothing is made.
    fs::remove(Path("data/Vo/a.opus"));
    ASSERT_TRUE(bake::BakeSounds({Job("Vo/a", "Hello."), Job("Vo/b", "Bye.")}, places, counts, error)) << error;
    EXPECT_EQ(renders, 2);
    EXPECT_TRUE(fs::exists(Path("data/Vo/a.opus")));

    // Other words: only that clip is made again.
    auto before = fs::last_write_time(Path("data/Vo/a.opus"));
    ASSERT_TRUE(bake::BakeSounds({Job("Vo/a", "Hello."), Job("Vo/b", "Goodbye.")}, places, counts, error)) << error;
    EXPECT_EQ(renders, 3);
    EXPECT_EQ(fs::last_write_time(Path("data/Vo/a.opus")), before);

    // A clip written over by something else since (another source of its name, mended later)
    // is put back from the cache, not taken for this source's own.
    std::ofstream(Path("data/Vo/a.opus"), std::ios::binary | std::ios::trunc) << "not this source's";
    ASSERT_TRUE(bake::BakeSounds({Job("Vo/a", "Hello."), Job("Vo/b", "Goodbye.")}, places, counts, error)) << error;
    EXPECT_EQ(renders, 3);
    bake::Audio restored;
    EXPECT_TRUE(bake::ReadWav(Decode(Path("data/Vo/a.opus")), restored, error)) << error;

    // Two sources of one name (whatever its case) are an error.
    EXPECT_FALSE(bake::BakeSounds({Job("Vo/a", "x"), Job("vo/A", "y")}, places, counts, error));
    EXPECT_NE(error.find("made twice"), std::string::npos) << error;
}

TEST_F(SoundJobsTest, RecordedFileWins) {
    auto places = Places();
    places.recorded = {"vo/a"};
    bake::BakeCounts counts;
    std::string error;
    ASSERT_TRUE(bake::BakeSounds({Job("Vo/A", "Hello."), Job("Vo/b", "Bye.")}, places, counts, error)) << error;
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(counts.recorded, 1);
    EXPECT_FALSE(fs::exists(Path("data/Vo/A.opus")));
    EXPECT_EQ(Part().find("Vo/A"), std::string::npos);

    // The recorded file itself is levelled and encoded like the rest.
    std::string recorded = Tone("actor.wav", 1.0);
    bake::SoundJob take{"Vo/A", bake::SoundKind::Voice, recorded, "recorded",
                        [recorded](const std::string&, std::string& made, std::string&) {
                            made = recorded;
                            return true;
                        }};
    places.recorded.clear();
    places.partPath = Path("parts/actor.part");
    ASSERT_TRUE(bake::BakeSounds({take}, places, counts, error)) << error;
    bake::Audio decoded;
    ASSERT_TRUE(bake::ReadWav(Decode(Path("data/Vo/A.opus")), decoded, error)) << error;
    EXPECT_NEAR(bake::GatedLevelDb(decoded), bake::LevelFor(bake::SoundKind::Voice).target, 1.5);

    Write("data/Vo/gone.opus", "the clip of a line taken out");
    EXPECT_TRUE(
        bake::MergeSoundIndex({Path("parts/test.part"), Path("parts/actor.part")}, Path("data/sound.index"), error))
        << error;
    std::string index;
    bake::ReadText(Path("data/sound.index"), index);
    EXPECT_NE(index.find("Vo/A.opus\t"), std::string::npos) << index;
    EXPECT_NE(index.find("Vo/b.opus\t"), std::string::npos) << index;
    EXPECT_FALSE(fs::exists(Path("data/Vo/gone.opus")));
    EXPECT_TRUE(fs::exists(Path("data/Vo/b.opus")));
    // A path that two parts list is an error that names both.
    EXPECT_FALSE(bake::MergeSoundIndex({Path("parts/test.part"), Path("parts/test.part")}, Path("x.index"), error));
    EXPECT_NE(error.find("test.yaml: makes Vo/b.opus, which test.yaml makes too"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(Path("x.index")));
}

TEST_F(SoundJobsTest, FailuresLeaveNoOutput) {
    std::string error;
    EXPECT_FALSE(bake::RunProgram({"false"}, error));
    EXPECT_NE(error.find("false exited with 1"), std::string::npos) << error;
    EXPECT_FALSE(
        bake::RunProgram({"sox", "-n", Path("x.wav"), "synth", "0.1", "sine", "440", "reverb", "nonsense"}, error));
    EXPECT_NE(error.find("sox exited with"), std::string::npos);
    EXPECT_NE(error.find("reverb: usage"), std::string::npos) << "the program's own words: " << error;
    EXPECT_FALSE(bake::RunProgram({"no-such-program-here"}, error));
    EXPECT_NE(error.find("not installed"), std::string::npos) << error;

    // A job whose program fails: no clip, no part, and the reason with its place.
    auto places = Places();
    bake::BakeCounts counts;
    bake::SoundJob broken{"UI/broken", bake::SoundKind::Effect, "fx.yaml:7", "x",
                          [this](const std::string& scratch, std::string& made, std::string& err) {
                              made = scratch + "/x.wav";
                              return bake::RunProgram({"sox", "-n", made, "synth", "0.1", "sine", "bad-freq"}, err);
                          }};
    EXPECT_FALSE(bake::BakeSounds({Job("UI/fine", "y"), broken}, places, counts, error));
    EXPECT_EQ(error.rfind("fx.yaml:7: UI/broken: sox exited with", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(Path("data/UI/broken.opus")));
    EXPECT_FALSE(fs::exists(places.partPath));

    // A sound that ends up silent is refused before anything is written.
    bake::Audio silent{48000, 1, std::vector<float>(4800, 0.0f)};
    ASSERT_TRUE(bake::WriteWav(Path("silent.wav"), silent, error));
    double seconds = 0;
    EXPECT_FALSE(bake::FinishSound(Path("silent.wav"), bake::SoundKind::Effect, Path("data/s.opus"), seconds, error));
    EXPECT_FALSE(fs::exists(Path("data/s.opus")));
    for (auto& entry : fs::recursive_directory_iterator(Path("data")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}
