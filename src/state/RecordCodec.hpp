#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Expected.hpp"
#include "state/NrbfReader.hpp"
#include "state/Player.hpp"
#include "state/PlayerMeta.hpp"

namespace vl {

// Turns our two saved records into MS-NRBF streams and back. The bytes follow what the format's
// reference serializer writes for these classes, so any writer of the format can read and write our
// saves; the reader finds members by name, so order, extra members or the library name don't matter.
class RecordCodec {
public:
    // The library our two classes are said to live in. Files naming another library read as well.
    static constexpr std::string_view kLibraryName =
        "Vorlans, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The runtime's generic list of roster entries.
    static std::string ListClassName();

    // Refused, with the reason, when the record would break a limit that the reader enforces (a
    // string too long, too many records, too many bytes): such a file could not be read back.
    static Expected<std::vector<std::uint8_t>> EncodePlayer(const Player& player,
                                                            const NrbfLimits& limits = {});
    static std::vector<std::uint8_t> EncodeMeta(const PlayerMeta& meta);

    static Expected<Player> DecodePlayer(std::span<const std::uint8_t> bytes, const NrbfLimits& limits = {});
    static Expected<PlayerMeta> DecodeMeta(std::span<const std::uint8_t> bytes,
                                           const NrbfLimits& limits = {});

    // Member types of our classes, for records written without them.
    static std::optional<NrbfSlotType> MemberTypeHint(std::string_view className,
                                                      std::string_view memberName);
};

}  // namespace vl
