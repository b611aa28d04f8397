// The driver's `fork`: a copy of the driver as it stands, so a tool that tries many ways on from
// one position (the campaign solver) starts each from that position instead of playing the map
// again from its start. A copy either takes the commands up to `unfork` on the same streams, or
// goes on by itself on a pair of named pipes.
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <utility>

#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"

namespace vl {

namespace {

// Long enough for any tool to open its ends; a copy nobody talks to goes away by itself.
constexpr unsigned kOpenSeconds = 30;

// In the copy: its commands come from `in` and its answers go to `out`, both opened here.
bool ServeOn(const std::string& in, const std::string& out) {
    // The driver's own streams are let go at once: whoever waits for the driver's end must not
    // wait for its copies too.
    const int none = open("/dev/null", O_RDWR);
    if (none < 0 || dup2(none, STDIN_FILENO) < 0 || dup2(none, STDOUT_FILENO) < 0) return false;
    close(none);
    alarm(kOpenSeconds);
    const int inFd = open(in.c_str(), O_RDONLY);
    const int outFd = inFd < 0 ? -1 : open(out.c_str(), O_WRONLY);
    alarm(0);
    if (outFd < 0) return false;
    if (dup2(inFd, STDIN_FILENO) < 0 || dup2(outFd, STDOUT_FILENO) < 0) return false;
    close(inFd);
    close(outFd);
    // Whatever the driver had read ahead belongs to the driver, not to its copy.
    __fpurge(stdin);
    std::cin.clear();
    return true;
}

bool IsPipe(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_fifo(path, ec);
}

std::string CannotFork(const SimSession& s) {
    if (!s.readsStandardInput || !s.scriptsOpen.empty())
        return "fork serves only a driver reading its commands from standard input";
    if (s.drawFrame) return "fork does not copy a driver that draws (--render)";
    return {};
}

// What the copy does first: its data is its own, in memory, so copies never write over each
// other's files and none removes the driver's temporary folder.
void BecomeCopy(SimSession& s) {
    s.ReleaseTempDir();
    if (!s.DataInMemory()) s.KeepDataInMemory();
}

// Copies served on pipes end by themselves; their ends are collected at the next fork.
void CollectEndedCopies() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// `fork IN OUT`: a copy that goes on by itself, served on two named pipes.
CommandResult ForkOnPipes(SimSession& s, const std::string& in, const std::string& out) {
    if (!IsPipe(in) || !IsPipe(out)) return CommandResult::Fail("fork takes two named pipes (mkfifo)");
    CollectEndedCopies();
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t copy = fork();
    if (copy < 0) return CommandResult::Fail("fork: the driver could not be copied");
    if (copy > 0) return CommandResult::Print({{"fork", copy}});
    BecomeCopy(s);
    s.copyUntilUnfork = false;
    s.copyOnPipes = true;
    if (s.unforkTells >= 0) close(std::exchange(s.unforkTells, -1));
    if (!ServeOn(in, out)) _exit(3);
    return CommandResult::Nothing();
}

// `fork`: the commands up to `unfork` go to a copy on the same streams, while the driver waits
// as it stood; then it goes on from there.
CommandResult ForkHere(SimSession& s, int line) {
    int told[2];  // the copy tells the line it ended on, so line numbers go on counting
    if (pipe(told) != 0) return CommandResult::Fail("fork: the driver could not be copied");
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t copy = fork();
    if (copy < 0) {
        close(told[0]);
        close(told[1]);
        return CommandResult::Fail("fork: the driver could not be copied");
    }
    if (copy == 0) {
        close(told[0]);
        BecomeCopy(s);
        s.copyUntilUnfork = true;
        s.unforkTells = told[1];
        return CommandResult::Print({{"fork", getpid()}});
    }
    close(told[1]);
    int status = 0;
    while (waitpid(copy, &status, 0) < 0 && errno == EINTR) {
    }
    int last = line;
    if (read(told[0], &last, sizeof last) == static_cast<ssize_t>(sizeof last) && last > line)
        s.linesElsewhere = last - line;
    close(told[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return CommandResult::Fail("the copy ended before its unfork");
    return CommandResult::Print({{"unfork", copy}});
}

CommandResult Fork(SimSession& s, const CommandArgs& a) {
    if (a.words.size() != 0 && a.words.size() != 2)
        return CommandResult::Fail("usage: fork, or fork IN OUT (two named pipes)");
    if (std::string why = CannotFork(s); !why.empty()) return CommandResult::Fail(why);
    return a.words.empty() ? ForkHere(s, a.line) : ForkOnPipes(s, a.words[0], a.words[1]);
}

CommandResult Unfork(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: unfork");
    if (!s.copyUntilUnfork) return CommandResult::Fail("unfork ends only a copy that fork made here");
    std::cout.flush();
    std::fflush(nullptr);
    [[maybe_unused]] const ssize_t n = write(s.unforkTells, &a.line, sizeof a.line);
    _exit(0);
}

}  // namespace

void AddForkCommands(CommandTable& table) {
    table.Add("fork", Fork);
    table.Add("unfork", Unfork);
}

}  // namespace vl
