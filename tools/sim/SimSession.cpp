/*
 * Runs command scripts against one game engine, a line at a time. RunScript looks up the first
 * word of each line in the command table and hands the session itself to the function found, which
 * can then step the engine, send it input or change its storage. What a command returns is printed
 * as a line of JSON. Until UseDataDir or KeepDataInMemory swaps the storage, the game's files go
 * to a temporary folder that lasts as long as the session.
 */
#include "sim/SimSession.hpp"

#include <cstdlib>
#include <sstream>
#include <utility>

#include "GameComponents.hpp"
#include "platform/storage/DirectoryStorage.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "sim/CommandHelpers.hpp"

namespace vl {

namespace fs = std::filesystem;

namespace {

// Larger than any file the game writes.
constexpr std::size_t kMaxCopiedBytes = 64 * 1024 * 1024;

fs::path MakeTempDir() {
    // mkdtemp writes the final name over the X's, so it needs a string it can change. An empty
    // path tells the caller that no folder was made.
    std::string pattern = (fs::temp_directory_path() / "vorlans-sim-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) return made;
    return {};
}

// Splits a line into words, dropping a comment: '#' at the start of a word, outside any JSON string.
std::string StripComment(const std::string& line) {
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inString) {
            // An escaped quote does not end the string: in {"a":"x\" #1"} # note, only the last #
            // starts a comment. A # inside a word, as in a#b, stays too.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

}  // namespace

bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // *end refuses trailing text such as 12x. The range test matters where long has 64 bits:
    // 3000000000 fits there but not in an int. On failure out keeps its old value.
    if (errno || *end || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    // strtof reads "inf" and "nan" without an error, so they are refused here.
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

SimSession::SimSession(Options options) : options_(std::move(options)) {
    AddEngineCommands(table_);
    AddRecordCommands(table_);
    AddSandboxCommands(table_);
    AddAiCommands(table_);
    AddMenuCommands(table_);
    AddRulesCommands(table_);
    AddEventCommands(table_);
    AddMapgenCommands(table_);
    AddAidCommands(table_);
    AddCampaignCommands(table_);
    AddSceneryCommands(table_);
    AddCheckCommands(table_);
    AddResumeCommands(table_);
    AddForkCommands(table_);
    tempDir_ = MakeTempDir();
    EngineOptions e;
    e.dataDir = options_.dataDir;
    // Without a folder of its own the session uses the system's temporary one; tempDir_ then stays
    // empty, which keeps the destructor from removing anything.
    e.storage = std::make_unique<DirectoryStorage>(tempDir_.empty() ? fs::temp_directory_path() : tempDir_);
    e.registerComponents = RegisterGameComponents;
    // The driver shows texts in the language the environment asks for, as the game does.
    e.systemLanguages = SystemLanguages([](const char* name) { return std::getenv(name); });
    if (options_.audio) e.audio = options_.audio();
    if (options_.renderWidth > 0 && options_.renderHeight > 0)
        e.screen = {options_.renderWidth, options_.renderHeight};
    engine_ = std::make_unique<Engine>(std::move(e));
    // A fixed seed, so that each session starts from the same random state.
    engine_->random().Seed(0);
}

SimSession::~SimSession() {
    // The engine goes first, as its storage works in the folder removed below.
    engine_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        fs::remove_all(tempDir_, ec);
    }
}

void SimSession::UseDataDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    engine_->SetStorage(std::make_unique<DirectoryStorage>(dir));
    dataInMemory_ = false;
}

void SimSession::KeepDataInMemory() {
    auto memory = std::make_unique<MemoryStorage>();
    // This refers to the storage in use, so all reading must be done before SetStorage replaces
    // it.
    const Storage& now = engine_->storage();
    std::error_code ec;
    fs::directory_iterator it(fs::path(now.Location()), ec);
    // Stepping with an error code ends the loop on a failure instead of throwing. Subfolders are
    // passed over, and a file save.json is copied under the name /save.json.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        std::string name = "/";
        name += it->path().filename().string();
        if (auto bytes = now.Read(name, kMaxCopiedBytes)) memory->Write(name, *bytes);
    }
    engine_->SetStorage(std::move(memory));
    dataInMemory_ = true;
}

void SimSession::RunFrame() {
    engine_->Step(frameTime);
    // The hooks come after the step, so they see the state this frame produced.
    if (watchFrame) watchFrame(*engine_);
    if (drawFrame) drawFrame(*engine_);
}

void SimSession::Click(Vec2 screen) {
    Input& input = engine_->input();
    input.QueueMouseDown(0, screen);
    RunFrame();
    // Only queued: the release reaches the game with the next frame that is run.
    input.QueueMouseUp(0, screen);
}

void SimSession::Tap(Vec2 screen) {
    TouchForAFrame(engine_->input(), screen, [this] { RunFrame(); });
}

bool SimSession::TapBoard(Vec2 boardPoint) {
    return TapBoardPoint(*engine_, boardPoint, [this] { RunFrame(); });
}

void SimSession::AddCommands(const std::function<void(CommandTable&)>& add) {
    add(table_);
}

bool SimSession::RunScript(std::istream& in, std::ostream& out) {
    output = &out;
    bool allOk = true;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = StripComment(raw);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        CommandArgs args;
        args.line = lineNumber;
        // Only blanks can precede the name, so the first match is the command word itself. For "
        // say  hi there " it ends at 5 and rest starts at 7, giving "hi there" once the trailing
        // blank is cut.
        std::size_t after = line.find(name) + name.size();
        std::size_t restStart = line.find_first_not_of(" \t", after);
        args.rest = restStart == std::string::npos ? "" : line.substr(restStart);
        while (!args.rest.empty() && (args.rest.back() == ' ' || args.rest.back() == '\t'))
            args.rest.pop_back();
        for (std::string w; words >> w;)
            args.words.push_back(w);

        CommandResult result;
        if (const CommandFn* fn = table_.Find(name)) {
            try {
                // An exception becomes an ordinary failed command, and the script goes on with its
                // next line.
                result = (*fn)(*this, args);
            } catch (const std::exception& e) {
                result = CommandResult::Fail(e.what());
            }
        } else {
            result = CommandResult::Fail("unknown command \"" + name + "\"");
        }
        if (!result.error.empty()) {
            allOk = false;
            nlohmann::ordered_json e;
            e["error"] = result.error;
            e["line"] = lineNumber;
            // Replacing invalid UTF-8 keeps dump from throwing on text that a command passes
            // through.
            out << e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        } else if (result.output) {
            out << result.output->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        }
        out.flush();
        lineNumber += std::exchange(linesElsewhere, 0);
    }
    return allOk;
}

}  // namespace vl
