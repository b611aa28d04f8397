/*
 * Input goes through a temporary file because popen opens the pipe one way only, here for reading
 * the output.
 */
#pragma once
// Runs the built vorlans-sim with arguments and standard input, and collects its output lines.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vl {

struct RunResult {
    std::vector<std::string> lines;
    int exitCode = -1;
};

inline RunResult RunSim(const std::string& arguments, const std::string& input = "",
                        const std::string& environment = "") {
    // The process id keeps test processes that run side by side from sharing an input file.
    std::filesystem::path inputFile =
        std::filesystem::temp_directory_path() / ("vorlans-sim-input-" + std::to_string(::getpid()));
    std::ofstream(inputFile) << input;
    std::string command = environment + " " + std::string(VORLANS_SIM_PATH) + " " + arguments + " < " +
                          inputFile.string() + " 2>/dev/null";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string line;
    char buffer[4096];
    // fgets hands over at most 4095 characters, so a longer line arrives in pieces and is complete
    // only at its newline.
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            result.lines.push_back(line);
            line.clear();
        }
    }
    int status = ::pclose(pipe);
    // A run ended by a signal has no exit status and reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(inputFile);
    return result;
}

}  // namespace vl
