#pragma once
// What the chapters' view tests share: a running game with the audio service and the blocker's
// template, the sounds the code asked for (all missing here, so each is a warning), time, and a
// story over a script of the test's own rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../framework/running_game.h"
#include "engine/resources/text_asset.h"
#include "framework/audio/audio_manager.h"
#include "framework/register.h"
#include "framework/views/block_layer.h"
#include "gameplay/register.h"
#include "log_capture.h"
#include "story/register.h"

namespace storytest {

using Sounds = std::vector<std::string>;

class ChapterFixture : public ::testing::Test {
protected:
    ChapterFixture() {
        framework::RegisterFrameworkTypes();
        gameplay::RegisterGameplayTypes();
        story::RegisterStoryTypes();
        game.WriteData("templates/BlockLayer2.yaml", "name: BlockLayer2\nBlockLayer: {}\n");
        game.Start();
        eng::Node::Create("[AudioManager]")->Add<framework::AudioManager>();
    }
    ~ChapterFixture() override { framework::BlockLayer::blocks.clear(); }

    // The sounds asked for since the last call, in the order they were asked for.
    Sounds Asked() {
        Sounds out;
        for (auto& w : log.warnings)
            if (auto at = w.find("Sound not found: "); at != std::string::npos) out.push_back(w.substr(at + 17));
        log.warnings.clear();
        return out;
    }
    Sounds AskedSorted() {
        Sounds out = Asked();
        std::sort(out.begin(), out.end());
        return out;
    }
    int Count(const std::string& path) {
        Sounds asked = Asked();
        return static_cast<int>(std::count(asked.begin(), asked.end(), path));
    }
    void Seconds(float s) { game.Frames(static_cast<int>(s * 60 + 0.5f)); }

    // A story of the given kind under parent over a script of these rows (after the header),
    // inactive while `cast` puts its characters below it, then active.
    template <class Story, class Cast>
    Story* MakeStory(eng::Node* parent, const std::string& name, const std::string& rows, Cast cast) {
        const std::string text =
            "direction,role,delay,filePath,text,animation,endAnimation,interaction,soundEffects\n" + rows;
        eng::Node* node = eng::Node::Create(name, parent);
        node->Activate(false);
        auto* story = node->Add<Story>();
        story->dialogueCsv =
            std::make_shared<eng::TextAsset>(name + ".csv", std::vector<uint8_t>(text.begin(), text.end()));
        cast(node);
        node->Activate(true);
        return story;
    }
    template <class Story>
    Story* MakeStory(eng::Node* parent, const std::string& name, const std::string& rows) {
        return MakeStory<Story>(parent, name, rows, [](eng::Node*) {});
    }

    frameworktest::RunningGame game;
    LogCapture log;
};

}  // namespace storytest
