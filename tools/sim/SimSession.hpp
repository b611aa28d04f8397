#pragma once
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/scene/Ref.hpp"
#include "sim/CommandTable.hpp"

namespace vl {

// A run of the headless driver: one engine, the command table, and the script being read.
class SimSession {
public:
    struct Options {
        std::filesystem::path dataDir = VORLANS_DATA_DIR;
        int renderWidth = 0, renderHeight = 0;  // 0: nothing is drawn
        // The sound output (none: headless state keeping); tests listen with their own.
        std::function<std::unique_ptr<AudioOutput>()> audio;
    };
    explicit SimSession(Options options);
    ~SimSession();

    Engine& engine() { return *engine_; }
    float frameTime = 1.0f / 60.0f;

    // Runs one frame of `frameTime`, then gives the frame to the renderer if there is one.
    void RunFrame();
    // A mouse press at a screen point, released a frame later.
    void Click(Vec2 screen);
    // A touch at a screen point, lifted a frame later.
    void Tap(Vec2 screen);
    // The same on a board point through the main camera; false, with no frame run, without one.
    bool TapBoard(Vec2 boardPoint);
    // Runs frames until a unit's or the map's action is complete, or gone with a scene that
    // its end replaced, or a frame limit guards against one that never ends; the frames run.
    template <class Action>
    int PlayOut(Action& action) {
        constexpr int kActionFrameLimit = 100000;
        Ref<Action> playing = &action;
        int frames = 0;
        while (playing && !playing->IsComplete && frames < kActionFrameLimit) {
            RunFrame();
            ++frames;
        }
        return frames;
    }
    // Run after each frame's step: `framing-dialogues on` looks at each dialogue's view with it.
    std::function<void(Engine&)> watchFrame;
    // What that watch has seen: each dialogue looked at once, when its camera has come to rest.
    struct DialogueFault {
        std::string scene, speaker, line, piece, problem;
    };
    struct DialogueWatch {
        int dialogues = 0;
        int unsettled = 0;     // closed before their camera came to rest: not looked at
        bool waiting = false;  // one is open and not yet looked at: the driver reads on later
        std::vector<DialogueFault> faults;
    };
    DialogueWatch dialogueWatch;
    // A hook that draws each frame (set by --render) and one that writes the frame as a PNG.
    std::function<void(Engine&)> drawFrame;
    std::function<std::string(Engine&, const std::string& file)> writeShot;  // error text or ""

    // Replaces the persistent data directory (the engine is rebuilt around it, before any scene).
    void UseDataDir(const std::filesystem::path& dir);
    // Goes on with the persistent data in memory, starting from a copy of the files of the data
    // directory in use (which is left as it is): nothing more is written to disk.
    void KeepDataInMemory();
    bool DataInMemory() const { return dataInMemory_; }
    // Forgets the temporary data directory without removing it (a forked copy of the driver
    // leaves it to the driver it came from).
    void ReleaseTempDir() { tempDir_.clear(); }

    // True when the commands come from standard input and go to standard output (not a file,
    // not a test's stream), so the driver can be forked.
    bool readsStandardInput = false;
    // A copy made by `fork` that ends at `unfork`, the driver it came from waiting for it.
    bool copyUntilUnfork = false;
    int unforkTells = -1;  // where such a copy tells the driver the line it ended on
    // A copy made by `fork IN OUT`: when its commands end it leaves at once, as `unfork` does,
    // since tearing a whole scene down costs more than a try played on it.
    bool copyOnPipes = false;
    // Lines a copy read for the driver, counted in when the command that waited for it ends.
    int linesElsewhere = 0;

    // Runs the commands of one script; returns false when any failed.
    bool RunScript(std::istream& in, std::ostream& out);

    const Options& options() const { return options_; }
    // The folder of the script being read (included scripts are found from it) and where
    // its output goes.
    std::filesystem::path scriptDir;
    // The script files being run, outermost first, so that none is run inside itself.
    std::vector<std::filesystem::path> scriptsOpen;
    std::ostream* output = nullptr;
    // More command families (the renderer's `shot`).
    void AddCommands(const std::function<void(CommandTable&)>& add);

private:
    Options options_;
    CommandTable table_;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path tempDir_;
    bool dataInMemory_ = false;
};

}  // namespace vl
