#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "platform/core/Catalog.hpp"
#include "platform/draw/Sprite.hpp"

namespace vl {

class ComponentRegistry;
struct AudioClip;
struct ObjectTemplate;
struct SceneDesc;
class Log;
struct AnimatorController;

// Loads the game's data by resource path and keeps it for the engine's life. Paths name
// files under data/resources ("Pieces/knightSheet" is Pieces/knightSheet.sheet.json) and
// scenes under data/scenes. A missing or faulty file gives nothing and one log line that
// says the file and the place of the fault.
class Resources {
public:
    Resources(std::filesystem::path dataDir, const ComponentRegistry& registry, Log& log);
    ~Resources();

    const ObjectTemplate* Template(std::string_view path, std::string* why = nullptr);
    // A template named by an object at level `depth` of another file: its levels count on from there.
    const ObjectTemplate* TemplateBelow(std::string_view path, int depth, std::string* why = nullptr);
    const SpriteSheet* Sheet(std::string_view path, std::string* why = nullptr);
    const AudioClip* Clip(std::string_view path, std::string* why = nullptr);
    const AnimatorController* Animation(std::string_view path, std::string* why = nullptr);
    const SceneDesc* SceneByName(std::string_view name, std::string* why = nullptr);
    // Whether a scene of that name is there to load, without reading it.
    bool HasScene(std::string_view name) const;
    // The sprite "Sheet/Path:index" or "Sheet/Path:spriteName".
    const Sprite* SpriteByPath(std::string_view path, std::string* why = nullptr);

    // The texts of a language other than English, data/lang/<code>.json ("de"). A missing or
    // damaged catalog gives nothing and a line in the log.
    const Catalog* LanguageCatalog(std::string_view code, std::string* why = nullptr);
    struct Language {
        std::string code, name;  // "de", "Deutsch"
    };
    // The languages the data has catalogs for (data/lang/languages.json), English not among them.
    const std::vector<Language>& Languages();

    // All loaded data together may take this many bytes; past it loading is refused.
    void SetLoadBudget(std::size_t bytes) { budget_ = bytes; }

    const std::filesystem::path& DataDir() const { return dataDir_; }
    const ComponentRegistry& Registry() const { return registry_; }
    // Resource paths may hold letters, digits, spaces, '_', '-', '.' and '/' between names; never "..".
    static bool IsSafePath(std::string_view path);

private:
    template <class T>
    struct Cache {
        std::map<std::string, std::unique_ptr<T>, std::less<>> loaded;
        std::map<std::string, std::string, std::less<>> failed;
    };
    std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& why) const;
    bool ReadJson(const std::filesystem::path& file, nlohmann::json& out, std::string& why) const;
    std::string Relative(const std::filesystem::path& file) const;
    std::filesystem::path ResourceFile(std::string_view path, std::string_view ending) const;
    template <class T, class Build>
    const T* LoadCached(Cache<T>& cache, std::string_view path, const std::filesystem::path& file,
                        std::string* why, Build&& build, bool rememberFailure = true);
    const ObjectTemplate* LoadTemplate(std::string_view path, int rootDepth, std::string* why);
    // Takes `bytes` of the loading budget, or says why it cannot.
    bool Charge(std::size_t bytes, const std::string& file, std::string& why);
    bool UseSharedPalette(nlohmann::json& sheet, const std::string& file, std::string& error) const;

    std::filesystem::path dataDir_;
    const ComponentRegistry& registry_;
    Log& log_;
    Cache<ObjectTemplate> templates_;
    Cache<SpriteSheet> sheets_;
    Cache<AudioClip> clips_;
    Cache<AnimatorController> animations_;
    Cache<SceneDesc> scenes_;
    Cache<Catalog> catalogs_;
    std::optional<std::vector<Language>> languages_;
    std::set<std::string, std::less<>> templatesInProgress_;
    std::uint64_t nextSheetVersion_ = 1;
    std::size_t budget_;
    std::size_t budgetUsed_ = 0;
};

}  // namespace vl
