/*
 * Turns data files into finished objects on first request and hands out plain pointers to them,
 * which last as long as the Resources object because no cache entry is ever removed. A request
 * goes through LoadCached, which checks the cache and the path, reads and parses the file, and
 * lets a callback for that kind of resource build the object. Building can ask for further
 * resources, so loads may nest; templates being read are marked to stop one from including itself.
 * The callbacks for templates, sheets, clips, catalogs and scenes also charge one shared budget,
 * which only fills up.
 */
#include "platform/data/Resources.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/Synth.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/WholeFile.hpp"
#include "platform/data/AnimationData.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/data/SceneData.hpp"
#include "platform/data/SpriteSheetData.hpp"
#include "platform/draw/Animator.hpp"

namespace vl {

namespace fs = std::filesystem;

namespace {
// The limit is 16,777,216 bytes for one file; a file of exactly that size still passes.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;
// All loaded data together: the whole game, its sounds made, takes about 50 MB.
constexpr std::size_t kLoadBudgetBytes = std::size_t{256} << 20;
// What one object read from data costs, with its components, as far as the budget counts.
constexpr std::size_t kBytesPerObject = 1024;
}  // namespace

// Nothing is read here. The registry and the log are kept as references, so both must outlive this
// object.
Resources::Resources(fs::path dataDir, const ComponentRegistry& registry, Log& log)
    : dataDir_(std::move(dataDir)), registry_(registry), log_(log), budget_(kLoadBudgetBytes) {}

// Defined here because the header only declares some of the cached types, and destroying their
// unique_ptrs needs the full definitions.
Resources::~Resources() = default;

// Checks the path part by part, by spelling alone; the disk is not asked.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.size() > 256 || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        // An empty part comes from a doubled slash, as in "a//b". Only a part that is exactly "."
        // or ".." is refused, so "a..b" passes.
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // Plain ASCII only, the apostrophe included. Backslash and colon are left out, so a
            // path cannot carry a Windows separator or drive, and SpriteByPath can use the colon
            // as its divider.
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == ' ' || c == '.' || c == '\'';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

std::string Resources::Relative(const fs::path& file) const {
    // Lexical: it only names the file in messages, so it need not ask the file system.
    fs::path rel = file.lexically_relative(dataDir_.parent_path());
    return rel.empty() ? file.string() : rel.generic_string();
}

namespace {

// Why the path cannot be read as a data file, or nothing when it is a regular file.
std::optional<std::string> NotAFile(const fs::path& file) {
    std::error_code ec;
    // The link itself is looked at first and its target after, so that a broken link can be told
    // from a missing file. A link to a regular file is accepted.
    const fs::file_status link = fs::symlink_status(file, ec);
    if (!fs::exists(link)) return "no such file";
    const fs::file_status target = fs::status(file, ec);
    const std::string what = fs::is_symlink(link) ? "a symbolic link to " : "";
    if (fs::is_symlink(link) && !fs::exists(target)) return "a symbolic link to nothing";
    if (fs::is_regular_file(target)) return std::nullopt;
    if (fs::is_directory(target)) return what + "a directory, not a file";
    return what + "something other than a file";
}

}  // namespace

std::optional<std::string> Resources::ReadFile(const fs::path& file, std::string& why) const {
    std::error_code ec;
    if (auto notAFile = NotAFile(file)) {
        why = Relative(file) + ": " + *notAFile;
        return std::nullopt;
    }
    // Checked before reading, so an oversized file never reaches memory. If the size cannot be
    // found, file_size returns the largest value of its type, and the file is refused here too.
    if (fs::file_size(file, ec) > kMaxDataFileBytes) {
        why = Relative(file) + ": file too large";
        return std::nullopt;
    }
    auto text = ReadWholeFile(file);
    if (!text) why = Relative(file) + ": cannot be read";
    return text;
}

// On failure `why` is filled and `out` is left as it was; on success `out` is replaced and `why`
// is not touched.
bool Resources::ReadJson(const fs::path& file, nlohmann::json& out, std::string& why) const {
    auto text = ReadFile(file, why);
    if (!text) return false;
    auto data = ParseJsonText(*text, Relative(file));
    if (!data) {
        why = data.error();
        return false;
    }
    out = std::move(*data);
    return true;
}

namespace {

// Marks a template as being read for as long as it is, however the reading ends.
class InProgress {
public:
    // The path must not be in the set yet: insert would then return the outer reading's entry, and
    // this object would erase it too early. LoadTemplate checks for that first.
    InProgress(std::set<std::string, std::less<>>& set, std::string_view path)
        : set_(set), it_(set.insert(std::string(path)).first) {}
    ~InProgress() { set_.erase(it_); }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

private:
    std::set<std::string, std::less<>>& set_;
    // Stays valid while nested templates add and remove their own entries, since a set's iterators
    // survive changes to other elements.
    std::set<std::string, std::less<>>::iterator it_;
};

// What a clip's samples take once a backend has made them: its length at its rate, a float a sample.
std::size_t RenderedBytes(const AudioClip& clip) {
    // Half a second at 44100 samples a second gives 22050 samples, or 88200 bytes with a four-byte
    // float.
    const auto samples = std::llround(static_cast<double>(clip.duration) * clip.sampleRate);
    // A negative count becomes 0 first; converted directly to size_t it would turn into a huge
    // size.
    return static_cast<std::size_t>(std::max<long long>(samples, 0)) * sizeof(float);
}

}  // namespace

// The shared shape of every cached load: look up, refuse unsafe paths, read, parse, keep.
// `build` makes the resource from the file's data and the file's name for messages. A failure
// is remembered unless it depends on where the load was asked for.
template <class T, class Build>
const T* Resources::LoadCached(Cache<T>& cache, std::string_view path, const fs::path& file, std::string* why,
                               Build&& build, bool rememberFailure) {
    // The object sits behind a unique_ptr, so the pointer given out does not change as the map
    // grows.
    if (auto it = cache.loaded.find(path); it != cache.loaded.end()) return it->second.get();
    // A remembered failure repeats its message to the caller without reading the file or writing
    // to the log again.
    if (auto it = cache.failed.find(path); it != cache.failed.end()) {
        if (why) *why = it->second;
        return nullptr;
    }
    std::string error;
    std::unique_ptr<T> made;
    // Callers have already put the unchecked path into `file`, but nothing is opened until this
    // test has passed.
    if (!IsSafePath(path)) {
        error = "\"" + std::string(path) + "\" is not a resource path";
    } else {
        nlohmann::json data;
        // Either step may fail, and each leaves its message in `error`; `made` then stays null and
        // the failure is handled in one place below.
        if (ReadJson(file, data, error)) made = build(data, Relative(file), error);
    }
    if (!made) {
        log_.Write("Data error: " + error);
        // When the failure is not remembered, the next request reads the file again and logs again
        // if it still fails.
        if (rememberFailure) cache.failed.emplace(std::string(path), error);
        if (why) *why = error;
        return nullptr;
    }
    return cache.loaded.emplace(std::string(path), std::move(made)).first->second.get();
}

fs::path Resources::ResourceFile(std::string_view path, std::string_view ending) const {
    // The ending is appended to the text, not set as an extension, so a dot within the resource's
    // name is kept.
    return dataDir_ / "resources" / (std::string(path) + std::string(ending));
}

bool Resources::Charge(std::size_t bytes, const std::string& file, std::string& why) {
    // With a budget of 100 and 70 used, 30 bytes still fit and 31 do not. The min keeps the
    // unsigned subtraction from wrapping when SetLoadBudget has lowered the budget below what is
    // already used; nothing but a charge of 0 passes then.
    if (bytes > budget_ - std::min(budget_, budgetUsed_)) {
        why = file + ": loading it would take more than the " + std::to_string(budget_ >> 20) +
              " MB that all data may use";
        return false;
    }
    budgetUsed_ += bytes;
    return true;
}

const ObjectTemplate* Resources::Template(std::string_view path, std::string* why) {
    return LoadTemplate(path, 0, why);
}

const ObjectTemplate* Resources::TemplateBelow(std::string_view path, int depth, std::string* why) {
    // An object at depth 3 puts the root of the template it names at level 4.
    return LoadTemplate(path, depth + 1, why);
}

// rootDepth matters only when the file is really read; a template already kept is returned as it
// is. A failure is remembered only at rootDepth 0, because deeper down the same file may be
// refused merely for where it was named and could still load from higher up.
const ObjectTemplate* Resources::LoadTemplate(std::string_view path, int rootDepth, std::string* why) {
    // If A includes B and B includes A, the second request for A arrives while A is still marked.
    // It has to be stopped before LoadCached, which would find A in neither map and read it again
    // without end. This refusal is not logged or remembered here.
    if (templatesInProgress_.count(path)) {
        if (why) *why = "template \"" + std::string(path) + "\" includes itself";
        return nullptr;
    }
    return LoadCached(
        templates_, path, ResourceFile(path, ".prefab.json"), why,
        [&](nlohmann::json& data, const std::string& file,
            std::string& error) -> std::unique_ptr<ObjectTemplate> {
            // Lives until the callback returns, so the mark covers the whole reading, nested
            // templates included.
            InProgress reading(templatesInProgress_, path);
            SceneDataReader reader(*this, registry_, rootDepth);
            auto desc = reader.ReadTemplate(data, file);
            if (!desc) {
                error = desc.error();
                return nullptr;
            }
            // The number of objects is known only after reading. At 1024 bytes each, a template of
            // 20 objects is charged 20480 bytes.
            if (!Charge(reader.ObjectCount() * kBytesPerObject, file, error)) return nullptr;
            auto t = std::make_unique<ObjectTemplate>();
            t->path = std::string(path);
            t->root = std::move(*desc);
            t->height = reader.Height();
            t->objectCount = reader.ObjectCount();
            return t;
        },
        rootDepth == 0);
}

// A sheet may name a palette file ("palette": "Palettes/Vorlans") instead of listing its
// colours, so every picture shares one palette.
bool Resources::UseSharedPalette(nlohmann::json& sheet, const std::string& file, std::string& error) const {
    // A sheet with its colours inline, or with no palette at all, passes through unchanged.
    if (!sheet.is_object() || !sheet.contains("palette") || !sheet["palette"].is_string()) return true;
    const std::string path = sheet["palette"].get<std::string>();
    // This path comes from inside the sheet's data, so LoadCached, which checked only the sheet's
    // own path, has not seen it.
    if (!IsSafePath(path)) {
        error = file + ": palette: \"" + path + "\" is not a resource path";
        return false;
    }
    nlohmann::json palette;
    // The palette is not cached: each sheet that names it reads the file once more while loading.
    if (!ReadJson(ResourceFile(path, ".palette.json"), palette, error)) return false;
    if (!palette.is_object() || !palette.contains("palette") || !palette["palette"].is_object()) {
        error = path + ".palette.json: palette: expected an object of colour keys";
        return false;
    }
    // The name is replaced by the colours themselves, so ReadSpriteSheet gets the same form as
    // from a sheet that lists them.
    sheet["palette"] = palette["palette"];
    return true;
}

const SpriteSheet* Resources::Sheet(std::string_view path, std::string* why) {
    return LoadCached(sheets_, path, ResourceFile(path, ".sheet.json"), why,
                      [&](nlohmann::json& data, const std::string& file,
                          std::string& error) -> std::unique_ptr<SpriteSheet> {
                          // Must come before ReadSpriteSheet, which is given the data with the
                          // palette already filled in.
                          if (!UseSharedPalette(data, file, error)) return nullptr;
                          auto sheet = ReadSpriteSheet(data, file);
                          if (!sheet) {
                              error = sheet.error();
                              return nullptr;
                          }
                          // Counts the memory of the decoded sheet, not the size of its file: 4096
                          // pixels take 16384 bytes, and the sprite records are added to that.
                          const std::size_t bytes = sheet->pixels.size() * sizeof(std::uint32_t) +
                                                    sheet->sprites.size() * sizeof(Sprite);
                          if (!Charge(bytes, file, error)) return nullptr;
                          auto s = std::make_unique<SpriteSheet>(std::move(*sheet));
                          s->path = std::string(path);
                          // Taken only once the sheet has been read and charged, so each sheet
                          // kept has its own number, starting at 1.
                          s->version = nextSheetVersion_++;
                          // Set only after the sheet has moved to its final place on the heap;
                          // pointers set earlier would refer to the local copy that goes away.
                          for (Sprite& sprite : s->sprites)
                              sprite.sheet = s.get();
                          return s;
                      });
}

const Sprite* Resources::SpriteByPath(std::string_view path, std::string* why) {
    // "Pieces/knightSheet:3" splits into the sheet "Pieces/knightSheet" and the sprite "3". The
    // last colon divides, so an earlier one stays in the sheet's path and is refused there.
    std::size_t colon = path.rfind(':');
    if (colon == std::string_view::npos) {
        if (why) *why = "a sprite is \"Sheet/Path:index\"";
        return nullptr;
    }
    const SpriteSheet* sheet = Sheet(path.substr(0, colon), why);
    if (!sheet) return nullptr;
    std::string_view which = path.substr(colon + 1);
    // At most five digits, so stoi cannot overflow. A longer run of digits is looked up as a name.
    bool number = !which.empty() && which.size() < 6 &&
                  std::all_of(which.begin(), which.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) {
        // An index the sheet does not have goes straight to the error below; it is not tried as a
        // name.
        if (const Sprite* s = sheet->At(static_cast<std::size_t>(std::stoi(std::string(which))))) return s;
    } else {
        // If two sprites share a name, the first in the sheet is returned.
        for (const Sprite& s : sheet->sprites)
            if (s.name == which) return &s;
    }
    if (why) *why = "sheet \"" + sheet->path + "\" has no sprite \"" + std::string(which) + "\"";
    return nullptr;
}

namespace {

// A language code: lower-case letters, then perhaps "_" and a region ("de", "pt_br").
bool IsLanguageCode(std::string_view code) {
    if (code.size() < 2 || code.size() > 8) return false;
    // An underscore needs at least two characters before it and one after, so "pt_br" passes while
    // "p_br" and "pt_" do not. Capitals, digits and slashes are refused.
    for (std::size_t i = 0; i < code.size(); ++i)
        if (!((code[i] >= 'a' && code[i] <= 'z') || (code[i] == '_' && i >= 2 && i + 1 < code.size())))
            return false;
    return true;
}

}  // namespace

const Catalog* Resources::LanguageCatalog(std::string_view code, std::string* why) {
    // Stricter than the path check in LoadCached, so it comes first and writes its own log line.
    if (!IsLanguageCode(code)) {
        const std::string error = "\"" + std::string(code) + "\" is not a language code";
        log_.Write("Data error: " + error);
        if (why) *why = error;
        return nullptr;
    }
    return LoadCached(
        catalogs_, code, dataDir_ / "lang" / (std::string(code) + ".json"), why,
        [&](nlohmann::json& data, const std::string& file, std::string& error) -> std::unique_ptr<Catalog> {
            // For data that is not an object, end() stands for "not found". The test below
            // compares with end() before it looks at either value, and that order must stay.
            const auto texts = data.is_object() ? data.find("texts") : data.end();
            const auto name = data.is_object() ? data.find("name") : data.end();
            if (texts == data.end() || !(texts->is_object() || texts->is_array()) || name == data.end() ||
                !name->is_string()) {
                error = file + ": expected {\"name\": ..., \"texts\": {english: shown, ...}}";
                return nullptr;
            }
            std::unordered_map<std::string, std::string> shown;
            std::size_t bytes = 0;
            // Shared by both forms of the catalog. It adds to `bytes` for the charge, and emplace
            // keeps the first translation if an English text comes twice.
            auto keep = [&](const std::string& english, const nlohmann::json& text,
                            const std::string& place) {
                if (!text.is_string()) {
                    error = file + ": texts[" + place + "]: expected a string";
                    return false;
                }
                bytes += english.size() + text.get_ref<const std::string&>().size();
                shown.emplace(english, text.get<std::string>());
                return true;
            };
            if (texts->is_object()) {
                // The message quotes no more than the first 40 bytes of the key.
                for (auto it = texts->begin(); it != texts->end(); ++it)
                    if (!keep(it.key(), it.value(), "\"" + it.key().substr(0, 40) + "\"")) return nullptr;
            } else {
                // Translations only, in the order of the shared list of English texts: the page's
                // catalogs come so, and the English is downloaded once for all of them. A null
                // stands for a text the catalog leaves in English.
                nlohmann::json list;
                if (!ReadJson(dataDir_ / "lang" / "english.json", list, error)) return nullptr;
                const auto english = list.is_object() ? list.find("texts") : list.end();
                // The two lists are matched by index alone, so texts[3] translates the fourth
                // English text. With different lengths the pairs could not be trusted, and the
                // whole catalog is refused.
                if (english == list.end() || !english->is_array() || english->size() != texts->size()) {
                    error = file + ": its texts do not follow lang/english.json's list";
                    return nullptr;
                }
                for (std::size_t i = 0; i < texts->size(); ++i) {
                    const nlohmann::json& key = (*english)[i];
                    const nlohmann::json& text = (*texts)[i];
                    // The English entry must be a string even where the translation is null.
                    if (!key.is_string()) {
                        error = Relative(dataDir_ / "lang" / "english.json") + ": texts[" +
                                std::to_string(i) + "]: expected a string";
                        return nullptr;
                    }
                    if (!text.is_null() && !keep(key.get_ref<const std::string&>(), text, std::to_string(i)))
                        return nullptr;
                }
            }
            // An English text of 10 bytes with a translation of 12 is charged as 44.
            if (!Charge(bytes * 2, file, error)) return nullptr;
            return std::make_unique<Catalog>(std::string(code), name->get<std::string>(), std::move(shown));
        },
        // Not remembered: in the browser a catalog may arrive after it was first asked for.
        false);
}

const std::vector<Resources::Language>& Resources::Languages() {
    if (languages_) return *languages_;
    // Set before anything is read, so the file is tried only once: after a failure, later calls
    // return the empty list without another log line.
    languages_.emplace();
    const fs::path file = dataDir_ / "lang" / "languages.json";
    // A missing list is a normal case and is not logged, unlike a damaged one.
    if (NotAFile(file)) return *languages_;  // a game in English only
    nlohmann::json data;
    std::string error;
    if (!ReadJson(file, data, error)) {
        log_.Write("Data error: " + error);
        return *languages_;
    }
    const auto list = data.is_object() ? data.find("languages") : data.end();
    if (list == data.end() || !list->is_array()) {
        log_.Write("Data error: " + Relative(file) +
                   ": expected {\"languages\": [{\"code\": ..., \"name\": ...}]}");
        return *languages_;
    }
    for (const nlohmann::json& entry : *list) {
        const auto code = entry.is_object() ? entry.find("code") : entry.end();
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        // The type tests come before get_ref, which throws when the value is not a string. A
        // faulty entry is logged and skipped, and the rest of the list is still used.
        if (code == entry.end() || name == entry.end() || !code->is_string() || !name->is_string() ||
            !IsLanguageCode(code->get_ref<const std::string&>())) {
            log_.Write("Data error: " + Relative(file) + ": a language without a code and a name");
            continue;
        }
        languages_->push_back({code->get<std::string>(), name->get<std::string>()});
    }
    return *languages_;
}

const AudioClip* Resources::Clip(std::string_view path, std::string* why) {
    return LoadCached(
        clips_, path, ResourceFile(path, ".clip.json"), why,
        [&](nlohmann::json& data, const std::string& file, std::string& error) -> std::unique_ptr<AudioClip> {
            auto clip = std::make_unique<AudioClip>();
            clip->path = std::string(path);
            // The parsed data moves into the clip as a shared, read-only recipe; no samples are
            // made here.
            clip->recipe = std::make_shared<const nlohmann::json>(std::move(data));
            if (!MeasureClip(*clip, &error)) {
                // MeasureClip's message does not get the file's name until here.
                error = file + ": " + error;
                return nullptr;
            }
            // Charges what the samples will take once made, not the size of the recipe, so a short
            // file describing a long sound counts in full.
            if (!Charge(RenderedBytes(*clip), file, error)) return nullptr;
            return clip;
        });
}

const AnimatorController* Resources::Animation(std::string_view path, std::string* why) {
    return LoadCached(animations_, path, ResourceFile(path, ".anim.json"), why,
                      [&](nlohmann::json& data, const std::string& file,
                          std::string& error) -> std::unique_ptr<AnimatorController> {
                          // The reader is handed this object, so it can load other resources while
                          // it works. The controller itself is not charged to the budget.
                          auto controller = ReadAnimatorController(data, file, this);
                          if (!controller) {
                              error = controller.error();
                              return nullptr;
                          }
                          return std::make_unique<AnimatorController>(std::move(*controller));
                      });
}

bool Resources::HasScene(std::string_view name) const {
    std::error_code ec;
    // The name is checked before it is joined to a path, and the error code keeps a failed lookup
    // from throwing. True means only that the file exists; SceneByName may still refuse its
    // contents.
    return IsSafePath(name) &&
           fs::is_regular_file(dataDir_ / "scenes" / (std::string(name) + ".scene.json"), ec);
}

const SceneDesc* Resources::SceneByName(std::string_view name, std::string* why) {
    return LoadCached(
        scenes_, name, dataDir_ / "scenes" / (std::string(name) + ".scene.json"), why,
        [&](nlohmann::json& data, const std::string& file, std::string& error) -> std::unique_ptr<SceneDesc> {
            SceneDataReader reader(*this, registry_);
            auto scene = reader.ReadScene(data, file);
            if (!scene) {
                error = scene.error();
                return nullptr;
            }
            if (!Charge(reader.ObjectCount() * kBytesPerObject, file, error)) return nullptr;
            // Set before the checks run, so that they see the scene under its name.
            scene->name = std::string(name);
            SceneFindings findings;
            // All the checks run before the result is judged, so one load reports the findings of
            // each. They also receive this object and can look up the resources a scene uses.
            for (const SceneCheck& check : registry_.SceneChecks())
                check(*scene, *this, findings);
            // Warnings are only logged; the scene still loads.
            for (const std::string& warning : findings.warnings)
                log_.Write("Data warning: " + warning);
            if (!findings.faults.empty()) {
                // The first fault becomes the error, which LoadCached logs and remembers. The loop
                // therefore starts at 1, or that fault would be logged twice.
                error = findings.faults.front();
                for (std::size_t i = 1; i < findings.faults.size(); ++i)
                    log_.Write("Data error: " + findings.faults[i]);
                return nullptr;
            }
            return std::make_unique<SceneDesc>(std::move(*scene));
        });
}

}  // namespace vl
