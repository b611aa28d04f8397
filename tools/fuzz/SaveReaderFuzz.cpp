// Feeds arbitrary bytes to both save file readers. Beyond not crashing, whatever reads as a
// record and can be written again must read back as the same record.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "state/RecordCodec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    const vl::Decoded<vl::Player> run = vl::RecordCodec::DecodePlayer(bytes);
    if (run.value) {
        if (auto again = vl::RecordCodec::EncodePlayer(*run.value)) {
            const vl::Decoded<vl::Player> back = vl::RecordCodec::DecodePlayer(*again);
            if (!back.value || !(*back.value == *run.value)) std::abort();
        }
    } else if (run.error.empty()) {
        std::abort();
    }

    const vl::Decoded<vl::PlayerMeta> meta = vl::RecordCodec::DecodeMeta(bytes);
    if (meta.value) {
        // Compared as bytes: a volume may be NaN, which equals nothing.
        const auto again = vl::RecordCodec::EncodeMeta(*meta.value);
        const vl::Decoded<vl::PlayerMeta> back = vl::RecordCodec::DecodeMeta(again);
        if (!back.value || vl::RecordCodec::EncodeMeta(*back.value) != again) std::abort();
    } else if (meta.error.empty()) {
        std::abort();
    }
    return 0;
}
