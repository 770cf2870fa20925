#pragma once
// A real GLES context for pixel tests, one per test suite (making one takes a while in
// software), in a W x H window, and a camera that draws into a render texture to read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/immediate.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "host/gl_context.h"
#include "host/gles_gpu.h"

namespace gltest {

// A hidden W x H window's GLES context and the back end on it, made once for a test suite.
struct SuiteGl {
    std::unique_ptr<host::GlContext> context;
    std::unique_ptr<host::GlesGpu> gpu;
    std::string error;
    void Make(int width, int height) {
        host::GlContextOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.vsync = false;
        context = host::GlContext::Create(options, error);
        if (context) gpu = std::make_unique<host::GlesGpu>();
    }
    void Drop() {
        gpu.reset();
        context.reset();
    }
};

template <int W, int H>
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gl_.Make(W, H); }
    static void TearDownTestSuite() { gl_.Drop(); }
    void SetUp() override {
        ASSERT_TRUE(gl_.gpu) << gl_.error;
        renderer = std::make_unique<eng::Renderer>(*gl_.gpu);
        renderer->MakeCurrent();
        eng::Screen::SetSize(W, H);
        camera = eng::Node::Create("Camera")->Add<eng::Camera>();
        camera->backgroundColor = eng::Color(0, 0, 1, 1);
        target = eng::RenderTexture::Create(W, H);
        camera->target = target;
    }
    void TearDown() override {
        eng::Screen::SetSize(768, 1024);
        renderer.reset();
    }
    // The camera's picture, top row first, straight alpha.
    std::shared_ptr<eng::Texture> Shot() {
        renderer->Render(world);
        auto out = eng::Texture::FromPixels(target->width(), target->height(), {});
        eng::Immediate& im = renderer->immediate();
        im.SetRenderTarget(target.get());
        EXPECT_TRUE(im.ReadPixels({0, 0, target->width(), target->height()}, *out));
        im.SetRenderTarget(nullptr);
        return out;
    }

    eng::World world;
    std::unique_ptr<eng::Renderer> renderer;
    eng::Camera* camera = nullptr;
    std::shared_ptr<eng::RenderTexture> target;

private:
    static inline SuiteGl gl_;
};

}  // namespace gltest
