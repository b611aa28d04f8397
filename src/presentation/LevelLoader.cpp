#include "presentation/LevelLoader.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

void LevelLoader::LoadNextLevel() {
    if (!NextScene.empty()) scene().RequestLoad(NextScene);
}

void LevelLoader::Describe(ComponentType& type) {
    type.Field("NextScene", &LevelLoader::NextScene).Method("LoadNextLevel", &LevelLoader::LoadNextLevel);
}

}  // namespace vl
