// The skeleton shortcuts over a small board rig: look-ups, slot displays and their errors, and
// the one-shot play whose callback comes once, also when one-shots are chained or overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/resources_test_util.h"
#include "../engine/rig_fixture.h"
#include "engine/rig/skeleton.h"
#include "framework/utils/ossa_extensions.h"

using framework::GameUtils::OssaExtensions;
using framework::GameUtils::SlotDisplayError;

namespace {

// Order matters to the look-ups: open is animation 0, idle 1 and close 2, so 3 is the first index
// past the end. The slot brush starts on display 0 of three, while frame has an empty list. At 60
// frames a second, open lasts 60 frames and close 30.
const char* kBoard = R"(
bones:
  - {name: root}
slots:
  - {name: brush, bone: root, displays: [board#red, board#blue, board#green], display: 0}
  - {name: frame, bone: root, displays: []}
animations:
  - name: open
    duration: 1
    bones: {root: {rotate: [[0, 0], [1, 90]]}}
  - name: idle
    loop: 0
    duration: 0.5
    bones: {root: {rotate: [[0, 0], [0.5, 10]]}}
  - name: close
    duration: 0.5
    bones: {root: {rotate: [[0, 90], [0.5, 0]]}}
)";

class OssaExtensionsTest : public rigtest::RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        // The dictionary of pending one-shots is static and outlives a test, so an entry left by
        // an earlier test would upset the size checks here.
        OssaExtensions::completeEntryDic.clear();
        board = eng::Node::Create("board")->Add<eng::Skeleton>();
        board->SetRig(rigtest::LoadRig(kBoard));
    }
    // No one-shot is pending: no entry, and no listener on the skeleton.
    void ExpectNothingPending() {
        // Entry and listener are checked apart, since dropping the entry alone would leave a
        // listener that still fires on later completions.
        EXPECT_TRUE(OssaExtensions::completeEntryDic.empty());
        EXPECT_FALSE(board->onComplete.HasListeners());
    }
    int Brush() { return board->FindSlot("brush")->displayIndex(); }
    // The error a slot operation raised, or "" when it raised none.
    template <class F>
    static std::string ErrorOf(F&& call) {
        try {
            call();
        } catch (const SlotDisplayError& e) {
            return e.what();
        }
        return "";
    }

