// The content check over a tiny data folder (tools/content_check/): it passes as it is, and
// each kind of fault, written into a copy, is caught at its file and line.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>

#include "content-check/check.h"
#include "content-check/parts.h"
#include "engine/resources/text_asset.h"
#include "engine/scene/type.h"
#include "host/image_sdl.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using contentcheck::Result;

// What names a dialogue script in a scene, as the story's own component will.
class StoryScript final : public eng::Component {
public:
    // The field name is what the fixture's scene writes in "StoryScript: {script:
    // story/intro.csv}". Through it the check learns which scene a script belongs to, and so which
    // rigs and nodes its lines may name.
    static void Describe(eng::Type<StoryScript>& type) { type.Field("script", &StoryScript::script); }
    std::shared_ptr<eng::TextAsset> script;
};

// Replaces a file that is already there. Binary mode keeps line ends as given, and the stream is a
// temporary, so the bytes are written out before the function returns.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file that cannot be read gives an empty text, which Replace then reports as lacking the words
// it looks for.
std::string ReadFile(const fs::path& file) { return contentcheck::ReadText(file).value_or(""); }

// Half a second at 48 kHz, 16-bit mono: "tone" at -12 dBFS, "silence", or "square" at full scale.
void WriteClip(const fs::path& opus, const std::string& kind) {
    const int rate = 48000, count = rate / 2;
    std::string pcm;
    for (int i = 0; i < count; ++i) {
        // A quarter of full scale peaks at 20 * log10(0.25), about -12 dB, well between the silent
        // and the clipped fault. The square flips every 55 samples, 110 a period, or about 436 Hz.
        // Any other kind gives silence.
        double v = kind == "tone"     ? 0.25 * std::sin(2 * M_PI * 440 * i / rate)
                   : kind == "square" ? ((i / 55) % 2 ? 1.0 : -1.0)
                                      : 0.0;
        // Scaling by 32767 rather than 32768 keeps both ends, +1 and -1, within 16 bits.
        int16_t s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        pcm.append(reinterpret_cast<const char*>(&s), 2);
    }
    // These copy the number's bytes as they lie in memory; WAV wants the low byte first, so this
    // relies on a little-endian host.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The 36 is what follows the RIFF size field besides the samples: 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's head. With 24000 samples of 2 bytes the size is
    // 48036.
    std::string wav = "RIFF" + u32(36 + static_cast<uint32_t>(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                      u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(pcm.size())) +
                      pcm;
    fs::path wavFile = opus;
    wavFile.replace_extension(".wav.tmp");
    WriteFile(wavFile, wav);
    std::vector<std::string> args = {"opusenc", "--quiet", wavFile.string(), opus.string()};
    // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // null ends the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Some C libraries report a missing program here, others let the child exit with 127, which
    // the status check below catches. A failed ASSERT leaves only this function, so the calling
    // test runs on, already marked as failed.
    ASSERT_EQ(posix_spawnp(&pid, "opusenc", nullptr, nullptr, argv.data(), environ), 0) << "opusenc is missing";
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "opusenc failed on " << wavFile;
    fs::remove(wavFile);
}

void WritePicture(const fs::path& file, int width, int height) {
    // Four bytes a pixel, each 200, alpha included: a flat, slightly transparent grey.
    eng::Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 200)};
    std::vector<uint8_t> png;
    std::string error;
    host::SdlImageCodec codec;
    ASSERT_TRUE(codec.EncodePng(image, png, error)) << error;
    WriteFile(file, std::string(png.begin(), png.end()));
}

// A copy of the fixture with its pictures, clips and font made.
class Fixture {
public:
    Fixture() {
        // The registry is shared by the whole process and must know the type before a check reads
        // the scene that uses it, so this comes first.
        eng::TypeRegistry::Instance().Add<StoryScript>("StoryScript");
        std::string pattern = (fs::temp_directory_path() / "content-check-test-XXXXXX").string();
        // mkdtemp replaces the X's within the pattern itself, hence the writable string, and
        // creates the folder, so each Fixture has one of its own.
        root_ = mkdtemp(pattern.data());
        // As root_ already exists, the contents of the fixture land directly in it, giving
        // root_/data and root_/src.
        fs::copy(CONTENT_CHECK_FIXTURE, root_, fs::copy_options::recursive);
        WritePicture(data() / "pictures/props.png", 64, 32);
        WritePicture(data() / "HeadIcon/Tessa.png", 16, 16);
        WritePicture(data() / "HeadIcon/Narrator.png", 16, 16);
        fs::create_directories(data() / "fonts");
        fs::copy_file(CONTENT_CHECK_FONT, data() / "fonts/Andika-Regular.ttf");
        // Each clip lasts half a second, the length sound.index must give for it; UI/tap.opus is
        // listed there with 0.5.
        for (const char* clip : {"UI/tap.opus", "Vo/intro-1.opus", "Vo/intro-2.opus", "Magic/magic1.opus"})
            WriteClip(data() / clip, "tone");
    }
    // Runs also when an ASSERT ends the test early, so no copy stays in the temp folder.
    ~Fixture() { fs::remove_all(root_); }

