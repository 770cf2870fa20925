/*
 * Checks that settings and data files survive damaged input, bad names and writes that fail.
 * Preferences reads its file on construction, holds changes in memory and writes them out in Save,
 * so the tests prepare a file, build the object and then compare memory, disk and log. A
 * LogCatcher has to exist before the call whose messages it counts. Writes go through a
 * neighbouring file ending in .tmp, and the failure cases block that name with a folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/resources/files.h"
#include "engine/resources/prefs.h"
#include "resources_test_util.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Holds zero bytes, at which a conversion from a plain char pointer would stop. The case below
// therefore passes the length, sizeof minus one, to leave out just the closing zero.
const char kGarbage[] = "\x89PNG\r\n\x1a\n\0\0\xff=";

TEST(Prefs, DamagedFilesKeepWhatCanBeRead) {
    struct Case {
        const char* what;
        std::string text;
        std::map<std::string, int> expected;
        // Damage is reported in one message per file, not per line: the case with absurd numbers
        // has five bad lines and still logs once. A repeated key counts as damage too, and its
        // last value wins.
        bool logged;
    } cases[] = {
        {"empty", "", {}, true},
        {"good", "Music=1\r\nLevel 2=-3\n", {{"Music", 1}, {"Level 2", -3}}, false},
        {"cut in a value", "Music=1\nSound=", {{"Music", 1}}, true},
        {"cut in a key", "Music=1\nSou", {{"Music", 1}}, true},
        {"garbage", std::string(kGarbage, sizeof kGarbage - 1), {}, true},
        {"absurd numbers",
         "a=99999999999999999999\nb=-2147483648\nc=2147483648\nd=1e3\ne= 4\nf=0x10",
         {{"b", -2147483648}},
         true},
        {"duplicate keys", "a=1\nb=2\na=3\n", {{"a", 3}, {"b", 2}}, true},
        {"no key", "=5\nx=1", {{"x", 1}}, true},
        {"value with =", "a=1=2\nk==3\n", {}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempFolder folder;
        folder.Write("prefs.txt", c.text);
        // Must come before the Preferences object, which reads the file and logs in its
        // constructor.
        testutil::LogCatcher log;
        Preferences prefs(folder.path() / "prefs.txt");
        std::map<std::string, int> got(prefs.values().begin(), prefs.values().end());
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u);
        EXPECT_EQ(prefs.Get("missing", 7), 7);
    }
}

TEST(Prefs, SetSaveAndReadBack) {
    testutil::TempFolder folder;
    // Neither folder exists yet, so Save has to create them.
    fs::path file = folder.path() / "new/folder/prefs.txt";
    std::vector<std::string> written;
    // The observer holds a reference to written and is shared by all Preferences objects, so the
    // old one is kept and put back before the test ends.
    auto old = Preferences::SetWriteObserver(
        [&](const std::string& k, int v) { written.push_back(k + " " + std::to_string(v)); });
    {
        testutil::LogCatcher quiet;
        Preferences prefs(file);
        EXPECT_TRUE(quiet.lines.empty()) << "no file yet is no damage";
        EXPECT_FALSE(prefs.Has("Music"));
        prefs.Set("Music", 0);
        prefs.Set("Level", 12);
        // Set and deleted again before saving: the observer still reports the write, but the key
        // must not reach the file.
        prefs.Set("Gone", 1);
        prefs.Delete("Gone");
        testutil::LogCatcher log;
        // An equals sign or a line break in a key would be read back as something else, and a line
        // without a key is dropped. Refused keys do not reach the observer either.
        EXPECT_FALSE(prefs.Set("bad=key", 1));
        EXPECT_FALSE(prefs.Set("bad\nkey", 1));
        EXPECT_FALSE(prefs.Set("", 1));
        EXPECT_EQ(log.lines.size(), 3u);
        EXPECT_TRUE(prefs.Save());
    }
    Preferences::SetWriteObserver(std::move(old));
    EXPECT_EQ(written, (std::vector<std::string>{"Music 0", "Level 12", "Gone 1"}));
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lines are sorted by key, not by the order of the calls, so Level comes before Music.
    EXPECT_EQ(text, "Level=12\nMusic=0\n");
    Preferences again(file);
    EXPECT_TRUE(again.Has("Music"));
    // A stored 0 must win over the fallback of 1, so a zero value is not the same as a missing
    // one.
    EXPECT_EQ(again.Get("Music", 1), 0);
    EXPECT_EQ(again.Get("Level"), 12);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// A save that cannot finish leaves the old file whole and says so.
TEST(Prefs, FailedSaveKeepsTheOldFile) {
    struct Case {
        const char* what;
        bool readOnlyFolder;
    } cases[] = {{"temporary file cannot be made", false}, {"read-only folder", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempFolder folder;
        folder.Write("prefs.txt", "Music=1\n");
        Preferences prefs(folder.path() / "prefs.txt");
        prefs.Set("Music", 0);
        if (c.readOnlyFolder) {
            if (::geteuid() == 0) continue;  // permissions do not stop root
            // Without write permission on the folder, no temporary file can be created next to the
            // old one.
            fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        } else {
            fs::create_directory(folder.path() / "prefs.txt.tmp");  // in the way of the temporary file
        }
        testutil::LogCatcher log;
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(folder.Read("prefs.txt"), "Music=1\n");
        EXPECT_EQ(prefs.Get("Music"), 0) << "the setting stays in memory";
    }
}

// An unset, empty or relative first value falls back to the home folder. With neither value there
// is no place to save, and the result is an empty path.
TEST(Prefs, PersistentFolderFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/kid", "/data/moonpearl"},
        {nullptr, "/home/kid", "/home/kid/.local/share/moonpearl"},
        {"", "/home/kid", "/home/kid/.local/share/moonpearl"},
        {"relative/dir", "/home/kid", "/home/kid/.local/share/moonpearl"},
        {nullptr, nullptr, ""},
    };
    for (auto& c : cases) EXPECT_EQ(PersistentFolder(c.xdg, c.home).string(), c.expected) << (c.xdg ? c.xdg : "null");
}

TEST(Files, WritesWholeFilesInsideTheirFolder) {
    testutil::TempFolder folder;
    std::string photo = "jpeg bytes";
    // Only a view of the string's bytes, so photo must stay alive and unchanged while it is used.
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(photo.data()), photo.size());
    EXPECT_TRUE(WriteDataFile(folder.path() / "data", "photos/one.jpg", bytes));
    EXPECT_EQ(folder.Read("data/photos/one.jpg"), photo);
    EXPECT_TRUE(WriteFileInFolder(folder.path() / "Pictures/Moonpearl", "two.jpg", bytes));
    EXPECT_EQ(folder.Read("Pictures/Moonpearl/two.jpg"), photo);

    testutil::LogCatcher log;
    // The third path goes down one level and up two, so it leaves the folder although it does not
    // begin with dots.
    for (const char* bad : {"../escape.jpg", "/tmp/x.jpg", "a/../../b", ""})
        EXPECT_FALSE(WriteDataFile(folder.path() / "data", bad, bytes)) << bad;
    // This function takes a bare file name and refuses subfolders, while WriteDataFile accepts
    // them and creates them.
    EXPECT_FALSE(WriteFileInFolder(folder.path() / "Pictures", "sub/three.jpg", bytes));
    EXPECT_FALSE(WriteFileInFolder(folder.path() / "Pictures", "..", bytes));
    // The place where the first bad path would have landed, one level above data.
    EXPECT_FALSE(fs::exists(folder.path() / "escape.jpg"));

    fs::create_directory(folder.path() / "data/photos/one.jpg.tmp");
    EXPECT_FALSE(WriteDataFile(folder.path() / "data", "photos/one.jpg", bytes));
    EXPECT_EQ(folder.Read("data/photos/one.jpg"), photo);
}

}  // namespace
