// The dialogue script reader: cells as written, delays and cues, and the rows that cannot be a
// line, which are logged with their line and dropped while the others play.
#include "story/script/sound_timeline_player.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "log_capture.h"
#include "story/register.h"

using story::SoundTimeLinePlayer;

namespace {

constexpr const char* kHeader = "direction,role,delay,filePath,text,animation,endAnimation,interaction,soundEffects\n";

class ScriptReaderTest : public ::testing::Test {
protected:
    ScriptReaderTest() { story::RegisterStoryTypes(); }
    std::vector<SoundTimeLinePlayer::TimeLineData> Read(const std::string& text) {
        return SoundTimeLinePlayer::Instance()->ReadVoiceData(text, "test.csv");
    }
    eng::World world;
    // Declared after the world, so it is destroyed first and the earlier log sink is back before
    // the world comes down.
    storytest::LogCapture log;
};

TEST_F(ScriptReaderTest, RowsBecomeLinesInOrderWithCellsAsWritten) {
    auto lines = Read(std::string(kHeader) +
                      "Left,Corvin,,Vo/5,\"Hello, little one.\",fever,idle,Bowl,\n"
                      "left, Tessa ,1.5,Vo/6,Now you!,give,,,\"0.5,Sounds/LV1/a;2,UI/show\"\n"
                      "None,,,,,,,,\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].direction, "Left");
    EXPECT_EQ(lines[0].role, "Corvin");
    // An empty delay cell means 0 and logs nothing, while the cell "soon" further down costs the
    // row.
    EXPECT_EQ(lines[0].delay, 0);
    EXPECT_EQ(lines[0].filePath, "Vo/5");
    EXPECT_EQ(lines[0].text, "Hello, little one.");
    EXPECT_EQ(lines[0].animation, "fever");
    EXPECT_EQ(lines[0].endAnimation, "idle");
    EXPECT_EQ(lines[0].interaction, "Bowl");
    EXPECT_TRUE(lines[0].soundEffects.empty());
    EXPECT_EQ(lines[1].direction, "left");  // no change of case
    EXPECT_EQ(lines[1].role, " Tessa ");    // no trimming
    EXPECT_FLOAT_EQ(lines[1].delay, 1.5f);
    // The quotes hold the cue cell together; inside it a semicolon parts the cues and a comma
    // parts delay from path, so "0.5,Sounds/LV1/a;2,UI/show" gives two.
    ASSERT_EQ(lines[1].soundEffects.size(), 2u);
    EXPECT_FLOAT_EQ(lines[1].soundEffects[0].delay, 0.5f);
    EXPECT_EQ(lines[1].soundEffects[0].path, "Sounds/LV1/a");
    EXPECT_FLOAT_EQ(lines[1].soundEffects[1].delay, 2);
    EXPECT_EQ(lines[1].soundEffects[1].path, "UI/show");
    // Eight commas make nine cells, so a row with nothing but a direction is still a line.
    EXPECT_EQ(lines[2].direction, "None");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ScriptReaderTest, AHeaderAloneGivesNoLines) {
    EXPECT_TRUE(Read(kHeader).empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ScriptReaderTest, AnEmptyTextIsLogged) {
    EXPECT_TRUE(Read("").empty());
    EXPECT_TRUE(log.HasError("test.csv"));
}

// Each bad row sits between two good ones: it is logged at its own line and only it goes.
TEST_F(ScriptReaderTest, BadRowsAreLoggedWithTheirLineAndDropped) {
    // The first row is one cell short of nine. The cue rows have an empty cue after the last
    // semicolon, no delay, a delay that is no number, and no path. "1.5s" and "nan" need their own
    // checks: a plain float parse would take the start of one and the whole of the other.
    struct Case {
        const char* row;
        const char* says;
    } cases[] = {
        {"Left,Tessa,,Vo/6,Hi,talk,,\n", "8 cells"},       {"Left,Tessa,soon,Vo/6,Hi,talk,,,\n", "'soon'"},
        {"Left,Tessa,1.5s,Vo/6,Hi,talk,,,\n", "'1.5s'"},   {"Left,Tessa,,Vo/6,Hi,talk,,,\"0.5,UI/a;\"\n", "cues"},
        {"Left,Tessa,,Vo/6,Hi,talk,,,\"UI/a\"\n", "cues"}, {"Left,Tessa,,Vo/6,Hi,talk,,,\"x,UI/a\"\n", "cues"},
        {"Left,Tessa,,Vo/6,Hi,talk,,,\"0.5,\"\n", "cues"}, {"Left,Tessa,nan,Vo/6,Hi,talk,,,\n", "'nan'"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The capture is shared by the cases; without this the second case would find two errors
        // where one is expected.
        log.errors.clear();
        auto lines = Read(std::string(kHeader) + "Left,A,,Vo/1,One,a,,,\n" + c.row + "Right,B,,Vo/2,Two,b,,,\n");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].role, "A");
        EXPECT_EQ(lines[1].role, "B");
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("test.csv:3:"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.says), std::string::npos) << log.errors[0];
    }
}

TEST_F(ScriptReaderTest, OneReaderAScene) {
    SoundTimeLinePlayer* first = SoundTimeLinePlayer::Instance();
    EXPECT_EQ(first->node()->name(), "[SoundTimeLinePlayer]");
    EXPECT_EQ(SoundTimeLinePlayer::Instance(), first);
    // The builder adds no nodes, so the reader found in the new scene was not put there by it.
    world.SetSceneBuilder([](const std::string&, eng::Scene&) { return true; });
    world.LoadScene("Next");
    EXPECT_NE(SoundTimeLinePlayer::Instance(), nullptr);
    // Told by its scene and not by comparing with first, since a new object may be given an old
    // address.
    EXPECT_EQ(SoundTimeLinePlayer::Instance()->node()->scene(), &world.activeScene());
}

}  // namespace
