#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vl {

// Every text the interface shows passes through here on its way to the screen, so texts can be
// shown in another language. `Long` is a test language: each word 40 % longer, its letters
// accented, so a layout made for English is seen to hold for longer and taller words.
enum class TextLanguage { Plain, Long };

std::string ShownText(TextLanguage language, std::string_view text);
// "plain" or "long"; none for anything else.
std::optional<TextLanguage> TextLanguageNamed(std::string_view name);

}  // namespace vl
