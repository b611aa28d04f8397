#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"
#include "turns/TurnHooks.hpp"

namespace vl {

class ComponentType;
class TileScript;
struct ObjectTemplate;
struct VorlanInfo;

// Places the saved roster on a story map's start tiles. Entering a map that has one saves the
// game.
class LevelInitializer : public MapSetUp {
public:
    Ref<TileScript> Unit1StartTile;
    Ref<TileScript> Unit2StartTile;
    Ref<TileScript> Unit3StartTile;
    const ObjectTemplate* PlayerUnit = nullptr;
    ObjectRef Viri;

    // Before the turn controller, which calls LoadVorlans.
    int StartOrder() const override { return -50; }
    void Start() override;

    void LoadVorlans();
    void SetUpMap() override { LoadVorlans(); }
    void LoadVorlan(const VorlanInfo& info, Vec2 loc);

    static void Describe(ComponentType& type);
};

}  // namespace vl
