#include "presentation/LevelLoader.hpp"

#include "platform/ComponentRegistry.hpp"
#include "platform/Scene.hpp"

namespace vl {

void LevelLoader::LoadNextLevel() {
    if (!NextScene.empty()) scene().RequestLoad(NextScene);
}

void LevelLoader::Describe(ComponentType& type) {
    type.Field("NextScene", &LevelLoader::NextScene).Method("LoadNextLevel", &LevelLoader::LoadNextLevel);
}

}  // namespace vl
