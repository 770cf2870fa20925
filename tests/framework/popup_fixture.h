#pragma once
// A running game over a small data folder for the popup and dialog tests: a canvas tagged
// "Canvas", the popup sounds as silent clips, the templates and files a test names, pictures
// written as "W H", and one log of what the bus and the sound service did, each line stamped with
// the second it happened.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/resources/image_codec.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "framework/bus/messenger.h"
#include "framework/register.h"

namespace popuptest {

namespace fs = std::filesystem;

// A picture file is its width and height as text, "4 2", and decodes to that many white pixels.
class SizeCodec : public eng::ImageCodec {
public:
    bool Decode(std::span<const uint8_t> bytes, eng::Image& out, std::string& error) override {
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        if (!(in >> out.width >> out.height)) {
            error = "not a picture";
            return false;
        }
        out.rgba.assign(static_cast<size_t>(out.width * out.height * 4), 255);
        return true;
    }
    bool EncodeJpeg(const eng::Image&, int, std::vector<uint8_t>&, std::string&) override { return false; }
    bool EncodePng(const eng::Image&, std::vector<uint8_t>&, std::string&) override { return false; }
};

class PopupFixture : public ::testing::Test {
protected:
    // files: a template name and its YAML, or a path in the data folder and its bytes; written
    // before the folder is indexed.
    explicit PopupFixture(const std::map<std::string, std::string>& files)
        : folder(fs::temp_directory_path() / fmt::format("popups-{}-{}", ::getpid(), Serial())) {
        fs::create_directories(folder / "UI");
        fs::create_directories(folder / "templates");
        std::ofstream index(folder / "sound.index");
        for (const char* sound : {"UI/pop_up_open", "UI/pop_up_close", "UI/button_common"}) {
            std::ofstream(folder / (std::string(sound) + ".wav")) << "RIFF";
            index << sound << ".wav\t0.3\n";
        }
        index.close();
        for (auto& [path, text] : files) {
            fs::path file = folder / (path.find('/') == std::string::npos ? "templates/" + path + ".yaml" : path);
            fs::create_directories(file.parent_path());
            std::ofstream(file) << text;
        }
        eng::audio::SetMixer(&mixer);
        eng::ImageCodec::Set(&codec);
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
        eng::ImageCodec::Set(nullptr);
        eng::audio::SetMixer(nullptr);
        fs::remove_all(folder);
    }

    void Put(const std::string& what) { log.push_back(fmt::format("{:.2f} {}", Now(), what)); }
    // When the first line of that text was put; -1 when none was.
    double At(const std::string& what) const {
        for (auto& line : log)
            if (line.substr(line.find(' ') + 1) == what) return std::stod(line);
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& line : log) n += line.substr(line.find(' ') + 1) == what;
        return n;
    }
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
    SizeCodec codec;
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
