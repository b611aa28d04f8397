#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ai/Personality.hpp"
#include "board/TileScript.hpp"
#include "events/TrapEffect.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/data/SceneData.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class EnemyAI;
class GameMaster;
class UnitScript;

// A new unit is created and walks onto a tile (or fights whoever of the other side holds it).
// Holds its trigger until that action is over.
class SpawnTrap : public TrapEffect {
public:
    const ObjectTemplate* PrefabUnit = nullptr;
    std::int32_t Power = 1;
    Ref<TileScript> SpawnTile;
    Ref<TileScript> StartTile;
    Vec2 StartPoint;
    bool StartStunned = false;
    Ref<GameMaster> GM;
    Ref<UnitScript> unit;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override;
    int LookupOrder() const override { return 1; }
    static void Describe(ComponentType& type);
};

// A unit hidden in the scene, on no tile and in no turn list, charges onto the board.
class AmbushTrap : public TrapEffect {
public:
    ObjectRef HiddenUnit;
    std::int32_t Power = 1;
    std::string UnitTag = "EnemyUnit";
    Ref<TileScript> AmbushTile;
    bool StartStunned = false;
    Ref<AudioSource> MySoundEff;
    Ref<GameMaster> GM;
    Ref<UnitScript> uScript;

    // The unit waits off the board unseen: it shows once it charges.
    void Start() override;
    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override;
    int LookupOrder() const override { return 3; }
    static void Describe(ComponentType& type);

private:
    std::vector<Ref<SpriteRenderer>> unseen_;
};

// Changes the terrain of tiles; the units on them are left as they are.
class AlterTileTrap : public TrapEffect {
public:
    std::vector<Ref<TileScript>> tiles;
    bool IsWalkable = true;
    bool IsWater = false;
    bool IsCamp = false;
    const Sprite* NewSprite = nullptr;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override { return true; }
    int LookupOrder() const override { return 5; }
    static void Describe(ComponentType& type);
};

// Slides an object to a world position. The board's record is not updated.
class MoveObjectTrap : public TrapEffect {
public:
    ObjectRef obj;
    Ref<TileScript> UnitAtTile;
    Vec2 NewPosition;
    float Speed = 1;
    Ref<SpriteRenderer> objRenderer;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override;
    int LookupOrder() const override { return 6; }
    static void Describe(ComponentType& type);
};

// Kills one unit after a delay; its tile is free at once.
class KillUnitTrap : public TrapEffect {
public:
    Ref<UnitScript> unit;
    Ref<TileScript> tile;
    float Delay = 0;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override { return true; }
    int LookupOrder() const override { return 7; }
    static void Describe(ComponentType& type);
};

// Kills every unit with a tag, but never one whose class is spared such kills.
class KillAllEnemiesTrap : public TrapEffect {
public:
    std::string TagToKill;
    float Delay = 0;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override { return true; }
    int LookupOrder() const override { return 8; }
    static void Describe(ComponentType& type);
};

class ChangeSpriteTrap : public TrapEffect {
public:
    Ref<SpriteRenderer> spRenderer;
    const Sprite* NewSprite = nullptr;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override { return true; }
    int LookupOrder() const override { return 9; }
    static void Describe(ComponentType& type);
};

// Removes an object (or whatever stands on a tile) once its delay has run out.
class DestroyObjectTrap : public TrapEffect {
public:
    ObjectRef ObjToDestroy;
    Ref<TileScript> UnitOnTile;
    float Delay = 0;
    Ref<GameMaster> GM;
    float Timer = 0;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override;
    int LookupOrder() const override { return 10; }
    static void Describe(ComponentType& type);
};

class DelayTrap : public TrapEffect {
public:
    float DelayTime = 0;
    float Timer = 0;

    void BeginTrap(const TrapStart&) override {}
    bool TrapComplete() override;
    int LookupOrder() const override { return 11; }
    static void Describe(ComponentType& type);
};

// Gives an enemy a new personality.
class ChangeUnitTrap : public TrapEffect {
public:
    Ref<EnemyAI> enemyUnit;
    Ref<TileScript> UnitFromTile;
    Personality NewPersonality = Personality::None;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override;
    int LookupOrder() const override { return 12; }
    static void Describe(ComponentType& type);
};

// Plays a sound from a copy of a template that carries an audio source.
class PlaySoundTrig : public TrapEffect {
public:
    const ObjectTemplate* SoundEffObj = nullptr;

    void BeginTrap(const TrapStart& start) override;
    bool TrapComplete() override { return true; }
    int LookupOrder() const override { return 13; }
    static void Describe(ComponentType& type);
};

// Switches the music to a track by name; an empty name stops it.
class PlayMusicTrig : public TrapEffect {
public:
    std::string TrackToPlay;

    void BeginTrap(const TrapStart&) override {}
    bool TrapComplete() override;
    int LookupOrder() const override { return 14; }
    static void Describe(ComponentType& type);
};

}  // namespace vl
