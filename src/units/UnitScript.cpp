/*
 * Keeps one unit's strength, experience, class, statuses and looks. Start finds the renderer and
 * applies the class, which picks the sprite sheet and a starting status; later poses draw from
 * that sheet. Strength changes stay within 0 and the maximum, and effects added during a turn wait
 * in a list until ResolveEffects runs them. Update handles only drawing order and a delayed death.
 */
#include "units/UnitScript.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "ai/EnemyAI.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Animator.hpp"
#include "rules/UnitClasses.hpp"
#include "units/BoardRules.hpp"
#include "units/UnitBadge.hpp"

namespace vl {

namespace {

// The position in this list is the frame number in the sprite sheet, so "drown" is frame 6.
// Reordering it would show the wrong pictures.
constexpr std::array<std::string_view, 7> kPoses{"idle", "charge",  "rest", "cheer",
                                                 "dead", "special", "drown"};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Tells whether the unit shows the first frame of a sheet: "x_0" matches, "x_10" does not.
bool EndsWithFirstFrame(const Sprite* sprite) {
    return sprite && sprite->name.size() >= 2 && sprite->name.compare(sprite->name.size() - 2, 2, "_0") == 0;
}

SpriteRenderer* RendererOfChild(const SceneObject& o, std::size_t i) {
    SceneObject* child = o.Child(i).Get();
    return child ? child->GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

// Matches lower case only; an empty or unknown name gives -1.
int UnitScript::PoseIndex(const std::string& pose) {
    for (std::size_t i = 0; i < kPoses.size(); ++i)
        if (kPoses[i] == pose) return static_cast<int>(i);
    return -1;
}

std::string UnitScript::SheetPathFor(const std::string& className, bool playerSide) {
    const UnitClass* row = FindUnitClass(className);
    if (!row) return {};
    return std::string(playerSide ? row->playerSheet : row->otherSheet);
}

SpriteRenderer* UnitScript::FindBodyRenderer() const {
    if (auto* own = object().GetComponent<SpriteRenderer>()) return own;
    return RendererOfChild(object(), 0);
}

// Children 1 and 2 only, since child 0 may hold the body itself.
void UnitScript::SetExtraSpritesEnabled(bool on) {
    for (std::size_t i = 1; i <= 2; ++i)
        if (SpriteRenderer* r = RendererOfChild(object(), i)) r->enabled = on;
}

void UnitScript::Start() {
    myAI = object().GetComponent<EnemyAI>();
    myRenderer = FindBodyRenderer();
    if (SpriteRenderer* r = myRenderer.Get()) defMat = r->material;
    // Has to follow the renderer lookup and the saving of defMat. Reapplying the class the unit
    // already has lower-cases its name and sets its sheet and starting status.
    ChangeClass(unitClass);
    if (ObjectRef overlays = object().FindChild("UnitOverlayEffects")) {
        overlays->VisitTree(false, [this](const SceneObject& o) {
            if (o.GetComponent<Animator>()) OverlayEffects[o.Name()] = o.Ref();
            return true;
        });
        // Switched off only after the walk: a deactivated object hides its own children from it.
        for (auto& [name, overlay] : OverlayEffects)
            if (SceneObject* o = overlay.Get()) o->SetActive(false);
    }
}

void UnitScript::Update() {
    const float y = object().Position().y;
    if (y != lastY) {
        lastY = y;
        // Units lower on the board are drawn in front: y 0 gives 6, y 1 gives 2. It is recomputed
        // only when y changes, so an order set through ChangeSpriteOrderInLayer lasts until the
        // unit next moves up or down.
        if (SpriteRenderer* r = myRenderer.Get()) r->sortingOrder = static_cast<int>(6 - 4 * lastY);
    }
    if (!Sepuku) return;
    timer += engine().time().deltaTime;
    if (timer >= SepukuTime) {
        Str = std::max(Str - 99, 0);
        ChangePose("dead");
        scene().Destroy(objectRef(), 1);
    }
}

// Null means the unit picks nothing: no AI, personality None, off the board or no choice found.
// The off-board test comes before the position is cut down to a cell.
TileScript* UnitScript::AISelectTile(SimpleBoard& board) {
    const EnemyAI* ai = myAI.Get();
    if (!ai || ai->personality == Personality::None) return nullptr;
    const Vec2 at = WorldToBoard(object().Position().xy());
    if (board.IsOffBoard(at)) return nullptr;
    const std::optional<Cell> choice = EnemyTileNow(board, TruncateToCell(at), unitClass, ai->personality);
    return choice ? board.Tiles[choice->x][choice->y].Get() : nullptr;
}

void UnitScript::FlashWhite() {
    if (SpriteRenderer* r = myRenderer.Get()) r->material = whiteMat;
    scene().Invoke(*this, 0.15f, [this] { ResetMaterial(); });
}

void UnitScript::ResetMaterial() {
    if (SpriteRenderer* r = myRenderer.Get()) r->material = defMat;
}

void UnitScript::AddTurnEffect(std::unique_ptr<TurnEffect> effect) {
    turnEffects.push_back(std::move(effect));
}

void UnitScript::ResolveEffects() {
    // Taken out first: an effect resolving here must not disturb the walk, and one added
    // meanwhile waits for the next turn start.
    std::vector<std::unique_ptr<TurnEffect>> due = std::move(turnEffects);
    turnEffects.clear();
    for (const auto& effect : due)
        effect->Resolve();
}

void UnitScript::SetEffect(const std::string& name, bool isOn) {
    auto it = OverlayEffects.find(name);
    if (it == OverlayEffects.end()) return;
    if (SceneObject* o = it->second.Get()) o->SetActive(isOn);
}

void UnitScript::FacePoint(Vec2 point) {
    SceneObject& self = object();
    const Vec3 at = self.Position();
    // A point straight above or below gives no side, so the unit keeps facing as it did.
    if (point.x == at.x) return;
    const bool right = point.x > at.x;
    const std::vector<UnitBadge*> badges = self.GetComponentsInChildren<UnitBadge>(true);
    // The picture faces left at scale 1 and is mirrored to face right. Child signs would be
    // mirrored too, so the badges are told afterwards and can put themselves right.
    self.SetLocalScale(right ? Vec3{-1, 1, 1} : Vec3{1, 1, 1});
    for (UnitBadge* badge : badges)
        badge->FollowFacing(at, right);
}

void UnitScript::TakeDamage(std::int32_t amount) {
    Str = std::max(Str - amount, 0);
}

void UnitScript::Heal(std::int32_t amount) {
    Str = std::min(Str + amount, MaxStr);
}

// XP below zero marks a unit that has reached the top and gains no more. With MaxXP 10 and XP 7, a
// gain of 15 makes 22: two levels, with 2 left over. Reaching 9 drops the remainder, and the MaxXP
// test keeps a zero from looping forever.
void UnitScript::GainXP(std::int32_t amount) {
    if (XP < 0) return;
    XP += amount;
    while (MaxXP > 0 && XP >= MaxXP) {
        ++Str;
        ++MaxStr;
        XP -= MaxXP;
        if (MaxStr >= 9) {
            MaxStr = 9;
            Str = std::min(Str, MaxStr);
            XP = -1;
            return;
        }
    }
}

// Also heals fully: at MaxStr 7, three levels give 9 for both values. XP is left alone.
void UnitScript::LevelUp(std::int32_t lvls) {
    MaxStr = std::min(MaxStr + lvls, 9);
    Str = MaxStr;
}

// Pending turn effects are dropped without being resolved, along with the statuses. An unknown
// class name is still stored, but the old sheet stays and no starting status is given.
void UnitScript::ChangeClass(std::string which) {
    unitClass = Lower(std::move(which));
    Statuses.clear();
    turnEffects.clear();
    const SpriteSheet* loaded = nullptr;
    if (const UnitClass* row = FindUnitClass(unitClass)) {
        const bool playerSide = object().CompareTag("PlayerUnit");
        loaded = engine().resources().Sheet(playerSide ? row->playerSheet : row->otherSheet);
        if (loaded) spriteSheet = loaded;
        if (!row->startStatus.empty() && (playerSide || !row->startStatusPlayerOnly))
            AddStatus(std::string(row->startStatus));
    }
    // Before Start has run, myRenderer is not set yet, so the renderer is searched for.
    SpriteRenderer* r = myRenderer ? myRenderer.Get() : FindBodyRenderer();
    // Only a unit showing a first frame gets the new standing picture; one in another pose keeps
    // it until the next ChangePose.
    if (!r || !loaded || !EndsWithFirstFrame(r->sprite)) return;
    if (const Sprite* s = loaded->At(static_cast<std::size_t>(UnitClassOf(unitClass).standingFrame)))
        r->sprite = s;
}

void UnitScript::SetStr(std::int32_t val) {
    Str = val;
    MaxStr = val;
}

void UnitScript::ChangePose(std::string pose) {
    LastPose = Lower(std::move(pose));
    SpriteRenderer* r = myRenderer.Get();
    // Any call brings a hidden unit back, even with an unknown pose; an empty one then hides it
    // again below.
    if (r && !r->enabled) {
        r->enabled = true;
        SetExtraSpritesEnabled(true);
    }
    if (const int index = PoseIndex(LastPose); index >= 0) {
        if (r && spriteSheet)
            if (const Sprite* s = spriteSheet->At(static_cast<std::size_t>(index))) r->sprite = s;
    } else if (LastPose.empty()) {
        if (r) r->enabled = false;
        SetExtraSpritesEnabled(false);
    }
}

void UnitScript::ChangeSpriteOrderInLayer(std::int32_t order) {
    if (SpriteRenderer* r = myRenderer.Get()) r->sortingOrder = order;
}

// Only starts the countdown, from zero again if one was running; Update carries out the death.
void UnitScript::CommitSepuku(float delay) {
    timer = 0;
    Sepuku = true;
    SepukuTime = delay;
}

bool UnitScript::HasStatus(const std::string& status) const {
    return std::find(Statuses.begin(), Statuses.end(), status) != Statuses.end();
}

// Keeps each status at most once, so adding one twice still takes a single removal.
void UnitScript::AddStatus(const std::string& status) {
    if (!HasStatus(status)) Statuses.push_back(status);
}

void UnitScript::RemoveStatus(const std::string& status) {
    std::erase(Statuses, status);
}

void UnitScript::Describe(ComponentType& type) {
    type.Field("Team", &UnitScript::Team)
        .Field("unitClass", &UnitScript::unitClass)
        .Field("Str", &UnitScript::Str)
        .Field("MaxStr", &UnitScript::MaxStr)
        .Field("XP", &UnitScript::XP)
        .Field("whiteMat", &UnitScript::whiteMat);
}

}  // namespace vl