    fs::path data() const { return root_ / "data"; }
    // Replaces the first `from` in a file of the fixture ("data/..." or "src/...").
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(root_ / file);
        size_t at = text.find(from);
        // Without this, a case whose text had gone from the fixture would change nothing and fail
        // later with a puzzling message.
        ASSERT_NE(at, std::string::npos) << file << " has no '" << from << "'";
        WriteFile(root_ / file, text.replace(at, from.size(), to));
    }
    // Reads the files afresh, so a test may change the fixture and run it again. The faults name
    // their files relative to root_, as in "data/story/intro.csv:2".
    Result Run() { return contentcheck::RunContentCheck({data(), root_, 2}); }

private:
    fs::path root_;
};

// One fault a line, and an empty string when there are none, so comparing the whole text also
// proves that nothing else was reported.
std::string Faults(const Result& result) {
    std::string out;
    for (auto& f : result.faults) out += contentcheck::ToString(f) + "\n";
    return out;
}

TEST(ContentCheck, TheFixturePasses) {
    Fixture fixture;
    Result result = fixture.Run();
    EXPECT_EQ(Faults(result), "");
    std::string notes;
    for (auto& n : result.notes) notes += n + "\n";
    EXPECT_NE(notes.find("4 Opus clips decoded"), std::string::npos) << notes;
    // From src/story/intro.cpp: "UI/tap" is named twice, once in a raw string, and "Magic/magic"
    // and "Vo/intro-" are starts of names. The paths in its comments and its include are not
    // counted.
    EXPECT_NE(notes.find("2 name a listed sound; 2 are the start of a name"), std::string::npos) << notes;
    EXPECT_NE(notes.find("1 dialogue scripts, 2 lines; the subtitle page is the text box of the template "
                         "kit/subtitle-bar, 500 x 150 px, 30 px type"),
              std::string::npos)
        << notes;
}

