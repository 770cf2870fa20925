// Typed text: visible characters are code points, tags count for nothing and stay balanced.
#include "tween_test_util.h"

using namespace eng;
using tween_test::TweenFixture;

// A count that stops just before an opening tag leaves the tag out, so 6 gives "héllo " with no
// empty pair after it. Tags still open at the cut are closed innermost first, even when the text
// itself never closes them, as in "ab<i>cd".
TEST(TweenText, PrefixesKeepTagsBalancedAndCountCharacters) {
    struct Case {
        const char* text;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"héllo <color=#f00>wörld</color>", 0, ""},
        {"héllo <color=#f00>wörld</color>", 2, "hé"},
        {"héllo <color=#f00>wörld</color>", 6, "héllo "},
        {"héllo <color=#f00>wörld</color>", 8, "héllo <color=#f00>wö</color>"},
        {"héllo <color=#f00>wörld</color>", 11, "héllo <color=#f00>wörld</color>"},
        {"héllo <color=#f00>wörld</color>", 50, "héllo <color=#f00>wörld</color>"},
        {"<b>a<size=40>bc</size></b>d", 2, "<b>a<size=40>b</size></b>"},
        {"<b>a<size=40>bc</size></b>d", 3, "<b>a<size=40>bc</size></b>"},
        {"<b>a<size=40>bc</size></b>d", 4, "<b>a<size=40>bc</size></b>d"},
        {"ab<i>cd", 3, "ab<i>c</i>"},
        {"a < b <x> c", 7, "a < b <"},    // not tags: plain characters
        {"<color>red</color>", 2, "<c"},  // a colour without a value is no tag
        {"🐟 ok", 2, "🐟 "},
    };
    for (const Case& c : cases) EXPECT_EQ(tween::TypedPrefix(c.text, c.count), c.expected) << c.text << " " << c.count;

    EXPECT_EQ(tween::VisibleLength("héllo <color=#f00>wörld</color>"), 11);
    EXPECT_EQ(tween::VisibleLength("<b>a<size=40>bc</size></b>d"), 4);
    EXPECT_EQ(tween::VisibleLength("🐟 ok"), 4);
    // The <x> counts as three plain characters here, so the spaces, letters and brackets add up to
    // 11.
    EXPECT_EQ(tween::VisibleLength("a < b <x> c"), 11);
    EXPECT_EQ(tween::VisibleLength(""), 0);
}

using TweenTextTween = TweenFixture;

TEST_F(TweenTextTween, TypesEveryPrefixOnceAtAnEvenPace) {
    std::vector<std::string> seen;
    tween::Text(target, "héllo <b>wörld</b>", 1, [&](const std::string& s) { seen.push_back(s); });
    Frames(30);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "");
    // Half of 11 is 5.5, and only whole characters are shown, hence five.
    EXPECT_EQ(seen.back(), "héllo");  // half the time, half of the 11 characters
    Frames(30);
    // Twelve calls are the empty prefix plus one for each of the 11 characters, although 60 frames
    // ran: a frame that shows no new character passes nothing on. An entry's index is therefore
    // its character count, and seen[7] holds "héllo", the space and "w".
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen[7], "héllo <b>w</b>");
    EXPECT_EQ(seen.back(), "héllo <b>wörld</b>");
}
