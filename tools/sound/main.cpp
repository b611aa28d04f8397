// vorlans-sound: renders every clip of the game's data and measures it.
//
//   vorlans-sound [--wav DIR] [--data DIR]
//
// For each clip under data/resources: its length (before it repeats, for a clip that loops), its
// peak and RMS (dBFS), its integrated loudness (LUFS, as played on both speakers) and the time the
// synthesiser took. Then how far apart the music tracks are in loudness, and the worst case of the
// mix: the loudest music, the loudest ambience and the two loudest effects at their peaks all at
// once. With --wav, writes each clip as a 16-bit WAV file to listen to.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/audio/Loudness.hpp"
#include "platform/audio/Synth.hpp"

namespace fs = std::filesystem;

namespace {

// Turns a linear amplitude into decibels: 1.0 gives 0 and 0.5 about -6. Silence has no finite
// logarithm, so zero yields -999 as a printable floor.
double Db(double x) {
    return x > 0 ? 20 * std::log10(x) : -999;
}

// Writes a 44-byte header followed by mono 16-bit PCM. The header fields must keep this order and
// these widths, since a WAV reader finds them by position.
void WriteWav(const fs::path& file, const std::vector<float>& samples, int rate) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 1000 samples make 2000 data bytes, a
    // value of 2036 here and a file of 2044 bytes.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample, so a rate of 44100 gives 88200.
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping comes before the conversion so that a sample beyond full scale flattens instead of
    // wrapping round: 1.5 is written as 32767 and -1.5 as -32767.
    for (float s : samples)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

}  // namespace

int main(int argc, char** argv) {
    fs::path wavDir, dataDir;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--wav" && i + 1 < argc)
            wavDir = argv[++i];
        else if (std::string(argv[i]) == "--data" && i + 1 < argc)
            dataDir = argv[++i];
    if (!wavDir.empty()) fs::create_directories(wavDir);

    vl::EngineOptions options;
    options.registerComponents = vl::RegisterGameComponents;
    if (!dataDir.empty()) options.dataDir = dataDir;
    vl::Engine engine(std::move(options));
    const fs::path resources = engine.resources().DataDir() / "resources";
    std::vector<std::string> paths;
    const std::string ending = ".clip.json";
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        const std::string rel = fs::relative(entry.path(), resources).generic_string();
        if (rel.ends_with(ending)) paths.push_back(rel.substr(0, rel.size() - ending.size()));
    }
    std::sort(paths.begin(), paths.end());

    double music = 0, ambience = 0, first = 0, second = 0;
    double quietest = 999, loudest = -999;
    int faults = 0;
    std::printf("%-26s %7s %7s %8s %8s %7s %9s\n", "clip", "seconds", "", "peak dB", "rms dB", "LUFS",
                "render ms");
    for (const std::string& path : paths) {
        std::string why;
        const vl::AudioClip* loaded = engine.resources().Clip(path, &why);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", why.c_str());
            ++faults;
            continue;
        }
        vl::AudioClip clip = *loaded;
        const auto t0 = std::chrono::steady_clock::now();
        if (!vl::RenderClip(clip, &why)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
            ++faults;
            continue;
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const bool loops = clip.recipe && clip.recipe->value("loop", false);
        const vl::Loudness l =
            vl::MeasureLoudness(clip.samples.data(), clip.samples.size(), clip.sampleRate, loops);
        const double peak = std::pow(10.0, l.peak / 20);
        std::printf("%-26s %7.2f %7s %8.1f %8.1f %7.1f %9.1f\n", path.c_str(), clip.duration,
                    loops ? "repeats" : "", l.peak, l.rms, l.integrated, ms);
        if (path.starts_with("Music/")) {
            music = std::max(music, peak);
            quietest = std::min(quietest, l.integrated);
            loudest = std::max(loudest, l.integrated);
        } else if (path.starts_with("Ambient/"))
            ambience = std::max(ambience, peak);
        else if (peak > first)
            second = first, first = peak;
        else
            second = std::max(second, peak);
        if (!wavDir.empty()) {
            std::string name = path;
            std::replace(name.begin(), name.end(), '/', '-');
            WriteWav(wavDir / (name + ".wav"), clip.samples, clip.sampleRate);
        }
    }
    if (loudest > quietest)
        std::printf("\nmusic from %.1f to %.1f LUFS: %.1f dB apart (aim: within 2)\n", quietest, loudest,
                    loudest - quietest);
    const double worst = music + ambience + first + second;
    std::printf("\nloudest music %.1f dB, ambience %.1f dB, effects %.1f and %.1f dB\n", Db(music),
                Db(ambience), Db(first), Db(second));
    std::printf("all at their peaks at once: %.3f of full scale (%.1f dBFS; aim: below -1)\n", worst,
                Db(worst));
    return faults ? 1 : 0;
}
