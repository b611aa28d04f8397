#include "platform/core/Phrase.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vl {
namespace {

// A pretend catalog: each looked-up text in capitals but its places, so what was looked up shows.
std::string Loud(const std::string& text) {
    std::string out = text;
    bool place = false;
    for (char& c : out) {
        place = c == '{' || (place && c != '}');
        if (!place && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

TEST(PhraseTest, PlacesAreFilledAfterEachPartIsLookedUp) {
    Phrase loss(Tr("{attacker} struck her down {where}, in turn {turn}."));
    loss.With("attacker", Tr("A knave"))
        .With("where", Phrase(Tr("on {map}")).With("map", Tr("The River")))
        .WithShown("turn", "3");
    EXPECT_EQ(English(loss), "A knave struck her down on The River, in turn 3.");
    // Every phrase is looked up on its own; the number is not.
    EXPECT_EQ(ShownPhrase(loss, Loud), "A KNAVE STRUCK HER DOWN ON THE RIVER, IN TURN 3.");
    // A verbatim phrase keeps its own words but still fills its places.
    EXPECT_EQ(ShownPhrase(Phrase::Shown("{a}\n{b}").With("a", "yes").WithShown("b", "no"), Loud), "YES\nno");
}

TEST(PhraseTest, PlacesWithoutAPartAndDoubledBracesStayAsWritten) {
    const std::map<std::string, std::string> parts = {{"seed", "42"}};
    auto fill = [&](std::string_view name) -> const std::string* {
        auto it = parts.find(std::string(name));
        return it == parts.end() ? nullptr : &it->second;
    };
    struct Case {
        const char* text;
        const char* filled;
    };
    const Case cases[] = {
        {"Seed {seed}", "Seed 42"},
        {"{seed}{seed}", "4242"},
        {"{other} {seed}", "{other} 42"},
        {"{{seed}} {seed}", "{seed} 42"},
        {"unclosed {seed", "unclosed {seed"},
        {"}", "}"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaces(c.text, fill), c.filled) << c.text;
}

}  // namespace
}  // namespace vl
