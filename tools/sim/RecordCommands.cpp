// The record and save file commands of the driver: new-game, records, set-player, set-meta,
// save, save-meta, delete-saved-data, load-player and load-meta.
#include <charconv>
#include <cstdlib>
#include <limits>

#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"

namespace vl {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A float as the shortest decimal that reads back as the same float, so 0.3 prints as 0.3.
double Shortest(float value) {
    char text[32];
    // One byte is held back for the terminator, which to_chars does not write and strtod needs.
    // Widening the float 0.3 directly would print 0.30000001192092896; going through the text
    // "0.3" gives the double nearest to 0.3.
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    // If the text could not be made, the plain widened value is returned: still the same number,
    // only printed longer.
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// The keys are the ones ReadPlayer and ReadRoster accept, so a printed player can be given back to
// set-player. A field added here must be added there too, or that input fails as an unknown field.
ordered_json PlayerJson(const Player& p) {
    ordered_json roster = ordered_json::array();
    for (const VorlanInfo& v : p.Vorlans)
        roster.push_back({{"Class", v.Class}, {"Power", v.Power}});
    return {{"GameType", p.GameType}, {"MapNum", p.MapNum},   {"Vorlans", std::move(roster)},
            {"Seed", p.Seed},         {"MapName", p.MapName}, {"debug", p.debug}};
}

// Mirrors the keys of ReadMeta in the same way. The volumes go through Shortest because the JSON
// library stores numbers as doubles.
ordered_json MetaJson(const PlayerMeta& m) {
    return {{"CompletedTutorial", m.CompletedTutorial}, {"CompletedCampaign", m.CompletedCampaign},
            {"BestAdventureMap", m.BestAdventureMap},   {"BestStoryMap", m.BestStoryMap},
            {"MusicVolume", Shortest(m.MusicVolume)},   {"SoundEffVol", Shortest(m.SoundEffVol)}};
}

// Field readers: false, with the reason, for a value of the wrong kind.
bool GetInt(const json& value, const char* name, std::int32_t& out, std::string& error) {
    // True for signed and unsigned integers but not for 5.0, which the parser stores as a
    // floating-point number and which is therefore refused.
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        // An unsigned value is compared as unsigned because n may have wrapped:
        // 18446744073709551615 becomes -1 as an int64 and would pass the signed test. Signed
        // values are checked at both ends. Only after this is the narrowing cast exact.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                       : n >= std::numeric_limits<std::int32_t>::min() && n <= INT32_MAX) {
            out = static_cast<std::int32_t>(n);
            return true;
        }
    }
    error = std::string(name) + " must be a 32-bit whole number";
    return false;
}

bool GetFloat(const json& value, const char* name, float& out, std::string& error) {
    // Whole numbers are accepted too, so a volume may be written as 1.
    if (value.is_number()) {
        const auto d = value.get<double>();
        // The range is checked while the value is still a double, since converting one beyond the
        // float range is undefined; 1e39 is refused here.
        if (d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(d);
            return true;
        }
    }
    error = std::string(name) + " must be a number";
    return false;
}

