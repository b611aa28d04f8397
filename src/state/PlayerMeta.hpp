#pragma once
#include <cstdint>

namespace vl {

// Settings and progress that outlive runs; saved to the settings file.
struct PlayerMeta {
    bool CompletedTutorial = false;
    bool CompletedCampaign = false;
    std::int32_t BestAdventureMap = 0;
    std::int32_t BestStoryMap = 0;
    float MusicVolume = 1.0f;
    float SoundEffVol = 1.0f;

    bool operator==(const PlayerMeta&) const = default;
};

}  // namespace vl
