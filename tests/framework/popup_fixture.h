#pragma once
// A running game over a small data folder for the popup and dialog tests: a canvas tagged
// "Canvas", the popup sounds as silent clips, the templates a test names, and one log of what
// the bus and the sound service did, each line stamped with the second it happened.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "framework/bus/messenger.h"
#include "framework/register.h"

namespace popuptest {

namespace fs = std::filesystem;

class PopupFixture : public ::testing::Test {
protected:
    // templates: name -> YAML, written before the data folder is indexed.
    explicit PopupFixture(const std::map<std::string, std::string>& templates)
        : folder(fs::temp_directory_path() / fmt::format("popups-{}-{}", ::getpid(), Serial())) {
        fs::create_directories(folder / "UI");
        fs::create_directories(folder / "templates");
        std::ofstream index(folder / "sound.index");
        for (const char* sound : {"UI/pop_up_open", "UI/pop_up_close", "UI/button_common"}) {
            std::ofstream(folder / (std::string(sound) + ".wav")) << "RIFF";
            index << sound << ".wav\t0.3\n";
        }
        index.close();
        for (auto& [name, yaml] : templates) std::ofstream(folder / "templates" / (name + ".yaml")) << yaml;
        eng::audio::SetMixer(&mixer);
        framework::RegisterFrameworkTypes();
        runtime = std::make_unique<eng::Runtime>(eng::RuntimeOptions{folder, folder});
        framework::Messenger::Cleanup();
        canvas = eng::Node::Create("Canvas");
        canvas->SetTag("Canvas");
        canvas->Add<eng::ui::Canvas>();
        for (const char* name : {"DIRECTOR_ON_PAUSE_EVENT", "DIRECTOR_ON_RESUME_EVENT", "event_popup"}) {
            std::string event = name;
            framework::Messenger::AddListener(event, framework::Listener<>(this, event, [this, event] { Put(event); }));
        }
        oldObserver = eng::audio::SetStartObserver([this](const std::string& path, bool) { Put(path); });
    }
    ~PopupFixture() override {
        eng::audio::SetStartObserver(oldObserver);
        framework::Messenger::Cleanup();
        runtime.reset();
        eng::audio::SetMixer(nullptr);
        fs::remove_all(folder);
    }

    void Put(const std::string& what) { log.push_back(fmt::format("{:.2f} {}", Now(), what)); }
    double Now() const { return world().time().time; }
    eng::World& world() const { return runtime->world(); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world().Frame();
    }
    // Runs frames until the condition holds (at most ten seconds); the time it took.
    double Until(const std::function<bool()>& condition) {
        double start = Now();
        for (int i = 0; i < 600 && !condition(); ++i) world().Frame();
        return Now() - start;
    }

    fs::path folder;
    eng::NullMixer mixer;
    std::unique_ptr<eng::Runtime> runtime;
    eng::Node* canvas = nullptr;
    std::vector<std::string> log;
    eng::audio::StartObserver oldObserver;

private:
    static int Serial() {
        static int n = 0;
        return ++n;
    }
};

}  // namespace popuptest
