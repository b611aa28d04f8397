/*
 * Saves the map in play as JSON and brings it back only if it fits the run and scene being
 * entered. Write stores what ToJson builds; Take reads the file, has FromJson check it field by
 * field, then compares it with the caller's run. The Read helpers return false and leave the
 * reason in `why`, which FromJson passes on as its error and Take puts in the log. A refused file
 * is removed, so the next Take finds nothing.
 */
#include "state/MapInPlay.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/storage/Storage.hpp"
#include "state/Game.hpp"

namespace vl {

namespace {

using nlohmann::json;

// A refused file's bytes are kept under this name, since Take deletes the original.
constexpr std::string_view kAsideName = "/VorlansResume.refused.json";
constexpr std::size_t kMaxText = 256;
constexpr std::size_t kMaxRoster = 64;

// Reads a whole number within [lo, hi]; false (with why) for anything else.
bool ReadInt(const json& j, const char* key, std::int32_t lo, std::int32_t hi, std::int32_t& out,
             std::string& why) {
    auto it = j.find(key);
    // The JSON type decides, not the value: 4 passes, while 4.0 is a float and is refused.
    if (it == j.end() || !it->is_number_integer()) {
        why = std::string(key) + ": expected a whole number";
        return false;
    }
    // Read as 64 bits so the range is tested before narrowing: 3000000000 is refused instead of
    // wrapping to a negative number.
    const auto v = it->get<std::int64_t>();
    if (v < lo || v > hi) {
        why = std::string(key) + ": " + std::to_string(v) + " is out of range";
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

bool ReadText(const json& j, const char* key, std::string& out, std::string& why) {
    auto it = j.find(key);
    // The length counts bytes, not characters, and is checked through a reference before the text
    // is copied.
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kMaxText) {
        why = std::string(key) + ": expected a short text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Fills `run` as it goes, so after a failure it may be half read; FromJson then drops the whole
// record.
bool ReadRun(const json& j, Player& run, std::string& why) {
    if (!j.is_object()) {
        why = "run: expected an object";
        return false;
    }
    if (!ReadInt(j, "GameType", 0, 1, run.GameType, why) ||
        !ReadInt(j, "MapNum", 1, kIntMax, run.MapNum, why) ||
        !ReadInt(j, "Seed", kIntMin, kIntMax, run.Seed, why) || !ReadText(j, "MapName", run.MapName, why)) {
        // Puts the path in front of the helper's reason, giving for example "run.MapNum: 0 is out
        // of range".
        why.insert(0, "run.");
        return false;
    }
    auto roster = j.find("Vorlans");
    if (roster == j.end() || !roster->is_array() || roster->size() > kMaxRoster) {
        why = "run.Vorlans: expected a list of at most " + std::to_string(kMaxRoster) + " entries";
        return false;
    }
    // Clears whatever a fresh Player holds, so that only the file's entries make up the roster
    // that SameRun compares.
    run.ClearVorlans();
    for (const json& e : *roster) {
        std::string cls;
        std::int32_t power = 0;
        if (!e.is_object() || !ReadText(e, "Class", cls, why) ||
            !ReadInt(e, "Power", kIntMin, kIntMax, power, why)) {
            why.insert(0, "run.Vorlans: ");
            return false;
        }
        run.AddVorlans(std::move(cls), power);
    }
    return true;
}

}  // namespace

// Compares just the fields that ToJson writes for a run. A field added here must also be written
// there and read in ReadRun, or a restored record would not match its own run.
bool MapInPlay::SameRun(const Player& a, const Player& b) {
    return a.GameType == b.GameType && a.MapNum == b.MapNum && a.Seed == b.Seed && a.MapName == b.MapName &&
           a.Vorlans.Entries() == b.Vorlans.Entries();
}

std::string MapInPlay::ToJson() const {
    json roster = json::array();
    for (const VorlanInfo& v : run.Vorlans)
        roster.push_back({{"Class", v.Class}, {"Power", v.Power}});
    json list = json::array();
    for (const MapMove& m : moves) {
        // A finish has two elements and a tap three, for example [2, "finish"] and [2, 3, 5];
        // FromJson tells them apart by that length. The leading number also makes the JSON library
        // build an array here rather than an object.
        if (m.finish)
            list.push_back({m.cycle, m.busy ? "finish-busy" : "finish"});
        else
            list.push_back({m.cycle, m.x, m.y});
    }
    json j = {{"version", FormatVersion},
              {"scene", scene},
              {"run",
               {{"GameType", run.GameType},
                {"MapNum", run.MapNum},
                {"Seed", run.Seed},
                {"MapName", run.MapName},
                {"Vorlans", std::move(roster)}}},
              {"moves", std::move(list)}};
    // A text that is not UTF-8 is written with U+FFFD in its place rather than not written at all.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

Expected<MapInPlay> MapInPlay::FromJson(std::string_view text) {
    using Result = Expected<MapInPlay>;
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > MaxBytes) return Result::Fail("larger than any map in play");
    Expected<json> parsed = ParseJsonText(std::string(text), std::string(FileName));
    if (!parsed) return Result::Fail("not JSON");
    const json& j = *parsed;
    if (!j.is_object()) return Result::Fail("expected an object");
    std::string why;
    std::int32_t version = 0;
    if (!ReadInt(j, "version", kIntMin, kIntMax, version, why)) return Result::Fail(why);
    // Only the exact version is read; there is no conversion from another one, so raising
    // FormatVersion makes existing files be refused.
    if (version != FormatVersion)
        return Result::Fail("version " + std::to_string(version) + " is not " +
                            std::to_string(FormatVersion));
    MapInPlay record;
    if (!ReadText(j, "scene", record.scene, why)) return Result::Fail(why);
    if (record.scene.empty()) return Result::Fail("scene: empty");
    auto run = j.find("run");
    if (run == j.end()) return Result::Fail("run: missing");
    if (!ReadRun(*run, record.run, why)) return Result::Fail(why);
    auto moves = j.find("moves");
    if (moves == j.end() || !moves->is_array()) return Result::Fail("moves: expected a list");
    if (moves->size() > MaxMoves) return Result::Fail("moves: more than any map takes");
    // Starting at 0 also refuses a negative first cycle.
    std::int32_t lastCycle = 0;
    std::size_t index = 0;
    for (const json& m : *moves) {
        const std::string where = "moves[" + std::to_string(index++) + "]: ";
        // The size test must come before m[1], because indexing a constant JSON array past its end
        // is undefined.
        const bool finish = m.is_array() && m.size() == 2 && (m[1] == "finish" || m[1] == "finish-busy");
        if (!m.is_array() || (!finish && m.size() != 3))
            return Result::Fail(where + "expected [cycle, x, y] or [cycle, \"finish\"]");
        MapMove move;
        move.finish = finish;
        move.busy = finish && m[1] == "finish-busy";
        // A finish has only its cycle to check, as its second element is text; a tap has three
        // numbers.
        for (std::size_t i = 0; i < (finish ? 1u : 3u); ++i)
            if (!m[i].is_number_integer()) return Result::Fail(where + "expected whole numbers");
        // Cycles may repeat but not fall: 0, 0, 1 passes, while 2, 1 is refused. LastCycle relies
        // on this order to give the highest cycle by looking at the last move alone.
        const auto cycle = m[0].get<std::int64_t>();
        if (cycle < lastCycle || cycle > static_cast<std::int64_t>(MaxMoves))
            return Result::Fail(where + "the cycle goes back or is out of range");
        move.cycle = static_cast<std::int32_t>(cycle);
        lastCycle = move.cycle;
        if (!finish) {
            const auto x = m[1].get<std::int64_t>(), y = m[2].get<std::int64_t>();
            // The board is 7 by 7, with both coordinates counted from 0.
            if (x < 0 || x > 6 || y < 0 || y > 6) return Result::Fail(where + "the cell is off the board");
            move.x = static_cast<std::int32_t>(x);
            move.y = static_cast<std::int32_t>(y);
        }
        record.moves.push_back(move);
    }
    return record;
}

bool MapInPlay::Write(Storage& storage, Log& log) const {
    const std::string text = ToJson();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (storage.Write(FileName, std::span<const std::uint8_t>(bytes, text.size()))) return true;
    // Game::current is empty until Create has run, hence the test; the log line is written either
    // way.
    if (Game::current) Game::current->saveFailed = true;
    log.Write("Save Error: could not write " + std::string(FileName) + " in " + storage.Location() + ".");
    return false;
}

// On success the file stays where it is, and only a refusal deletes it. Without a file it returns
// none and logs nothing.
std::optional<MapInPlay> MapInPlay::Take(Storage& storage, Log& log, const Player& run,
                                         const std::string& scene) {
    if (!storage.Exists(FileName)) return std::nullopt;
    auto bytes = storage.Read(FileName, MaxBytes);
    // This reason stands only if the read fails; once there are bytes, a refusal replaces it.
    std::string why = "it cannot be read";
    if (bytes) {
        Expected<MapInPlay> record =
            FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (record && SameRun(record->run, run) && record->scene == scene) return std::move(*record);
        // The parse error has to be ruled out first, since a failed result has no record to
        // compare. If both scene and run differ, the log names the map.
        why = !record                  ? record.error()
              : record->scene != scene ? "it belongs to another map"
                                       : "it belongs to another run";
        // Copied before the delete below, and only when bytes were read; an unreadable file is
        // removed without a copy.
        storage.Write(kAsideName, *bytes);
    }
    log.Write("The map in play was set aside (" + why + "); the map starts afresh.");
    storage.Delete(FileName);
    storage.Flush();
    return std::nullopt;
}

void MapInPlay::Clear(Storage& storage) {
    // Returning early spares a delete and a flush when no map is stored.
    if (!storage.Exists(FileName)) return;
    storage.Delete(FileName);
    storage.Flush();
}

}  // namespace vl