bool GetBool(const json& value, const char* name, bool& out, std::string& error) {
    // Only the JSON words true and false pass; 0 and 1 do not. As in the other field readers, out
    // is left alone on failure.
    if (!value.is_boolean()) {
        error = std::string(name) + " must be true or false";
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool GetString(const json& value, const char* name, std::string& out, std::string& error) {
    if (!value.is_string()) {
        error = std::string(name) + " must be a string";
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// The JSON object argument of a command, or the reason there is none.
bool ParseObject(const CommandArgs& a, const char* usage, json& out, std::string& error) {
    // The last argument turns exceptions off, so malformed text, an empty line included, comes
    // back as a discarded value. Valid JSON of another kind, such as an array, is refused by the
    // second test.
    out = json::parse(a.rest, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = std::string("usage: ") + usage + " (a JSON object)";
        return false;
    }
    return true;
}

// Replaces the player's roster with the array's entries, added in order. On a bad entry it returns
// with the earlier ones already added, so the caller must drop the player on failure, as SetPlayer
// does.
bool ReadRoster(const json& value, Player& player, std::string& error) {
    if (!value.is_array()) {
        error = "Vorlans must be an array";
        return false;
    }
    player.Vorlans = VorlanList{};  // a new list, as a new run has
    for (const json& entry : value) {
        if (!entry.is_object()) {
            error = "each of Vorlans must be an object";
            return false;
        }
        // Starts from the defaults for each entry, so a missing Class or Power keeps the default
        // and nothing carries over from the entry before.
        VorlanInfo info;
        for (const auto& [key, field] : entry.items()) {
            // The last arm uses the comma operator to set the error and yield false, so an unknown
            // key ends the read like a value of the wrong kind.
            const bool ok = key == "Class"   ? GetString(field, "Class", info.Class, error)
                            : key == "Power" ? GetInt(field, "Power", info.Power, error)
                                             : (error = "unknown field " + key + " in Vorlans", false);
            if (!ok) return false;
        }
        player.AddVorlans(std::move(info.Class), info.Power);
    }
    return true;
}

bool ReadPlayer(const json& object, Player& player, std::string& error) {
    // nlohmann::json keeps its keys sorted, so fields are read in that order and not as typed:
    // with both "Seed" and "MapNum" wrong, the error names MapNum. Fields that are absent are
    // never touched and keep what the caller put in player.
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        if (key == "GameType") {
            ok = GetInt(value, "GameType", player.GameType, error);
        } else if (key == "MapNum") {
            ok = GetInt(value, "MapNum", player.MapNum, error);
        } else if (key == "Seed") {
            ok = GetInt(value, "Seed", player.Seed, error);
        } else if (key == "MapName") {
            ok = GetString(value, "MapName", player.MapName, error);
        } else if (key == "debug") {
            ok = GetString(value, "debug", player.debug, error);
        } else if (key == "Vorlans") {
            ok = ReadRoster(value, player, error);
        } else {
            // ok is still false here, so the shared test below ends the read with this error.
            error = "unknown field " + key;
        }
        if (!ok) return false;
    }
    return true;
}

// Works like ReadPlayer: it fills only the fields present and stops at the first bad one, so meta
// may be partly filled when it returns false.
bool ReadMeta(const json& object, PlayerMeta& meta, std::string& error) {
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        if (key == "CompletedTutorial") {
            ok = GetBool(value, "CompletedTutorial", meta.CompletedTutorial, error);
        } else if (key == "CompletedCampaign") {
            ok = GetBool(value, "CompletedCampaign", meta.CompletedCampaign, error);
        } else if (key == "BestAdventureMap") {
            ok = GetInt(value, "BestAdventureMap", meta.BestAdventureMap, error);
        } else if (key == "BestStoryMap") {
            ok = GetInt(value, "BestStoryMap", meta.BestStoryMap, error);
        } else if (key == "MusicVolume") {
            ok = GetFloat(value, "MusicVolume", meta.MusicVolume, error);
        } else if (key == "SoundEffVol") {
            ok = GetFloat(value, "SoundEffVol", meta.SoundEffVol, error);
        } else {
            error = "unknown field " + key;
        }
        if (!ok) return false;
    }
    return true;
}

// As with Words in the engine commands, an empty error means go on.
CommandResult NoWords(const CommandArgs& a, const char* name) {
    if (!a.words.empty()) return CommandResult::Fail(std::string("usage: ") + name);
    return {};
}

CommandResult NewGame(SimSession&, const CommandArgs& a) {
    if (auto r = NoWords(a, "new-game"); !r.error.empty()) return r;
    Game::Create();
    return CommandResult::Nothing();
}

CommandResult Records(SimSession&, const CommandArgs& a) {
    if (auto r = NoWords(a, "records"); !r.error.empty()) return r;
    // Both keys are printed even when there is no current game; they are then null. This shows the
    // records in memory, while load-player and load-meta read the stored files.
    ordered_json out = {{"player", nullptr}, {"meta", nullptr}};
    if (Game::current) {
        out["player"] = PlayerJson(Game::current->player);
        out["meta"] = MetaJson(Game::current->playerMeta);
    }
    return CommandResult::Print(out);
}

CommandResult SetPlayer(SimSession&, const CommandArgs& a) {
    json object;
    std::string error;
    Player player;  // fields left out keep a new run's defaults
    // Everything is read into a local player first, so a bad argument leaves the current game as
    // it was and does not create one.
    if (!ParseObject(a, "set-player P", object, error) || !ReadPlayer(object, player, error)) {
        return CommandResult::Fail(error);
    }
    if (!Game::current) Game::Create();
    // The whole player is replaced, not merged: after {"Seed": 5} the map number is the default
    // again, whatever the run had before. hasRun is set along with it, so the game counts as
    // having a run.
    Game::current->player = std::move(player);
    Game::current->hasRun = true;
    return CommandResult::Nothing();
}

CommandResult SetMeta(SimSession&, const CommandArgs& a) {
    json object;
    std::string error;
    // Fields left out take PlayerMeta's defaults rather than the current values, so changing one
    // setting means giving the others as well.
    PlayerMeta meta;
    if (!ParseObject(a, "set-meta M", object, error) || !ReadMeta(object, meta, error)) {
        return CommandResult::Fail(error);
    }
    if (!Game::current) Game::Create();
    // Only the meta record is assigned; hasRun and the player are left as they are, or as Create
    // made them.
    Game::current->playerMeta = meta;
    return CommandResult::Nothing();
}

// A failed save says why with the line the game logged, which stays in the log as well.
CommandResult FailWithLastLog(SimSession& s, const std::string& otherwise) {
    // Reads the log through All and copies the last line, where LogLines in the engine commands
    // uses TakeNew.
    const auto& lines = s.engine().log().All();
    return CommandResult::Fail(lines.empty() ? otherwise : lines.back());
}

CommandResult Save(SimSession& s, const CommandArgs& a) {
    if (auto r = NoWords(a, "save"); !r.error.empty()) return r;
    // Save reports failure only as false; its reason goes to the log passed in, which is why the
    // message is fetched from there.
    if (!SaveLoad::Save(s.engine().storage(), s.engine().log())) return FailWithLastLog(s, "the save failed");
    return CommandResult::Nothing();
}

CommandResult SaveMeta(SimSession& s, const CommandArgs& a) {
    if (auto r = NoWords(a, "save-meta"); !r.error.empty()) return r;
    if (!SaveLoad::SaveMeta(s.engine().storage(), s.engine().log()))
        return FailWithLastLog(s, "the save failed");
    return CommandResult::Nothing();
}

CommandResult DeleteSavedData(SimSession& s, const CommandArgs& a) {
    if (auto r = NoWords(a, "delete-saved-data"); !r.error.empty()) return r;
    // Nothing is returned to check, so the command reports success whether or not there was
    // anything to delete.
    SaveLoad::DeleteSavedData(s.engine().storage());
    return CommandResult::Nothing();
}

CommandResult LoadPlayer(SimSession& s, const CommandArgs& a) {
    if (auto r = NoWords(a, "load-player"); !r.error.empty()) return r;
    std::string why;
    const std::optional<Player> player = SaveLoad::LoadPlayer(s.engine().storage(), &why);
    // No player can mean no file or a refused one. Only a file that exists is worth a log line;
    // both cases print null. The command prints what it read and does not assign it to
    // Game::current.
    if (!player && s.engine().storage().Exists(SaveLoad::SaveFileName))
        s.engine().log().Write("The run file was refused: " + why + ".");
    return CommandResult::Print(
        ordered_json{{"player", player ? PlayerJson(*player) : ordered_json(nullptr)}});
}

CommandResult LoadMeta(SimSession& s, const CommandArgs& a) {
    if (auto r = NoWords(a, "load-meta"); !r.error.empty()) return r;
    std::string why;
    // A PlayerMeta comes back in every case, so there is no empty result to test as in LoadPlayer;
    // a non-empty why is the sign that something went wrong.
    const PlayerMeta meta = SaveLoad::LoadMeta(s.engine().storage(), &why);
    if (!why.empty() && s.engine().storage().Exists(SaveLoad::SaveMetaFileName))
        s.engine().log().Write("The settings file was refused: " + why + ".");
    return CommandResult::Print(ordered_json{{"meta", MetaJson(meta)}});
}

}  // namespace

// The names here are the words a script types. SetPlayer and SetMeta read the rest of the line as
// JSON; the others refuse any words after the name.
void AddRecordCommands(CommandTable& table) {
    table.Add("new-game", NewGame);
    table.Add("records", Records);
    table.Add("set-player", SetPlayer);
    table.Add("set-meta", SetMeta);
    table.Add("save", Save);
    table.Add("save-meta", SaveMeta);
    table.Add("delete-saved-data", DeleteSavedData);
    table.Add("load-player", LoadPlayer);
    table.Add("load-meta", LoadMeta);
}

}  // namespace vl