    eng::Skeleton* board = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(OssaExtensionsTest, FindsAnimationsAndSlots) {
    EXPECT_EQ(OssaExtensions::GetAnimation(*board, "idle"), &board->data().animations[1]);
    EXPECT_EQ(OssaExtensions::GetAnimation(*board, "Idle"), nullptr);
    // Both ends of the range are tried: 3 equals the number of animations and -1 lies below the
    // first, and each gives an empty name instead of an error.
    for (auto [index, name] : {std::pair{0, "open"}, {2, "close"}, {3, ""}, {-1, ""}})
        EXPECT_EQ(OssaExtensions::GetAnimationNameByIndex(*board, index), name) << index;
    EXPECT_EQ(OssaExtensions::GetSlot(*board, "brush"), board->FindSlot("brush"));
    EXPECT_EQ(OssaExtensions::GetSlot(*board, "lid"), nullptr);
    try {
        // An unknown slot name gives null, but a missing name raises. ADD_FAILURE is reached when
        // nothing was thrown; without it a quiet return would pass.
        OssaExtensions::GetSlot(*board, std::nullopt);
        ADD_FAILURE() << "no error for a missing slot name";
    } catch (const SlotDisplayError& e) {
        EXPECT_EQ(e.parameter(), "slotName");
        EXPECT_STREQ(e.what(), "slotName cannot be null.");
    }
}

TEST_F(OssaExtensionsTest, ChangesASlotByIndexOrByNameAndLeavesItOnErrors) {
    using Name = OssaExtensions::Name;
    // Index -1 hides the picture of a slot that has displays, but on frame, whose list is empty,
    // even -1 is an error. A name matches in full, as board#blue, or by the part after the #, as
    // green. A slot that doesn't exist is passed over in silence; a missing slot name is not.
    struct Case {
        const char* what;
        std::function<void()> change;
        int shown;          // the brush's display after the change
        const char* error;  // "" when none
    } cases[] = {
        {"index", [&] { OssaExtensions::ChangeSlotDisplay(*board, "brush", 2); }, 2, ""},
        {"-1 hides", [&] { OssaExtensions::ChangeSlotDisplay(*board, "brush", -1); }, -1, ""},
        {"index past the end", [&] { OssaExtensions::ChangeSlotDisplay(*board, "brush", 3); }, 0,
         "AttachmentIndex is out of range, attachmentIndex: 3, for slot: brush"},
        {"slot without pictures", [&] { OssaExtensions::ChangeSlotDisplay(*board, "frame", -1); }, 0,
         "Attachment not found, attachmentIndex: -1, for slot: frame"},
        {"full name", [&] { OssaExtensions::ChangeSlotDisplay(*board, "brush", Name("board#blue")); }, 1, ""},
        {"short name", [&] { OssaExtensions::ChangeSlotDisplay(*board, "brush", Name("green")); }, 2, ""},
        {"no name empties", [&] { OssaExtensions::ChangeSlotDisplay(*board, "brush", Name()); }, -1, ""},
        {"unknown name", [&] { OssaExtensions::ChangeSlotDisplay(*board, "brush", Name("purple")); }, 0,
         "Attachment not found: purple, for slot: brush"},
        {"no such slot", [&] { OssaExtensions::ChangeSlotDisplay(*board, "lid", 1); }, 0, ""},
        {"no such slot, by name", [&] { OssaExtensions::ChangeSlotDisplay(*board, "lid", Name()); }, 0, ""},
        {"no slot name", [&] { OssaExtensions::ChangeSlotDisplay(*board, std::nullopt, 1); }, 0,
         "slotName cannot be null."},
    };
    for (const auto& c : cases) {
        // Without this reset a row would inherit the display of the row before, such as 2 or -1,
        // and the 0 expected after a failed change would prove nothing.
        board->FindSlot("brush")->SetDisplayIndex(0);
        EXPECT_EQ(ErrorOf(c.change), c.error) << c.what;
        EXPECT_EQ(Brush(), c.shown) << c.what;
    }
}

TEST_F(OssaExtensionsTest, PlaysAndQueuesOnTrackZero) {
    OssaExtensions::PlayAnimation(*board, "idle", true);
    // Crossing queues the animation instead of replacing the current one, so idle is still current
    // straight after the call. 15 frames are 0.25 s, and by then close has taken over.
    // PlayAnimation below replaces at once, with no frame in between.
    OssaExtensions::CrossAnimation(*board, "close", false, 0.25f);
    EXPECT_EQ(board->current(0)->name(), "idle");
    EXPECT_TRUE(board->current(0)->loop);
    Frames(15);
    EXPECT_EQ(board->current(0)->name(), "close");
    OssaExtensions::PlayAnimation(*board, "open", false);
    EXPECT_EQ(board->current(0)->name(), "open");
    EXPECT_FALSE(board->current(0)->loop);
}

TEST_F(OssaExtensionsTest, AOneShotCallsBackOnceAndLeavesNothingBehind) {
    testutil::LogCatcher log;
    OssaExtensions::PlayAnimation(*board, "open", [&] { calls.push_back("open"); });
    EXPECT_EQ(OssaExtensions::completeEntryDic.size(), 1u);
    Frames(59);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
    ExpectNothingPending();
    EXPECT_EQ(log.lines, std::vector<std::string>{"info: remove: open"});
    // idle runs for 2 s and completes about four times. A listener left over from open would call
    // back again and raise the count above 1.
    OssaExtensions::PlayAnimation(*board, "idle", true);  // completes every 0.5 s
    Frames(120);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(OssaExtensionsTest, AChainedOneShotKeepsItsOwnCallback) {
    // close is started from inside open's callback, while the completion of open is still being
    // handled. Clearing up after open must not remove the entry that close has just added, which
    // the size of 1 checks. close then needs 30 frames, and 31 leave one to spare.
    OssaExtensions::PlayAnimation(*board, "open", [&] {
        calls.push_back("open");
        OssaExtensions::PlayAnimation(*board, "close", [&] { calls.push_back("close"); });
    });
    Frames(60);
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
    ASSERT_EQ(OssaExtensions::completeEntryDic.size(), 1u);
    Frames(31);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close"}));
    ExpectNothingPending();
}

TEST_F(OssaExtensionsTest, OverlappingOneShotsEachCallBackOnceAtTheNextCompletion) {
    OssaExtensions::PlayAnimation(*board, "open", [&] { calls.push_back("open"); });
    Frames(10);
    OssaExtensions::PlayAnimation(*board, "close", [&] { calls.push_back("close"); });  // "open" never completes
    // Two callbacks wait but there is one entry, so one-shots on the same skeleton share it. When
    // close ends, 30 frames after its start, both are called in the order they were added.
    EXPECT_EQ(OssaExtensions::completeEntryDic.size(), 1u);
    Frames(31);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close"}));
    ExpectNothingPending();
}

TEST_F(OssaExtensionsTest, AnUnknownOneShotIsLoggedAndLeavesNoListener) {
    testutil::LogCatcher log;
    OssaExtensions::PlayAnimation(*board, "dance", [&] { calls.push_back("dance"); });
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("error: "), std::string::npos);
    ExpectNothingPending();
}

TEST_F(OssaExtensionsTest, ASkeletonThatIsGoneLeavesNoEntry) {
    OssaExtensions::PlayAnimation(*board, "open", [&] { calls.push_back("open"); });
    // The skeleton goes with its node, so board dangles from here on and the test uses next alone.
    // The dead skeleton's entry must be gone once the second one-shot is added, and open's
    // callback is dropped without being called.
    eng::DestroyNow(board->node());
    auto* next = eng::Node::Create("next")->Add<eng::Skeleton>();
    next->SetRig(rigtest::LoadRig(kBoard));
    OssaExtensions::PlayAnimation(*next, "close", [&] { calls.push_back("close"); });
    ASSERT_EQ(OssaExtensions::completeEntryDic.size(), 1u);
    EXPECT_EQ(OssaExtensions::completeEntryDic[0].anim.get(), next);
    Frames(31);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
}
