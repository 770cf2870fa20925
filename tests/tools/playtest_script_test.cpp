// The playtest script reader: every command, includes, and faults with file and line.
#include <gtest/gtest.h>

#include "playtest/script.h"

using namespace playtest;

namespace {
// Knows a single path. The test script says just "common.play", so finding it here shows that an
// include is looked up beside the file that names it. An empty result becomes the "cannot read"
// fault.
std::optional<std::string> Reader(const std::string& path) {
    if (path == "walk/common.play") return std::string("seed 3\nstart HomePage\n");
    return std::nullopt;
}
}  // namespace

TEST(PlaytestScript, ReadsCommandsAndIncludes) {
    const char* text =
        "# a walk\n"
        "include common.play\n"
        "pref audio 0\n"
        "tap 384,900   # play button\n"
        "drag Canvas/Bar/MedicineBowlTool Patient/Mouth 1.5\n"
        "until sound Vo/6-1\n"
        "shot out/home.png\n";
    auto r = ParseScript(text, "walk/intro.play", Reader);
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    // Two commands come from the included file and five from the text itself; the include line is
    // no command.
    ASSERT_EQ(r.commands.size(), 7u);
    EXPECT_EQ(r.commands[0].op, Op::Seed);
    EXPECT_EQ(r.commands[0].file, "walk/common.play");
    EXPECT_EQ(r.commands[1].text, "HomePage");
    EXPECT_EQ(r.commands[2].text, "audio");
    EXPECT_TRUE(r.commands[3].t1.isPoint);
    EXPECT_EQ(r.commands[3].t1.y, 900);
    EXPECT_EQ(r.commands[4].t1.path, "Canvas/Bar/MedicineBowlTool");
    // 1.5 has an exact binary form, so comparing floats for equality holds here.
    EXPECT_EQ(r.commands[4].a, 1.5f);
    EXPECT_EQ(r.commands[5].text2, "Vo/6-1");
    // Lines are counted in the command's own file, with the comment and the include line counted
    // too.
    EXPECT_EQ(r.commands[6].line, 7);
}

TEST(PlaytestScript, FaultsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tapp 1,2", "s.play:1: unknown command 'tapp'"},
        {"\nwait soon", "s.play:2: 'soon' is not a number"},
        {"drag 1,2", "s.play:1: usage: drag T T [SECONDS]"},
        {"tap 1,x", "s.play:1: '1,x' is neither X,Y nor a node"},
        {"shot out.jpg", "s.play:1: a shot is a .png file"},
        {"include missing.play", "s.play:1: cannot read 'missing.play'"},
        {"release now", "s.play:1: usage: release"},
    };
    for (const Case& c : cases) {
        auto r = ParseScript(c.text, "s.play", Reader);
        // One bad line must give one error, with no follow-up faults from the same line.
        ASSERT_EQ(r.errors.size(), 1u) << c.text;
        EXPECT_EQ(r.errors[0], c.error);
    }
}
