// Feeds arbitrary data files to the loader, as a scene and the files it may name. The input is
// up to seven files separated by lines of "===": the scene "Fuzz", the templates
// "Fuzz/T0".."Fuzz/T2", the sprite sheet "Fuzz/S0", the clip "Fuzz/C0" and the animation
// "Fuzz/A0". The game's own resources sit beside them, so the files may name those too.
// Beyond not crashing, a refused file must say why, and loading twice must agree. A scene that
// loads is then played for a few frames, so its components start on whatever values it gave.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/Resources.hpp"

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"scenes/Fuzz.scene.json",        "resources/Fuzz/T0.prefab.json",
                              "resources/Fuzz/T1.prefab.json", "resources/Fuzz/T2.prefab.json",
                              "resources/Fuzz/S0.sheet.json",  "resources/Fuzz/C0.clip.json",
                              "resources/Fuzz/A0.anim.json"};

struct Fixture {
    fs::path root;
    vl::ComponentRegistry registry;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "vorlans-fuzz-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::copy(VORLANS_SOURCE_DATA "/resources", root / "resources", fs::copy_options::recursive);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "resources" / "Fuzz");
        vl::RegisterEngineComponents(registry);
        vl::RegisterGameComponents(registry);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

std::vector<std::string_view> Split(std::string_view input) {
    std::vector<std::string_view> parts;
    constexpr std::string_view kMark = "\n===\n";
    while (parts.size() + 1 < std::size(kFiles)) {
        const std::size_t at = input.find(kMark);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kMark.size());
    }
    parts.push_back(input);
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const auto parts = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
        const fs::path file = fixture.root / kFiles[i];
        if (i < parts.size())
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
        else
            fs::remove(file);
    }
    bool loaded[2] = {false, false};
    for (bool& ok : loaded) {
        vl::Log log;
        vl::Resources resources(fixture.root, fixture.registry, log);
        std::string why;
        ok = resources.SceneByName("Fuzz", &why) != nullptr;
        if (!ok && why.empty()) std::abort();
        // The files the scene did not name are read on their own too.
        for (const char* path : {"Fuzz/T0", "Fuzz/T1", "Fuzz/T2"})
            if (!resources.Template(path, &why) && why.empty()) std::abort();
        if (!resources.Sheet("Fuzz/S0", &why) && why.empty()) std::abort();
        if (!resources.Clip("Fuzz/C0", &why) && why.empty()) std::abort();
        if (!resources.Animation("Fuzz/A0", &why) && why.empty()) std::abort();
    }
    if (loaded[0] != loaded[1]) std::abort();
    if (loaded[0]) {
        vl::EngineOptions options;
        options.dataDir = fixture.root;
        options.registerComponents = vl::RegisterGameComponents;
        vl::Engine engine(std::move(options));
        if (!engine.LoadSceneNow("Fuzz")) std::abort();
        for (int frame = 0; frame < 3; ++frame)
            engine.Step(1.0f / 60);
    }
    return 0;
}
