/*
 * Keeps the run, its backup and the settings in storage, with RecordCodec doing the conversion. A
 * save encodes the run, copies the old run file to the backup, replaces it and then writes the
 * settings. A load tries the run file first and the backup second, then places the run in
 * Game::current, where LoadGame's scene request picks up. Storage is flushed once at the end of a
 * save or a deletion.
 */
#include "state/SaveLoad.hpp"

#include "platform/Engine.hpp"
#include "state/Game.hpp"
#include "state/RecordCodec.hpp"

namespace vl {

namespace {

// Leaves flushing to the callers, so that several writes can share one flush.
bool WriteFile(Storage& storage, Log& log, std::string_view name, const std::vector<std::uint8_t>& bytes) {
    if (storage.Write(name, bytes)) return true;
    if (Game::current) Game::current->saveFailed = true;
    log.Write("Save Error: could not write " + std::string(name) + " in " + storage.Location() + ".");
    return false;
}

// Keeps the run file about to be replaced, if it can still be read. Losing the backup loses
// nothing yet, so a failure here does not stop the save.
void BackUpRun(Storage& storage) {
    auto bytes = storage.Read(SaveLoad::SaveFileName, NrbfLimits{}.maxBytes);
    // The old file must decode before it is copied; otherwise a damaged run file would replace a
    // good backup.
    if (bytes && RecordCodec::DecodePlayer(*bytes)) storage.Write(SaveLoad::BackupFileName, *bytes);
}

std::optional<Player> ReadRun(const Storage& storage, std::string_view name, std::string* why) {
    auto say = [&](std::string reason) {
        if (why != nullptr) *why = std::move(reason);
    };
    if (!storage.Exists(name)) {
        say(storage.Occupied(name) ? "it is not a file" : "no run file");
        return std::nullopt;
    }
    auto bytes = storage.Read(name, NrbfLimits{}.maxBytes);
    if (!bytes) {
        say("the run file cannot be read or is too large");
        return std::nullopt;
    }
    Expected<Player> decoded = RecordCodec::DecodePlayer(*bytes);
    if (!decoded) {
        say(decoded.error());
        return std::nullopt;
    }
    return std::move(*decoded);
}

// Needs Game::current to be set, which Save and SaveMeta check first. The flush also covers the
// run and backup that Save has just written.
bool WriteMeta(Storage& storage, Log& log) {
    const bool written = WriteFile(storage, log, SaveLoad::SaveMetaFileName,
                                   RecordCodec::EncodeMeta(Game::current->playerMeta));
    storage.Flush();
    return written;
}

}  // namespace

bool SaveLoad::Save(Storage& storage, Log& log) {
    if (!Game::current) {
        log.Write("Save Error: Game is null.");
        return false;
    }
    // Encoded before storage is touched, so a run that is refused leaves the run file and its
    // backup as they were.
    auto run = RecordCodec::EncodePlayer(Game::current->player);
    if (!run) {
        log.Write("Save Error: " + run.error() + ".");
        return false;
    }
    // Must come before the write below, or the backup would be a copy of the new run and not of
    // the previous one.
    BackUpRun(storage);
    if (!WriteFile(storage, log, SaveFileName, *run)) {
        // WriteMeta, which flushes otherwise, is skipped on this path, and the backup may already
        // have been written.
        storage.Flush();
        return false;
    }
    return WriteMeta(storage, log);
}

bool SaveLoad::SaveMeta(Storage& storage, Log& log) {
    if (!Game::current) {
        log.Write("Save Error: Game is null.");
        return false;
    }
    return WriteMeta(storage, log);
}

std::optional<Player> SaveLoad::LoadPlayer(const Storage& storage, std::string* why) {
    return ReadRun(storage, SaveFileName, why);
}

std::optional<Player> SaveLoad::LoadPlayerOrBackup(const Storage& storage, Log& log) {
    std::string why;
    if (auto run = ReadRun(storage, SaveFileName, &why)) return run;
    // A deleted run stays deleted; whatever else took the run file's place, the previous save is offered.
    if (!storage.Occupied(SaveFileName)) return std::nullopt;
    std::string backupWhy;
    auto backup = ReadRun(storage, BackupFileName, &backupWhy);
    if (backup) {
        log.Write("The run file cannot be read (" + why + "); the previous save is offered.");
        log.Write(std::string(RestoredMessage));
    } else {
        log.Write("The run file cannot be read (" + why + "), nor its backup (" + backupWhy + ").");
    }
    return backup;
}

// True only when something still holds the run file's name and neither it nor the backup can be
// read. A deleted run is not a lost one, whatever the backup holds.
bool SaveLoad::RunLost(const Storage& storage) {
    return storage.Occupied(SaveFileName) && !ReadRun(storage, SaveFileName, nullptr) &&
           !ReadRun(storage, BackupFileName, nullptr);
}

PlayerMeta SaveLoad::LoadMeta(const Storage& storage, std::string* why) {
    auto say = [&](std::string reason) {
        if (why != nullptr) *why = std::move(reason);
    };
    if (!storage.Exists(SaveMetaFileName)) {
        say("no settings file");
        return PlayerMeta{};
    }
    auto bytes = storage.Read(SaveMetaFileName, NrbfLimits{}.maxBytes);
    if (!bytes) {
        say("the settings file cannot be read or is too large");
        return PlayerMeta{};
    }
    // Decoding is all or nothing: one mistyped member gives defaults for the whole record, unlike
    // the options, which fall back field by field.
    Expected<PlayerMeta> decoded = RecordCodec::DecodeMeta(*bytes);
    if (!decoded) {
        say(decoded.error());
        return PlayerMeta{};
    }
    return *decoded;
}

std::optional<Player> SaveLoad::TakeSavedRun(Engine& engine) {
    std::optional<Player> run = SaveLoad::LoadPlayerOrBackup(engine.storage(), engine.log());
    if (!run) {
        engine.log().Write("No saved file found.");
        return std::nullopt;
    }
    // An existing game is kept, so its playerMeta is not replaced by loading a run.
    if (!Game::current) Game::Create();
    Game::current->player = *run;
    Game::current->hasRun = true;
    // Cleared first, because a run without a scene name skips the step below and would otherwise
    // keep the map of an earlier run.
    Game::current->resumeMap.reset();
    if (auto scene = SaveLoad::ContinueSceneName(*run))
        Game::current->resumeMap = MapInPlay::Take(engine.storage(), engine.log(), *run, *scene);
    return run;
}

bool SaveLoad::LoadGame(Engine& engine) {
    const std::optional<Player> run = TakeSavedRun(engine);
    if (!run) return false;
    if (auto scene = ContinueSceneName(*run)) engine.scene().RequestLoad(*scene);
    return true;
}

// The backup and the map in play must go as well. A leftover backup would be offered again as soon
// as something unreadable took the run file's name.
void SaveLoad::DeleteSavedData(Storage& storage) {
    // A failed removal is ignored: there is nobody to tell, and the other file still goes.
    if (storage.Exists(SaveFileName)) storage.Delete(SaveFileName);
    if (storage.Exists(SaveMetaFileName)) storage.Delete(SaveMetaFileName);
    if (storage.Exists(BackupFileName)) storage.Delete(BackupFileName);
    MapInPlay::Clear(storage);
    storage.Flush();
}

std::optional<std::string> SaveLoad::ContinueSceneName(const Player& player) {
    const std::string number = std::to_string(player.MapNum);
    // In adventure mode every fifth map is a town: 5 and 10 give "RandTown", 7 gives "RandLevel".
    if (player.GameType == 1) return player.MapNum % 5 == 0 ? "RandTown" : "RandLevel";
    if (player.GameType != 0) return std::nullopt;
    // Story maps 1 to 3 give "Tutorial1" to "Tutorial3", 4 gives "City1", and from 5 on the number
    // is used as it is, as in "Story5".
    if (player.MapNum <= 3) return "Tutorial" + number;
    if (player.MapNum == 4) return "City1";
    return "Story" + number;
}

}  // namespace vl
