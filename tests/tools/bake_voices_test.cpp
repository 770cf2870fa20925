// The voice table and the sources of spoken lines: what they accept, and faults that name
// their file and line.
#include "bake_sound_fixture.h"
#include "lines.h"
#include "voices.h"

namespace {

// Ondine and Ondine sealed differ in their echo alone, and Tessa names no voice, so the tests can
// tell which entry was found and what an omitted field becomes.
const char* kTable =
    "Tessa: {engine: festival, pitch: 40}\n"
    "Corvin: {engine: flite, voice: rms}\n"
    "Ondine: {engine: festival, pitch: -400}\n"
    "Ondine sealed: {engine: festival, pitch: -400, echo: true}\n";

const char* kHeader = "direction,role,delay,filePath,text,animation,endAnimation,interaction,soundEffects\n";

}  // namespace

class VoiceTableTest : public SoundBakeTest {
protected:
    // Writes kTable to a file and loads it from there, as a real table is loaded. The check is an
    // EXPECT because gtest's ASSERT macros need a function that returns void.
    bake::VoiceTable Table() {
        bake::VoiceTable table;
        std::string error;
        EXPECT_TRUE(table.Load(Write("voices.yaml", kTable), error)) << error;
        return table;
    }
};

// Each case holds one fault and the start of its message, which is searched for inside the error,
// so whatever stands before the file name does not matter.
TEST_F(VoiceTableTest, FaultsNameTheirLine) {
    struct Case {
        std::string table, fault;
    } cases[] = {
        {"Tessa: {engine: festival}\nMother: {engine: festival, pitch: high}\n",
         "voices.yaml:2: bad value for 'pitch'"},
        {"Tessa: {engine: festival, pitch: 200}\n", "voices.yaml:1: pitch 200 is out of"},
        {"Tessa: {engine: festival, speed: 2}\n", "voices.yaml:1: speed must lie"},
        {"Tessa: {engine: espeak}\n", "voices.yaml:1: engine must be"},
        {"Tessa: {engine: flite, voice: zz}\n", "voices.yaml:1: flite voice must be"},
        {"\nTessa: {engine: festival, loud: 1}\n", "voices.yaml:2: unknown field 'loud'"},
        {"Tessa: {engine: festival\n", "voices.yaml:"},  // not YAML
    };
    // A new table for each case keeps anything an earlier load left behind out of the next one.
    for (auto& c : cases) {
        bake::VoiceTable table;
        std::string error;
        EXPECT_FALSE(table.Load(Write("voices.yaml", c.table), error)) << c.table;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    auto table = Table();
    ASSERT_TRUE(table.Find("Tessa"));
    // kTable gives Tessa an engine and a pitch only, so this is the voice filled in for festival.
    EXPECT_EQ(table.Find("Tessa")->voice, "cmu_us_slt_arctic_hts");
    EXPECT_EQ(table.Find("Tessa")->pitch, 40);
    EXPECT_TRUE(table.Find("Ondine sealed")->echo);
}

// Five rows give two lines: Corvin's has a clip but no words, the next is empty, and the last
// repeats the first one's role, clip and words.
TEST_F(VoiceTableTest, ReadsTheSpokenLinesOfAScript) {
    auto table = Table();
    std::string script =
        Write("story.csv", std::string(kHeader) +
                               "Left,Tessa,,Vo/1,\"Hello, Corvin!\",talk,,,\"0.5,Sounds/a;1,Sounds/b\"\n"
                               "None,Corvin,0.5,Sounds/splash,,,,,\n"  // a sound, not words
                               "None,,,,,,,,\n"
                               "Right,Ondine,,Vo/2,Let me out.,,,,\n"
                               "Right,Tessa,,Vo/1,\"Hello, Corvin!\",,,,\n");  // the same clip again
    std::vector<bake::SpokenLine> lines;
    std::string error;
    ASSERT_TRUE(bake::ReadDialogue(script, table, lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "Vo/1");
    EXPECT_EQ(lines[0].words, "Hello, Corvin!");
    EXPECT_EQ(lines[0].voice, table.Find("Tessa"));
    // Counted in the file, not among the lines kept: header 1, Tessa 2, Corvin 3, the empty row 4,
    // Ondine 5.
    EXPECT_EQ(lines[1].where, script + ":5");

    // A script may give a role another voice of the table; the role stays.
    Write("story.voices.yaml", "Ondine: Ondine sealed\n");
    // ReadDialogue is not told of story.voices.yaml; it finds it by the script's name. Clearing
    // the lines makes index 1 belong to this second reading even if the reader appends.
    lines.clear();
    ASSERT_TRUE(bake::ReadDialogue(script, table, lines, error)) << error;
    EXPECT_EQ(lines[1].voice, table.Find("Ondine sealed"));
}

TEST_F(VoiceTableTest, ScriptFaultsNameFileAndLine) {
    auto table = Table();
    struct Case {
        std::string rows, fault;
    } cases[] = {
        {"None,Tesa,,Vo/1,Hi.,,,,\n", "story.csv:2: unknown role 'Tesa'"},
        {"None,Tessa,,Vo/1,Hi.,,,\n", "story.csv:2: 8 cells; a line has nine"},
        {"None,Tessa,,Vo/1,Hi.,,,,\nNone,Tessa,,../x,Hi.,,,,\n", "story.csv:3: bad clip path '../x'"},
        {"None,Tessa,,Vo/1,Hi.,,,,\r\n", "story.csv:2: a carriage return"},
        {"None,Tessa,,Vo/1,Hi.,,,,\nNone,Corvin,,Vo/1,Bye.,,,,\n", "story.csv:3: clip 'Vo/1' is already spoken"},
        {"None,Tessa,,Vo/1,\"Hi.,,,,\n", "story.csv:2: a quoted cell is never closed"},
    };
    for (auto& c : cases) {
        std::vector<bake::SpokenLine> lines;
        std::string error;
        EXPECT_FALSE(bake::ReadDialogue(Write("story.csv", kHeader + c.rows), table, lines, error)) << c.rows;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
    std::vector<bake::SpokenLine> lines;
    std::string error;
    // The other source of lines, a YAML file keyed by clip name, checks its roles against the same
    // table, and kTable has no Narrator.
    EXPECT_FALSE(bake::ReadVoiceList(Write("praise.yaml", "Vo/f_great: {role: Narrator, words: Great!}\n"), table,
                                     lines, error));
    EXPECT_NE(error.find("praise.yaml:1: unknown role 'Narrator'"), std::string::npos) << error;
}

namespace {

// A sound's path stays inside the data folder; a space may stand inside a name, as in the star's
// chime "Sounds/Magic zing".
TEST(SoundName, RelativeNamesOfPlainCharactersAndInnerSpaces) {
    std::string reason;
    for (const char* good : {"Vo/5", "Sounds/LV1/splash", "Sounds/Magic zing", "clip"})
        EXPECT_TRUE(bake::CheckSoundName(good, reason)) << good << ": " << reason;
    // In order: no name, a leading slash, an empty last part, a step up, a space at the start of a
    // part, one at its end, and the semicolon that separates the cues of a script's soundEffects
    // cell.
    for (const char* bad : {"", "/Vo/5", "Vo/", "Vo/../x", "Sounds/ zing", "Sounds/zing ", "Vo/a;b"})
        EXPECT_FALSE(bake::CheckSoundName(bad, reason)) << bad;
}

}  // namespace
