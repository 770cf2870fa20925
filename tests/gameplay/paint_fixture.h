#pragma once
// A running game over a small data folder of the test's own (templates written by the test),
// a 768 x 1024 view with the main camera at the origin: one world unit is 100 screen pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "gameplay/register.h"

namespace gameplaytest {

class PaintGame : public ::testing::Test {
protected:
    PaintGame() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() / ("mp_paint_" + std::string(info->test_suite_name()) + "_" +
                                                          info->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        gameplay::RegisterGameplayTypes();
    }
    ~PaintGame() override {
        runtime_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Before Start: a file of the data folder.
    void WriteData(const std::string& rel, const std::string& text) const {
        auto file = root_ / "data" / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    eng::World& Start() {
        runtime_ = std::make_unique<eng::Runtime>(eng::RuntimeOptions{root_ / "data", root_ / "save"});
        eng::Node* cam = eng::Node::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->Add<eng::Camera>();
        eng::Input::Of(runtime_->world()).screen().size = {768, 1024};
        return runtime_->world();
    }
    // A touchable UI element under a root canvas whose units are design pixels (100 to the
    // world unit, the centre at the world origin), at a world point.
    eng::Node* Element(const std::string& name, eng::vec2 world) {
        if (!canvas_) {
            canvas_ = eng::Node::Create("Canvas");
            canvas_->SetTag("Canvas");
            canvas_->Add<eng::ui::Canvas>();
        }
        eng::Node* n = eng::Node::Create(name, canvas_);
        n->SetSizeOffset({100, 100});
        n->SetAnchorOffset(world * 100.0f);
        n->Add<eng::ui::Graphic>()->color = eng::Color{1, 1, 1, 0};
        return n;
    }
    // A finger at world points: down, moved in steps of a frame each, then lifted.
    void Drag(std::initializer_list<eng::vec2> points, int steps = 8) {
        eng::Input& input = eng::Input::Of(runtime_->world());
        auto at = [](eng::vec2 p) { return eng::vec2(Screen(p)); };
        eng::vec2 last = *points.begin();
        input.PointerDown(0, at(last));
        Frames();
        for (eng::vec2 p : points) {
            for (int i = 1; i <= steps; ++i) {
                input.PointerMove(0, at(last + (p - last) * (static_cast<float>(i) / steps)));
                Frames();
            }
            last = p;
        }
        input.PointerUp(0, at(last));
        Frames();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) runtime_->Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Screen pixels (top left) of a world point.
    static eng::vec3 Screen(eng::vec2 world) { return {384 + world.x * 100, 512 - world.y * 100, 0}; }

private:
    std::filesystem::path root_;
    std::unique_ptr<eng::Runtime> runtime_;
    eng::Node* canvas_ = nullptr;
};

}  // namespace gameplaytest
