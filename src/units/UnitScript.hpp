#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"
#include "units/PieceScript.hpp"
#include "units/TurnEffect.hpp"

namespace vl {

class ComponentType;
class EnemyAI;
class SimpleBoard;
class TileScript;

// A unit on the board: class, strength, statuses and how it is drawn.
class UnitScript : public PieceScript {
public:
    std::string unitClass;
    std::int32_t Str = 1;
    std::int32_t MaxStr = 1;
    std::int32_t XP = 0;
    std::int32_t MaxXP = 3;
    Material defMat = Material::Default;
    Material whiteMat = Material::White;
    Ref<EnemyAI> myAI;
    Ref<SpriteRenderer> myRenderer;
    const SpriteSheet* spriteSheet = nullptr;  // indexed by pose
    std::map<std::string, ObjectRef> OverlayEffects;
    std::vector<std::unique_ptr<TurnEffect>> turnEffects;
    std::vector<std::string> Statuses;
    bool FastMove = false;
    std::string LastPose = "idle";
    float lastY = 0;
    float timer = 0;
    bool Sepuku = false;
    float SepukuTime = 0;

    void Start() override;
    void Update() override;

    TileScript* AISelectTile(SimpleBoard& board);
    void FlashWhite();
    void ResetMaterial();
    void AddTurnEffect(std::unique_ptr<TurnEffect> effect);
    void ResolveEffects();
    void SetEffect(const std::string& name, bool isOn);
    void FacePoint(Vec2 point);
    void TakeDamage(std::int32_t amount);
    void Heal(std::int32_t amount);
    void GainXP(std::int32_t amount);
    void LevelUp(std::int32_t lvls);
    void ChangeClass(std::string which);
    void SetStr(std::int32_t val);
    void ChangePose(std::string pose);
    void ChangeSpriteOrderInLayer(std::int32_t order);
    SpriteRenderer* GetMyRenderer() const { return myRenderer.Get(); }
    void CommitSepuku(float delay);

    // Status words are kept unique.
    bool HasStatus(const std::string& status) const;
    void AddStatus(const std::string& status);
    void RemoveStatus(const std::string& status);

    // Sheet index of a pose word, or -1 for words that are not poses.
    static int PoseIndex(const std::string& pose);
    // The sheet a class is drawn with on either side, or empty for classes without one.
    static std::string SheetPathFor(const std::string& className, bool playerSide);

    static void Describe(ComponentType& type);

private:
    // The sprite renderer that shows the unit: its own, else its first child's.
    SpriteRenderer* FindBodyRenderer() const;
    void SetExtraSpritesEnabled(bool on);
};

}  // namespace vl
