#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vl {

// A file's bytes, or nothing when it cannot be opened or read. Plain C stdio: the browser build
// would otherwise carry the iostreams and their locales for this alone.
inline std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::string bytes;
    // Sized once for a file whose length is known, rather than grown (and copied) as it is read;
    // the reading below still goes to the true end.
    if (std::fseek(in.get(), 0, SEEK_END) == 0) {
        if (const long size = std::ftell(in.get()); size > 0) bytes.reserve(static_cast<std::size_t>(size));
        std::rewind(in.get());
    }
    char chunk[16384];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, in.get());
        bytes.append(chunk, n);
        if (n < sizeof chunk) break;
    }
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

}  // namespace vl
