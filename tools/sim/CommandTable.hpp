#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

class SimSession;

// One command line: its words after the command's name, the rest of the line as typed
// (for JSON arguments), and its line number.
struct CommandArgs {
    std::vector<std::string> words;
    std::string rest;
    int line = 0;
};

// What a command did: a line of JSON to print (keys in the order they were added), nothing,
// or an error.
struct CommandResult {
    std::optional<nlohmann::ordered_json> output;
    std::string error;  // non-empty: the command failed

    static CommandResult Print(nlohmann::ordered_json j) { return {std::move(j), {}}; }
    static CommandResult Nothing() { return {}; }
    static CommandResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }
};

using CommandFn = std::function<CommandResult(SimSession&, const CommandArgs&)>;

class CommandTable {
public:
    void Add(std::string name, CommandFn fn) { commands_[std::move(name)] = std::move(fn); }
    const CommandFn* Find(std::string_view name) const {
        auto it = commands_.find(name);
        return it == commands_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, CommandFn, std::less<>> commands_;
};

// The command families, each in its own file.
void AddEngineCommands(CommandTable& table);
void AddRecordCommands(CommandTable& table);
void AddSandboxCommands(CommandTable& table);
void AddAiCommands(CommandTable& table);
void AddMenuCommands(CommandTable& table);
void AddRulesCommands(CommandTable& table);
void AddEventCommands(CommandTable& table);
void AddMapgenCommands(CommandTable& table);
void AddAidCommands(CommandTable& table);
void AddCampaignCommands(CommandTable& table);
void AddSceneryCommands(CommandTable& table);
void AddCheckCommands(CommandTable& table);
void AddResumeCommands(CommandTable& table);
void AddForkCommands(CommandTable& table);

// Word helpers shared by the commands: whole numbers and floats that must parse completely.
bool ParseInt(const std::string& text, int& out);
bool ParseFloat(const std::string& text, float& out);

}  // namespace vl
