/*
 * Turns the options into JSON text and back, and moves that text to and from storage. Loading
 * starts from a default record and overwrites a field only with an accepted value, so one bad
 * entry costs just its own setting. The reason for the first refusal travels through the readers
 * in one shared string and ends up in the caller's why. Saving builds the text in full before
 * storage is touched.
 */
#include "state/Options.hpp"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/storage/Storage.hpp"

namespace vl {

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Only the first refusal is kept. With a bad TextScale and a bad Language, the reason names
// TextScale, though both fields keep their defaults.
void Refuse(std::string& refused, const char* name) {
    if (refused.empty()) refused = std::string(name) + ": not a value the game offers";
}

void ReadFlag(const nlohmann::json& j, const char* name, bool& field, std::string& refused) {
    auto it = j.find(name);
    // A missing key is no refusal, so a file without this setting loads quietly with the default.
    if (it == j.end()) return;
    // Nothing is converted: 1 or "true" in place of true is refused.
    if (it->is_boolean())
        field = it->get<bool>();
    else
        Refuse(refused, name);
}

// A number is taken only when it is one of the choices the settings offer.
template <class T>
void ReadChoice(const nlohmann::json& j, const char* name, T& field, std::initializer_list<double> choices,
                std::string& refused) {
    auto it = j.find(name);
    if (it == j.end()) return;
    // Anything but a number becomes -1, which no list of choices holds, so it ends in the refusal
    // below. -1 can therefore not become a choice itself.
    const double value = it->is_number() ? it->get<double>() : -1;
    // The comparison is exact. That works for 1.25 and 1.5, which float and double both hold
    // exactly; a choice of 1.1 saved from a float would not compare equal when read back.
    if (std::find(choices.begin(), choices.end(), value) != choices.end())
        field = static_cast<T>(value);
    else
        Refuse(refused, name);
}

// A language code ("de", "pt_br"), or empty for the system's language.
void ReadLanguage(const nlohmann::json& j, std::string& field, std::string& refused) {
    auto it = j.find("Language");
    if (it == j.end()) return;
    // The type test must come first, since get_ref throws on a value that is not a string. An
    // empty string passes, and "pt-BR" fails on the dash and the capitals.
    bool ok = it->is_string() && it->get_ref<const std::string&>().size() <= 8;
    if (ok)
        for (char c : it->get_ref<const std::string&>())
            ok = ok && ((c >= 'a' && c <= 'z') || c == '_');
    if (ok)
        field = it->get<std::string>();
    else
        Refuse(refused, "Language");
}

}  // namespace

std::string Options::ToJson() const {
    // In the settings' own order, as a person opening the file reads them.
    const std::pair<const char*, nlohmann::json> fields[] = {
        {"HighlightMarkings", HighlightMarkings},
        {"TextScale", TextScale},
        {"ReducedMotion", ReducedMotion},
        {"AnimationSpeed", AnimationSpeed},
        {"SkipEnemyAnimations", SkipEnemyAnimations},
        {"DialogueTapCompletesSentence", DialogueTapCompletesSentence},
        {"ShowIntents", ShowIntents},
        {"HoldForForecast", HoldForForecast}};
    // Joined by hand because nlohmann's default object sorts its keys by name. Names go in
    // unescaped, while values are still formatted by the library.
    std::string text = "{";
    for (const auto& [name, value] : fields)
        text.append(text.size() > 1 ? ",\n  \"" : "\n  \"").append(name).append("\": ").append(value.dump());
    // Written only once chosen, so a file of a game that never chose reads as it always did.
    if (!Language.empty()) text.append(",\n  \"Language\": ").append(nlohmann::json(Language).dump());
    return text + "\n}\n";
}

Options Options::FromJson(std::string_view text, std::string* why) {
    Options options;
    std::string refused;
    const Expected<nlohmann::json> parsed = ParseJsonText(std::string(text), std::string(FileName));
    // A failed parse becomes a JSON null, which the object test below refuses together with arrays
    // and bare values.
    const nlohmann::json j = parsed ? *parsed : nlohmann::json();
    if (!j.is_object()) {
        refused = "not a JSON object";
    } else {
        ReadFlag(j, "HighlightMarkings", options.HighlightMarkings, refused);
        ReadChoice(j, "TextScale", options.TextScale, {1.0, 1.25, 1.5}, refused);
        ReadFlag(j, "ReducedMotion", options.ReducedMotion, refused);
        ReadChoice(j, "AnimationSpeed", options.AnimationSpeed, {1, 2, 4}, refused);
        ReadFlag(j, "SkipEnemyAnimations", options.SkipEnemyAnimations, refused);
        ReadFlag(j, "DialogueTapCompletesSentence", options.DialogueTapCompletesSentence, refused);
        ReadFlag(j, "ShowIntents", options.ShowIntents, refused);
        ReadFlag(j, "HoldForForecast", options.HoldForForecast, refused);
        ReadLanguage(j, options.Language, refused);
    }
    // Written on success too, so an empty reason means that nothing was refused.
    if (why != nullptr) *why = refused;
    return options;
}

Options Options::Load(const Storage& storage, std::string* why) {
    // A missing file returns before FromJson could reset the reason, so an old one is cleared
    // here.
    if (why != nullptr) why->clear();
    if (!storage.Exists(FileName)) return Options{};
    auto bytes = storage.Read(FileName, kMaxFileBytes);
    if (!bytes) {
        if (why != nullptr) *why = "the options file cannot be read or is too large";
        return Options{};
    }
    return FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), why);
}

bool Options::Save(Storage& storage, Log& log) const {
    const std::string text = ToJson();
    const bool written =
        storage.Write(FileName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written)
        log.Write("Save Error: could not write " + std::string(FileName) + " in " + storage.Location() + ".");
    storage.Flush();
    return written;
}

}  // namespace vl
