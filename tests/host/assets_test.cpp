/*
 * Checks the SDL image codec and the SDL mixer on real data: pictures are encoded, decoded and
 * compared byte by byte, and sounds are written as WAV files to the temp folder and loaded from
 * there. The mixer tests set SDL_AUDIODRIVER before they open a mixer, since SDL reads it when
 * audio starts. The last test joins the mixer to a ResourceStore and a World, so a clip is found,
 * loaded and played until its world time runs out.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/source.h"
#include "engine/base/log.h"
#include "engine/resources/loaders.h"
#include "engine/resources/store.h"
#include "engine/scene/world.h"
#include "host/image_sdl.h"
#include "host/mixer_sdl.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process id keeps test runs side by side apart; within one process the same name gives the
// same path. Nothing is created here.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("mp_host_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(SdlImageCodec, DecodesPngToStraightRgba) {
    // A 3 x 2 picture with distinct colours and alphas, saved as PNG by SDL_image itself.
    const uint8_t pixels[] = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                              10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // Copied row by row, because SDL may pad a row: pitch can be larger than the 12 bytes of three
    // pixels.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pixels + y * 12, 12);
    std::string file = TempPath("three.png");
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    auto bytes = ReadFile(file);
    std::remove(file.c_str());

    host::SdlImageCodec codec;
    eng::Image image;
    std::string error;
    ASSERT_TRUE(codec.Decode(bytes, image, error)) << error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // The third pixel has alpha 0 and still must come back with blue 255; premultiplied colours
    // would have lost it.
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(std::begin(pixels), std::end(pixels)));

    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(codec.Decode(junk, image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(codec.Decode({}, image, error));
}

TEST(SdlImageCodec, JpegRoundTripKeepsThePicture) {
    eng::Image image{32, 16, {}};
    // The steps keep the gradient within a byte: 31 * 8 = 248 and 15 * 16 = 240.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) image.rgba.insert(image.rgba.end(), {uint8_t(x * 8), uint8_t(y * 16), 128, 255});
    host::SdlImageCodec codec;
    std::vector<uint8_t> jpeg;
    std::string error;
    ASSERT_TRUE(codec.EncodeJpeg(image, 90, jpeg, error)) << error;
    ASSERT_GT(jpeg.size(), 2u);
    // FF D8 is the marker every JPEG stream starts with.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    eng::Image back;
    ASSERT_TRUE(codec.Decode(jpeg, back, error)) << error;
    ASSERT_EQ(back.width, 32);
    ASSERT_EQ(back.height, 16);
    int worst = 0;
    // Indexing both pictures by one count relies on the size checks above, which end the test on a
    // mismatch.
    for (size_t i = 0; i < back.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(back.rgba[i]) - int(image.rgba[i])));
    EXPECT_LE(worst, 24) << "a smooth picture survives quality 90";

    std::vector<uint8_t> small;
    ASSERT_TRUE(codec.EncodeJpeg(image, 5, small, error));
    EXPECT_LT(small.size(), jpeg.size());
    // A 4 x 4 picture needs 64 bytes and this one has none.
    EXPECT_FALSE(codec.EncodeJpeg(eng::Image{4, 4, {}}, 90, small, error)) << "pixels missing";
}

TEST(SdlImageCodec, PngRoundTripIsExact) {
    // Alpha runs from 0 to 224, so the fully transparent first pixel must keep its colour too.
    eng::Image image{5, 3, {}};
    for (int i = 0; i < 15; ++i)
        image.rgba.insert(image.rgba.end(), {uint8_t(i * 17), uint8_t(255 - i), 7, uint8_t(i * 16)});
    host::SdlImageCodec codec;
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(codec.EncodePng(image, png, error)) << error;
    eng::Image back;
    ASSERT_TRUE(codec.Decode(png, back, error)) << error;
    EXPECT_EQ(back.rgba, image.rgba);
}

// Half a second of silence as 16-bit mono WAV.
std::string WriteWav(std::string file = TempPath("quiet.wav")) {
    // 11025 samples of two bytes make 22050 bytes of data.
    const uint32_t rate = 22050, samples = rate / 2, dataSize = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36, then the samples.
    u32(36 + dataSize);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: the rate times the two bytes of one mono sample, the same 2 that follows
    // as the block size.
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataSize);
    out << std::string(dataSize, '\0');
    return file;
}

TEST(SdlMixer, WithoutADeviceLogsOnceAndPlaysNothing) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    auto old = eng::SetLogSink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    host::SdlMixer mixer;
    EXPECT_FALSE(mixer.Open());
    EXPECT_FALSE(mixer.Open());
    // Put back before the checks, because the sink writes to a local vector.
    eng::SetLogSink(std::move(old));
    EXPECT_EQ(lines.size(), 1u);
    std::string wav = WriteWav();
    // The file does exist here, so the null comes from the mixer that failed to open.
    auto data = mixer.Load(wav);
    std::remove(wav.c_str());
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(mixer.Play(data, 1, false, false), 0u);
}

TEST(SdlMixer, PlaysPausesAndStopsOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::SdlMixer mixer;
    ASSERT_TRUE(mixer.Open()) << SDL_GetError();
    std::string wav = WriteWav();
    auto data = mixer.Load(wav);
    // Removed before the first Play, so neither the chunk nor the stream pass can find the file by
    // its path.
    std::remove(wav.c_str());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(mixer.Load("/no/such/file.wav"), nullptr);

    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "chunk");
        eng::VoiceId voice = mixer.Play(data, 0.5f, true, stream);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        mixer.Pause(voice);
        // A paused voice counts as not playing but keeps its handle, which Resume takes below.
        EXPECT_FALSE(mixer.IsPlaying(voice));
        mixer.Resume(voice);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        mixer.Stop(voice);
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
    // A handle from another mixer is refused rather than misread.
    eng::NullMixer other;
    EXPECT_EQ(mixer.Play(other.Load("x"), 1, false, false), 0u);
}

// The whole chain: a clip from the data folder, its length from the index, played on the device.
TEST(SdlMixer, PlaysAClipOfTheStore) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::SdlMixer mixer;
    ASSERT_TRUE(mixer.Open());
    eng::audio::SetMixer(&mixer);
    std::filesystem::path data = TempPath("data");
    std::filesystem::create_directories(data / "Sounds");
    WriteWav((data / "Sounds/Quiet.wav").string());
    std::ofstream(data / "sound.index") << "Sounds/Quiet.wav\t0.5\n";
    {
        // Declared in this order within a scope of their own, the world goes first, then the clip
        // and the store, all before the folder is removed and while the mixer still lives.
        eng::ResourceStore store(data);
        eng::AddStandardLoaders(store);
        // The clip is asked for in lower case and without the extension, and still finds
        // Sounds/Quiet.wav.
        auto clip = store.Load<eng::SoundClip>("sounds/quiet");
        ASSERT_NE(clip, nullptr);
        ASSERT_NE(clip->data(), nullptr);
        EXPECT_EQ(clip->length(), 0.5);
        eng::World world;
        auto* source = eng::Node::Create("Speaker")->Add<eng::SoundPlayer>();
        source->SetClip(clip);
        source->Play();
        int frames = 0;
        // The cap of 100 ends the loop if the sound never stops. Half a second at 60 frames a
        // second is 30, counted in world frames and not by the clock.
        for (; source->isPlaying() && frames < 100; ++frames) world.Frame();
        EXPECT_EQ(frames, 30);
    }
    std::filesystem::remove_all(data);
}

}  // namespace
