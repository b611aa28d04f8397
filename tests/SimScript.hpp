#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sim/SimSession.hpp"

namespace vl::test {

// The lines a session printed, each as it was written.
inline std::vector<std::string> PrintedLines(const std::string& printed) {
    std::vector<std::string> lines;
    std::istringstream text(printed);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// The lines a driver script prints, each as it was written.
inline std::vector<std::string> RunSimText(const std::string& script) {
    SimSession session(SimSession::Options{});
    std::istringstream in(script);
    std::ostringstream out;
    session.RunScript(in, out);
    return PrintedLines(out.str());
}

// Runs a script in a session the test keeps, failing the test on any error line.
inline void PlayInSession(SimSession& session, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_TRUE(session.RunScript(in, out)) << script << "\n" << out.str();
}

// Runs a script in a session the test keeps: the lines it printed, read as JSON.
inline std::vector<nlohmann::json> RunInSession(SimSession& session, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    session.RunScript(in, out);
    std::vector<nlohmann::json> lines;
    for (const std::string& line : PrintedLines(out.str()))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The same lines read as JSON.
inline std::vector<nlohmann::json> RunSim(const std::string& script) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : RunSimText(script))
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The piece of a dump with that id, or nullptr.
inline const nlohmann::json* PieceById(const nlohmann::json& dump, const nlohmann::json& id) {
    for (const nlohmann::json& p : dump["pieces"])
        if (p["id"] == id) return &p;
    return nullptr;
}

}  // namespace vl::test
