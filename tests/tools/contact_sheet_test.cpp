// The contact-sheet command over the build's own data: a rig's animations in rows of poses, and
// screenshots side by side.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

int RunCommand(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The software GL driver leaks a little at exit, which the leak checker would count.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.push_back(*e);
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    env.push_back(asan.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[12] != 'I') return {0, 0};
    auto word = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {word(16), word(20)};
}

}  // namespace

TEST(ContactSheet, RigRowsOfPoses) {
    auto out = std::filesystem::temp_directory_path() / ("mp_contact_" + std::to_string(getpid()) + ".png");
    // The test rig has two animations: two rows of three 64-pixel cells with their labels.
    ASSERT_EQ(RunCommand({CONTACT_SHEET, "rig", SOURCE_DIR "/tests/scenes/rigs/tessa.yaml", out.string(), "--frames",
                          "3", "--size", "64"}),
              0);
    EXPECT_EQ(PngSize(out), std::make_pair(3 * (64 + 4) + 4, 2 * (64 + 18 + 4) + 4));
    std::filesystem::remove(out);
    EXPECT_EQ(RunCommand({CONTACT_SHEET, "rig", "no-such-rig", out.string()}), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(ContactSheet, ShotsSideBySide) {
    auto dir = std::filesystem::temp_directory_path();
    auto shot = dir / ("mp_shot_" + std::to_string(getpid()) + ".png");
    auto out = dir / ("mp_shots_" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(RunCommand({CONTACT_SHEET, "rig", SOURCE_DIR "/tests/scenes/rigs/tessa.yaml", shot.string(), "--frames",
                          "1", "--size", "64"}),
              0);
    // Two shots a row, however large each is: a wide one is scaled down to fit its cell.
    ASSERT_EQ(RunCommand({CONTACT_SHEET, "shots", out.string(), shot.string(), shot.string(), "--size", "50"}), 0);
    EXPECT_EQ(PngSize(out), std::make_pair(2 * (50 + 4) + 4, 50 + 18 + 4 + 4));
    // What is not a picture is an error, and its cell stays empty.
    EXPECT_EQ(RunCommand({CONTACT_SHEET, "shots", out.string(), SOURCE_DIR "/CMakeLists.txt"}), 1);
    std::filesystem::remove(shot);
    std::filesystem::remove(out);
}
