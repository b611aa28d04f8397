// Feeds arbitrary bytes to both save file readers. Beyond not crashing, whatever reads as a
// record and can be written again must read back as the same record.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "state/RecordCodec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    const vl::Expected<vl::Player> run = vl::RecordCodec::DecodePlayer(bytes);
    if (run.ok()) {
        if (auto again = vl::RecordCodec::EncodePlayer(*run)) {
            const vl::Expected<vl::Player> back = vl::RecordCodec::DecodePlayer(*again);
            if (!back.ok() || !(*back == *run)) std::abort();
        }
    } else if (run.error().empty()) {
        std::abort();
    }

    const vl::Expected<vl::PlayerMeta> meta = vl::RecordCodec::DecodeMeta(bytes);
    if (meta.ok()) {
        // Compared as bytes: a volume may be NaN, which equals nothing.
        const auto again = vl::RecordCodec::EncodeMeta(*meta);
        const vl::Expected<vl::PlayerMeta> back = vl::RecordCodec::DecodeMeta(again);
        if (!back.ok() || vl::RecordCodec::EncodeMeta(*back) != again) std::abort();
    } else if (meta.error().empty()) {
        std::abort();
    }
    return 0;
}
