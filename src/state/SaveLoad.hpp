#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Phrase.hpp"

#include "platform/core/Log.hpp"
#include "platform/storage/Storage.hpp"
#include "state/Player.hpp"
#include "state/PlayerMeta.hpp"

namespace vl {

class Engine;

// The two save files: the run (Player) and the settings and progress (PlayerMeta), in the
// persistent data directory. The engine's services are passed in; the records come from Game::current.
class SaveLoad {
public:
    static constexpr std::string_view SaveFileName = "/Vorlans.vl";
    static constexpr std::string_view SaveMetaFileName = "/VorlansMeta.vl";
    // The last run file that could be read, kept by each save before it replaces the run file.
    static constexpr std::string_view BackupFileName = "/VorlansBackup.vl";
    static constexpr std::string_view RestoredMessage =
        Tr("The saved run was damaged; the previous save was restored.");
    static constexpr std::string_view LostMessage =
        Tr("The saved run could not be read; settings and progress were kept.");
    static constexpr std::string_view SaveFailedMessage = Tr("The game could not be saved.");

    // Writes the run file, then the settings file. A file that cannot be written is logged and ends
    // the save there; the file it would have replaced stays whole. False when anything failed.
    static bool Save(Storage& storage, Log& log);
    // Writes the settings file only.
    static bool SaveMeta(Storage& storage, Log& log);
    // The saved run, or nothing when there is none or it cannot be read (why says which).
    static std::optional<Player> LoadPlayer(const Storage& storage, std::string* why = nullptr);
    // The saved run; when the run file is there but damaged, the backup of the previous save,
    // with RestoredMessage in the log.
    static std::optional<Player> LoadPlayerOrBackup(const Storage& storage, Log& log);
    // A run was saved but neither it nor its backup can be read.
    static bool RunLost(const Storage& storage);
    // The saved settings, or defaults when there are none or they cannot be read.
    static PlayerMeta LoadMeta(const Storage& storage, std::string* why = nullptr);
    // Loads the saved run into Game::current (made if there is none) and gives it. With no
    // readable run it logs "No saved file found." and changes nothing.
    static std::optional<Player> TakeSavedRun(Engine& engine);
    // Takes the saved run and loads its scene at the end of this frame, with no transition
    // (LevelLoader::ContinueSavedRun goes through the loader's). False when there was no run.
    static bool LoadGame(Engine& engine);
    // Removes both files and the backup; a failure to remove one does not stop the other.
    static void DeleteSavedData(Storage& storage);
    // The scene that continues a run; nothing for a game type other than story or adventure.
    static std::optional<std::string> ContinueSceneName(const Player& player);
};

}  // namespace vl
