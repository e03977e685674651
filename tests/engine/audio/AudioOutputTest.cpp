// The output choice: headless is the null output; a windowed run opens a device (SDL's dummy driver
// here) whose thread pulls the mix, and falls back to the null output when no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

engine::ApplicationOptions Windowed() {
    engine::ApplicationOptions o;
    o.headless = false;
    o.fixedFrameTime = 1.0 / 60.0;
    return o;
}

TEST(AudioOutput, ADeviceThreadPullsTheMix) {
    auto clip = audiotest::Tone("Hum", 3.0f);
    engine::Application app(Windowed());
    auto* audio = engine::AudioModule::Get();
    ASSERT_TRUE(audio->GetOutput().IsDevice()) << "SDL's dummy audio driver should open";
    EXPECT_STREQ(audio->GetOutput().GetName(), "SDL_mixer");
    auto* s = engine::GameObject::Create("Hum")->AddComponent<engine::AudioSource>();
    s->SetClip(clip.get());
    s->SetLoop(true);
    s->Play();
    audio->GetMusicStream(0).Play(clip.get(), 0.5f);
    // The device moves the voices on by itself, whatever the frames do.
    for (int i = 0; i < 200 && s->GetTime() == 0.0f; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(s->GetTime(), 0.0f);
    EXPECT_GT(audio->GetMusicStream(0).GetTime(), 0.0f);
    s->Pause();
    const float at = s->GetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FLOAT_EQ(s->GetTime(), at);
    s->Stop();
}

TEST(AudioOutput, NoDeviceFallsBackToTheNullOutput) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::MemoryLogSink log;
    {
        engine::Application app(Windowed());
        EXPECT_STREQ(engine::AudioModule::Get()->GetOutput().GetName(), "null");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no audio device, sounds stay silent"));
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
