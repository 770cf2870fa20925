#pragma once
// A world for the tools: a 768 x 1024 view with the main camera at the origin, a root canvas
// "Canvas" (so canvas units are design pixels, the centre at the world origin and 100 units to
// the world unit), touches given in canvas units, and a probe that writes down every message
// by name it hears and what came with it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/audio/mixer.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/resources/loaders.h"
#include "engine/resources/store.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_router.h"
#include "gameplay/drag/drag_common.h"
#include "gameplay/input/input_util.h"
#include "gameplay/register.h"

namespace gameplaytest {

using eng::vec2;
using eng::vec3;
using Log = std::vector<std::string>;

// Hears the messages the tools send by name and writes "Name" or "Name:what came".
class Probe : public eng::Component {
public:
    static void Describe(eng::Type<Probe>& type);
    Log* log = nullptr;
    void Put(const std::string& s) {
        if (log) log->push_back(s);
    }
    void Hover(eng::Node* n) { Put("OnHover:" + n->name()); }
    void HoverAll(const gameplay::Colliders& c) { Put("OnHover:" + Names(c)); }
    void HoverOut() { Put("OnHoverOut"); }
    void Drop(eng::Node* n) { Put("OnDrop:" + n->name()); }
    void DropAll(const gameplay::Colliders& c) { Put("OnDrop:" + Names(c)); }
    static std::string Names(const gameplay::Colliders& c) {
        std::string s = "[";
        for (auto* each : c) s += (s.size() > 1 ? "," : "") + each->node()->name();
        return s + "]";
    }
};

inline void Probe::Describe(eng::Type<Probe>& type) {
    type.Handler("OnHover", &Probe::Hover)
        .Handler("OnHover", &Probe::HoverAll)
        .Handler("OnHoverOut", &Probe::HoverOut)
        .Handler("OnDrop", &Probe::Drop)
        .Handler("OnDrop", &Probe::DropAll);
}

class ToolsTest : public ::testing::Test {
protected:
    ToolsTest() {
        eng::RegisterEngineTypes();
        gameplay::RegisterGameplayTypes();
        if (!eng::TypeRegistry::Instance().Find("TestProbe")) eng::TypeRegistry::Instance().Add<Probe>("TestProbe");
        eng::tween::Install(world);
        input.screen().size = {768, 1024};
        eng::Node* cam = eng::Node::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->Add<eng::Camera>();
        canvas = eng::Node::Create("Canvas");
        canvas->SetTag("Canvas");
        canvas->Add<eng::ui::Canvas>();
        gameplay::InputUtil::isOnUI = false;
        previousSink = eng::SetLogSink([this](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Error) errors.emplace_back(text);
        });
    }
    ~ToolsTest() override {
        eng::SetLogSink(previousSink);
        gameplay::InputUtil::isOnUI = false;
        if (store) {
            eng::audio::SetStartObserver(std::move(previousObserver));
            eng::audio::SetMixer(nullptr);
            std::filesystem::remove_all(soundFolder);
        }
    }

    // Silent clips of a second under those paths; each sound that starts is written down as
    // "sound:path".
    void UseSounds(const std::vector<std::string>& paths) {
        soundFolder = std::filesystem::temp_directory_path() /
                      ("mp_tools_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                       "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(soundFolder);
        std::ofstream index(soundFolder / "sound.index");
        for (auto& path : paths) {
            auto file = soundFolder / (path + ".wav");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "RIFF";
            index << path << ".wav\t1\n";
        }
        index.close();
        eng::audio::SetMixer(&mixer);
        store = std::make_unique<eng::ResourceStore>(soundFolder);
        eng::AddStandardLoaders(*store);
        store->MakeCurrent();
        previousObserver =
            eng::audio::SetStartObserver([this](const std::string& path, bool) { log.push_back("sound:" + path); });
    }

    // A touchable UI element in canvas units from the centre.
    eng::Node* Element(const std::string& name, vec2 at, eng::Node* parent = nullptr, vec2 size = {100, 100}) {
        eng::Node* n = eng::Node::Create(name, parent ? parent : canvas);
        n->SetSizeOffset(size);
        n->SetAnchorOffset(at);
        n->Add<eng::ui::Graphic>()->color = eng::Color{1, 1, 1, 0};
        return n;
    }
    // A world collider in canvas units (so it lies under the element drawn there).
    eng::Node* Target(const std::string& name, vec2 at, vec2 size = {100, 100}) {
        eng::Node* n = eng::Node::Create(name);
        n->SetPosition(vec3(at * 0.01f, 0));
        n->Add<eng::BoxCollider>()->size = size * 0.01f;
        return n;
    }
    Probe* ProbeOn(eng::Node* n) {
        auto* p = n->Add<Probe>();
        p->log = &log;
        return p;
    }

    static vec2 TopLeft(vec2 p) { return {384 + p.x, 512 - p.y}; }
    void Down(vec2 p) { input.PointerDown(0, TopLeft(p)); }
    void MoveTo(vec2 p) { input.PointerMove(0, TopLeft(p)); }
    void Up(vec2 p) { input.PointerUp(0, TopLeft(p)); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // A finger from one point to another in steps, a frame each, then lifted.
    void Drag(vec2 from, vec2 to, int steps = 10) {
        Down(from);
        Frames();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
            Frames();
        }
        Up(to);
        Frames();
    }
    // Where a node stands, in canvas units from the centre.
    static vec2 At(const eng::Node* n) { return vec2(n->position()) * 100.0f; }

    eng::World world;
    eng::Input& input = eng::Input::Of(world);
    eng::Node* canvas = nullptr;
    Log log;
    std::vector<std::string> errors;
    eng::LogSink previousSink;
    std::filesystem::path soundFolder;
    eng::NullMixer mixer;
    std::unique_ptr<eng::ResourceStore> store;
    eng::audio::StartObserver previousObserver;
};

}  // namespace gameplaytest
