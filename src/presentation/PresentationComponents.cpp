#include "GameComponents.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "presentation/ArrowScript.hpp"
#include "presentation/CameraScript.hpp"
#include "presentation/LevelLoader.hpp"
#include "presentation/MissileScript.hpp"
#include "presentation/PowBannerScript.hpp"
#include "presentation/StatusUIScript.hpp"

namespace vl {

void RegisterPresentationComponents(ComponentRegistry& registry) {
    registry.Register<ArrowScript>("ArrowScript");
    registry.Register<LevelLoader>("LevelLoader");
    registry.Register<CameraScript>("CameraScript");
    registry.Register<MissileScript>("MissileScript");
    registry.Register<PowBannerScript>("PowBannerScript");
    registry.Register<StatusUIScript>("StatusUIScript");
}

}  // namespace vl
