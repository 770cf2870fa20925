// Opening an address: the opener program gets it as its one argument, character for character,
// with no shell between; an empty address or one that reads as an option starts nothing.
#include "host/opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class Opener : public ::testing::Test {
protected:
    Opener() : dir(fs::temp_directory_path() / ("mp_opener_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        // Writes how many arguments it got, then each on a line of its own.
        std::ofstream(dir / "opener")
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n";
        ::chmod((dir / "opener").c_str(), 0755);
    }
    ~Opener() override { fs::remove_all(dir); }
    std::string Output() {
        for (int i = 0; i < 200 && !fs::exists(dir / "opener.out"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "opener.out");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string program() const { return (dir / "opener").string(); }
    fs::path dir;
};

TEST_F(Opener, TheAddressArrivesWholeAndUnread) {
    const std::string address = "https://example.org/a b?x=1&y=$(touch pwned);`id`|cat 'q' \"z\"";
    ASSERT_TRUE(host::OpenWithDesktop(address, program()));
    EXPECT_EQ(Output(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(Opener, NothingStartsForAnEmptyAddressOrAnOption) {
    EXPECT_FALSE(host::OpenWithDesktop("", program()));
    EXPECT_FALSE(host::OpenWithDesktop("--help", program()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(dir / "opener.out"));
    EXPECT_FALSE(host::OpenWithDesktop("https://example.org", (dir / "no-such-program").string()));
}

}  // namespace