// With its component gone from the scene, the script has no scene whose rigs could be searched, so
// the message says "no rig" where the LineAnimation case has "no rig in scene 'Story'".
TEST(ContentCheck, AScriptNoSceneNamesIsCheckedAgainstEveryRig) {
    Fixture fixture;
    fixture.Replace("data/scenes/Story.yaml", "    StoryScript: {script: story/intro.csv}\n", "");
    // The search text runs on into the next cell, so only the animation beside the tap object is
    // changed.
    fixture.Replace("data/story/intro.csv", ",swim,Shel", ",swam,Shel");
    Result result = fixture.Run();
    EXPECT_EQ(Faults(result), "data/story/intro.csv:2: no rig has the animation 'swam'\n");
    bool told = false;
    for (auto& n : result.notes) told = told || n.find("story/intro.csv is named by no scene yet") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST(ContentCheck, WithoutTheKitsBarTheDefaultPageHoldsThreeLines) {
    Fixture fixture;
    fs::remove(fixture.data() / "templates/kit/subtitle-bar.yaml");
    // Line feeds inside a quoted cell break the subtitle too: three lines just fill the default
    // page, and the fourth, added below, is one too many.
    fixture.Replace("data/story/intro.csv", "\"Tap it, and see.\"", "\"Tap it,\nand see\nwhat it does.\"");
    Result result = fixture.Run();
    EXPECT_EQ(Faults(result), "");
    fixture.Replace("data/story/intro.csv", "what it does.", "what it does.\nNow!");
    std::string faults = Faults(fixture.Run());
    EXPECT_TRUE(faults.starts_with("data/story/intro.csv:3: the words do not fit the subtitle page: 4 lines"))
        << faults;
    // The kit's bar has the same 500 x 150 px and 30 px type, so the word "default" is what shows
    // which page was measured.
    EXPECT_NE(faults.find("in the default subtitle box (500 x 150 px, 30 px type, at most 3 lines)"),
              std::string::npos);
}

// The name becomes part of a gtest test name, so it must be unique and made of letters and digits.
// For a clip, `from` is not used. Some `expected` texts stop short of the full message, since they
// are only searched for.
struct FaultCase {
    const char* name;
    const char* file;  // in the fixture; a clip is made again from the signal in `to`
    const char* from;
    const char* to;
    const char* expected;  // one of the faults
};

const FaultCase kCases[] = {
    {"UnknownComponent", "data/scenes/Story.yaml",
     "Armature:", "Armatur:", "data/scenes/Story.yaml:6: unknown component 'Armatur'"},
    {"MissingReference", "data/scenes/Story.yaml", "Canvas/Counter.Tap", "Canvas/Count.Tap",
     "data/scenes/Story.yaml:15: no node 'Canvas/Count'"},
    {"MissingHandler", "data/scenes/Story.yaml", "Counter.Tap", "Counter.Tip",
     "data/scenes/Story.yaml:15: 'Canvas/Counter' has no handler Tip"},
    {"MissingPicture", "data/scenes/Story.yaml", "props#shell", "props#shel",
     "data/scenes/Story.yaml:8: no asset 'props#shel'"},
    {"MissingSound", "data/scenes/Story.yaml", "clip: UI/tap", "clip: UI/top",
     "data/scenes/Story.yaml:17: no asset 'UI/top'"},
    {"SceneBuiltSound", "data/scenes/Story.yaml", "[Vo/intro-]", "[Vo/outro-]",
     "data/scenes/Story.yaml:19: no sound 'Vo/outro-' in sound.index"},
    {"MissingAnimation", "data/scenes/Story.yaml", "animation: swim", "animation: swum",
     "data/scenes/Story.yaml:6: rig 'rigs/fish.yaml' has no animation 'swum'"},
    {"BrokenTemplate", "data/templates/kit/subtitle-bar.yaml", "fontSize", "fontSise",
     "data/templates/kit/subtitle-bar.yaml:7: Text has no field 'fontSise'"},
    {"RigPicture", "data/rigs/fish.yaml", "props#fin", "props#fan", "data/rigs/fish.yaml:6: no picture 'props#fan'"},
    {"LineClip", "data/story/intro.csv", "Vo/intro-1", "Vo/intro-9",
     "data/story/intro.csv:2: no clip 'Vo/intro-9' in sound.index"},
    {"LineWithoutClip", "data/story/intro.csv", "Vo/intro-2", "",
     "data/story/intro.csv:3: the line has words but no clip (filePath)"},
    {"HeadIcon", "data/story/intro.csv", "Left,Tessa", "Left,Tesa",
     "data/story/intro.csv:2: no head icon 'HeadIcon/Tesa' for the role 'Tesa'"},
    {"LineAnimation", "data/story/intro.csv", ",wave,", ",wade,",
     "data/story/intro.csv:2: no rig in scene 'Story' has the animation 'wade'"},
    {"TapObject", "data/story/intro.csv", ",Shell,", ",Shelf,",
     "data/story/intro.csv:2: scene 'Story' has no node 'Shelf' to tap"},
    {"SoundCue", "data/story/intro.csv", "0.5,Magic/magic1", "0.5,Magic/magic7",
     "data/story/intro.csv:2: no sound 'Magic/magic7' in sound.index (a sound cue)"},
    {"BadCue", "data/story/intro.csv", "0.5,Magic/magic1", "soon,Magic/magic1",
     "data/story/intro.csv:2: sound cue 'soon,Magic/magic1' must be seconds, a comma and a sound"},
    {"WordsTooTall", "data/story/intro.csv", "\"Tap it, and see.\"", "\"One,\ntwo,\nthree,\nfour.\"",
     "data/story/intro.csv:3: the words do not fit the subtitle page: 4 lines"},
    {"WordsTooLong", "data/story/intro.csv", "Look at the shell!",
     "Look at the shell and look at the shell and look at the shell and look at the shell and look at it!!",
     "data/story/intro.csv:2: the words are 100 characters long (at most 99)"},
    {"MissingCell", "data/story/intro.csv", ",,,,", ",,,", "data/story/intro.csv:3: expected 9 cells, found 8"},
    {"CarriageReturn", "data/story/intro.csv", "see.\",,,,\n", "see.\",,,,\r\n",
     "data/story/intro.csv:3: a row must end in a line feed alone (this one has a carriage return)"},
    {"CodeSound", "src/story/intro.cpp", "\"UI/tap\"", "\"UI/tapp\"",
     "src/story/intro.cpp:6: no sound 'UI/tapp' in sound.index"},
    {"CodeBuiltSound", "src/story/intro.cpp", "Vo/intro-{}", "Vo/outro-{}",
     "src/story/intro.cpp:8: no sound in sound.index starts with 'Vo/outro-' (from 'Vo/outro-{}')"},
    {"SilentClip", "data/UI/tap.opus", "", "silence",
     "data/UI/tap.opus: is silent: its loudness (RMS) is -120.0 dBFS (it must be above -45 dBFS)"},
    {"ClippedClip", "data/UI/tap.opus", "", "square", "data/UI/tap.opus: is clipped: its peak is"},
    {"ListedButMissing", "data/sound.index", "UI/tap.opus\t0.5\n", "UI/tap.opus\t0.5\nUI/gone.opus\t1\n",
     "data/sound.index:3: lists 'UI/gone.opus', which is not there"},
    {"WrongLength", "data/sound.index", "UI/tap.opus\t0.5", "UI/tap.opus\t2.5",
     "data/UI/tap.opus: lasts 0.50 s, but sound.index line 2 gives 2.50 s"},
    {"Unlisted", "data/sound.index", "UI/tap.opus\t0.5\n", "",
     "data/UI/tap.opus: is not in sound.index, so it would play with no length"},
    {"MalformedIndex", "data/sound.index", "UI/tap.opus\t0.5", "UI/tap.opus 0.5",
     "data/sound.index:2: expected a path, a tab and a length in seconds"},
};

// Without it gtest would print the struct as raw bytes. It is found through the parameter's type,
// so it must stay in the namespace of FaultCase.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ContentCheckFaults : public testing::TestWithParam<FaultCase> {};

// A new fixture for each case keeps one fault from showing up in another's result.
TEST_P(ContentCheckFaults, AreCaughtWhereTheyStand) {
    const FaultCase& c = GetParam();
    Fixture fixture;
    if (std::string(c.file).ends_with(".opus"))
        WriteClip(fixture.data() / fs::path(c.file).lexically_relative("data"), c.to);
    else
        fixture.Replace(c.file, c.from, c.to);
    std::string faults = Faults(fixture.Run());
    // Set SHOWALL to see each fault a case causes; the test itself asks for the expected one and
    // lets others pass.
    if (getenv("SHOWALL")) std::cerr << c.name << ":\n" << faults;
    EXPECT_NE(faults.find(c.expected), std::string::npos) << "expected: " << c.expected << "\nfound:\n" << faults;
}

// The lambda names each test after its case, as in
// Table/ContentCheckFaults.AreCaughtWhereTheyStand/HeadIcon, so one can be run by a filter.
INSTANTIATE_TEST_SUITE_P(Table, ContentCheckFaults, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(ContentCheck, ReadsLiteralsAsTheCompilerDoes) {
    auto literals = contentcheck::StringLiterals(
        "// \"a\"\n/* \"b\"\n */ f(\"c\\\"d\", 'x', '\"', 1'000, R\"x(e\"f)x\", u8\"g\");\n#include \"h.h\"\n");
    std::string seen;
    for (auto& l : literals) seen += std::to_string(l.line) + ":" + l.text + " ";
    EXPECT_EQ(seen, "3:c\"d 3:e\"f 3:g ");
}

TEST(ContentCheck, DecodesTheGamesCsv) {
    auto rows = contentcheck::DecodeCsv("a,\"b,\"\"c\"\"\",\n\"two\nlines\",x\n\nlast,");
    // As the game reads it: the one blank line after a row is swallowed.
    ASSERT_EQ(rows.size(), 3u);
    // A doubled quote inside a quoted cell stands for one, and the comma at the end of the row
    // opens a last, empty cell.
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b,\"c\"", ""}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"two\nlines", "x"}));
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(contentcheck::DecodeCsv("a\n\n\nb")[1].cells, (std::vector<std::string>{""}));  // a second one is a row
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"last", ""}));
    EXPECT_EQ(rows[2].line, 5);
}

}  // namespace
