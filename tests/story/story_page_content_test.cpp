// The story page's entries show the words their voices speak: the words stand in the scene,
// for the screen, and in the voice list, for the voice.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>

TEST(StoryPageContent, EachEntryShowsWhatItsVoiceSays) {
    const std::string root = std::string(CONTENT_DIR) + "/story/storypage/";
    YAML::Node scene = YAML::LoadFile(root + "scenes/StoryPage.yaml");
    YAML::Node voices = YAML::LoadFile(root + "voices/storypage.yaml");
    YAML::Node summary;
    for (const auto& node : scene["nodes"])
        if (node["name"].as<std::string>() == "Canvas")
            for (const auto& child : node["children"])
                if (child["name"].as<std::string>() == "Summary") summary = child["SummaryDisplayUI"];
    ASSERT_TRUE(summary) << "no summary panel on the page";
    const auto prefix = summary["soundPath"].as<std::string>();
    const auto entries = summary["displayStrings"];
    ASSERT_GE(entries.size(), 4u);
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string voice = prefix + std::to_string(i + 1);
        SCOPED_TRACE(voice);
        ASSERT_TRUE(voices[voice]) << "no voice for the entry";
        EXPECT_EQ(voices[voice]["words"].as<std::string>(), entries[i].as<std::string>());
        EXPECT_LT(entries[i].as<std::string>().size(), 100u);
    }
    EXPECT_FALSE(voices[prefix + std::to_string(entries.size() + 1)]) << "a voice without its entry";
}
