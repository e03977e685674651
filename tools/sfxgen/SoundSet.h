// The sounds the generator writes, registering themselves by folder and name, and the WAV writer.
//
// Adding a sound: in a .cpp of this folder write
//   SFXGEN_SOUND(Sounds, Whistle) { Buffer b = Tone(Wave::Sine, 0.4, 2000.0); ...; return b; }
// which returns a mono or stereo Buffer; it is written as Resources/<Folder>/<Name>.wav under the
// output folder (16-bit PCM, 44100 Hz) and loads as the clip "Sounds/Whistle". Music is a Song
// rendered to a Buffer (see Song.h and Music.cpp); a piece the music streams play, declared with
// SFXGEN_MUSIC(Name), is written as Music/<Name>.ogg (Ogg Vorbis), which the game streams from
// the file. Keep every sound deterministic: noise takes a seed (the Vorbis encoder's serial
// number is fixed).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Buffer.h"

namespace sfxgen {

struct SoundDef {
    std::string folder;  // "Sounds", "Music"
    std::string name;
    std::function<Buffer()> make;
    bool vorbis = false;  // written as .ogg
};

// In registration order.
std::vector<SoundDef>& Sounds();
bool RegisterSound(SoundDef def);

// Writes 16-bit PCM; samples are clamped to -1..1. False with error on a write failure.
bool WriteWav(const std::string& path, const Buffer& buffer, std::string& error);
// Ogg Vorbis at a fixed quality; the same buffer gives the same bytes.
bool WriteOgg(const std::string& path, const Buffer& buffer, std::string& error);

}  // namespace sfxgen

#define SFXGEN_SOUND(folder, name)                                                            \
    static ::sfxgen::Buffer Make_##folder##_##name();                                         \
    [[maybe_unused]] static const bool s_Sound_##folder##_##name =                            \
        ::sfxgen::RegisterSound(::sfxgen::SoundDef{#folder, #name, &Make_##folder##_##name}); \
    static ::sfxgen::Buffer Make_##folder##_##name()

#define SFXGEN_MUSIC(name)                                                                     \
    static ::sfxgen::Buffer Make_Music_##name();                                               \
    [[maybe_unused]] static const bool s_Sound_Music_##name =                                  \
        ::sfxgen::RegisterSound(::sfxgen::SoundDef{"Music", #name, &Make_Music_##name, true}); \
    static ::sfxgen::Buffer Make_Music_##name()
