// Feeds arbitrary bytes to the reader of the map in play, straight and as the file beside two
// save files. Beyond not crashing: a record that reads is written again as the same record, a
// refusal always says why, and the save files are never touched.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/core/Log.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "state/MapInPlay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vl::Expected<vl::MapInPlay> record = vl::MapInPlay::FromJson(text);
    if (record.ok()) {
        const vl::Expected<vl::MapInPlay> back = vl::MapInPlay::FromJson(record->ToJson());
        if (!back.ok() || !(*back == *record)) std::abort();
    } else if (record.error().empty()) {
        std::abort();
    }

    vl::MemoryStorage storage;
    vl::Log log;
    const std::uint8_t run[] = {1, 2, 3}, meta[] = {4, 5};
    storage.Write("/Vorlans.vl", run);
    storage.Write("/VorlansMeta.vl", meta);
    storage.Write(vl::MapInPlay::FileName, std::span<const std::uint8_t>(data, size));
    vl::Player player;
    if (record.ok()) player = record->run;
    const auto taken = vl::MapInPlay::Take(storage, log, player, record.ok() ? record->scene : "Story5");
    if (taken.has_value() != record.ok()) std::abort();
    if (!taken && (log.TakeNew().size() != 1 || storage.Exists(vl::MapInPlay::FileName))) std::abort();
    if (storage.Read("/Vorlans.vl", 16)->size() != 3 || storage.Read("/VorlansMeta.vl", 16)->size() != 2)
        std::abort();
    return 0;
}
