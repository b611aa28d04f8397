/*
 * Fades tall obstacles that hide something the player needs to see, and brings them back
 * afterwards. Each frame Update has GatherBoard list the tall obstacles and then the sprites that
 * must stay visible, tests one list against the other by draw order and overlap, and lets EaseAll
 * move the opacities. The obstacles must be listed first, because the second list is filtered by
 * their boxes and by the last of them drawn. What stands on a cell and the painted part of each
 * picture are cached between frames, while world positions are worked out afresh.
 */
#include "board/SeeThroughScenery.hpp"

#include <algorithm>
#include <cmath>

#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/scene/SceneObject.hpp"

namespace vl {

namespace {

// Units, the Queen and the pickups the player may walk to.
bool IsPieceTag(const SceneObject& o) {
    return o.CompareTag("PlayerUnit") || o.CompareTag("EnemyUnit") || o.CompareTag("NeutralUnit") ||
           o.CompareTag("Queen") || o.CompareTag("Powerup");
}

// Obstacles without a height count as tall, as they do for shots.
bool IsTallScenery(const SceneObject& o) {
    if (!o.CompareTag("Doodad")) return false;
    const auto* doodad = o.GetComponent<DoodadScript>();
    return !doodad || doodad->MyHeight == HeightLvl::Tall;
}

// Has to pass before PaintedBounds is called, which uses the sprite and its sheet unchecked. An
// obstacle faded to 0.5 still counts as painting, so it goes on being tested and does not flicker
// back.
bool Paints(const SpriteRenderer& r) {
    return r.enabled && r.sprite && r.sprite->sheet && r.color.a > 0.01f && r.object().ActiveInHierarchy();
}

DrawRank RankOf(const SpriteRenderer& r) {
    return {r.sortingOrder, r.object().Serial()};
}

// The rectangle a tile's diamond fully fills: a highlight is hidden when its middle is.
PaintedBox Middle(const PaintedBox& b) {
    // Cuts a quarter off each side: a box from (0, 0) to (2, 1) becomes (0.5, 0.25) to (1.5,
    // 0.75).
    const float w = (b.right - b.left) * 0.25f, h = (b.top - b.bottom) * 0.25f;
    return {b.left + w, b.bottom + h, b.right - w, b.top - h};
}

}  // namespace

float CoveredShare(const PaintedBox& thing, const PaintedBox& cover) {
    const float area = thing.Area();
    // Avoids dividing by zero for a thing that paints nothing. Boxes that do not meet give an
    // inverted overlap, whose Area is 0. A unit square covered from its middle rightwards gives
    // 0.5.
    if (area <= 0) return 0;
    const PaintedBox both{std::max(thing.left, cover.left), std::max(thing.bottom, cover.bottom),
                          std::min(thing.right, cover.right), std::min(thing.top, cover.top)};
    return both.Area() / area;
}

bool HidesFromView(const PaintedBox& scenery, DrawRank sceneryRank, const PaintedBox& thing,
                   DrawRank thingRank) {
    // Overlap counts only when the thing is drawn before the scenery; a share of exactly
    // kHiddenShare is already enough.
    return thingRank.DrawsBefore(sceneryRank) &&
           CoveredShare(thing, scenery) >= SeeThroughScenery::kHiddenShare;
}

float EaseOpacity(float alpha, float target, float ratePerSecond, float seconds) {
    // At 3.33 per second, 0.03 seconds moves the opacity by about 0.1, so 1 becomes 0.9 on the way
    // to 0.5. The clamps below return the target itself once it is reached, and EaseAll relies on
    // that for its exact comparison.
    const float step = std::max(0.0f, ratePerSecond * seconds);
    return alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
}

void SeeThroughScenery::Start() {
    board_ = object().GetComponent<SimpleBoard>();
}

void SeeThroughScenery::Update() {
    // Every flag is lowered before the obstacles are tested, so one that no longer hides anything
    // keeps its entry and eases back instead of staying faint.
    GatherBoard();
    for (Faded& f : faded_)
        f.hiding = false;
    for (const Seen& scenery : tall_)
        if (HidesSomething(scenery)) FadedEntry(*scenery.sprite).hiding = true;
    // Dividing by the scale undoes it: at scale 2, a deltaTime of 0.04 counts as 0.02 seconds. A
    // scale of 0 cannot be divided by, so deltaTime is then used as it is.
    const Time& time = engine().time();
    // Unhurried by the game's animation speed: this is the interface, not the play.
    EaseAll(time.timeScale > 0 ? time.deltaTime / time.timeScale : time.deltaTime);
}

void SeeThroughScenery::GatherBoard() {
    // Both lists are emptied before any early return, since their sprite pointers hold for one
    // frame only. Without a board they stay empty and faded scenery eases back.
    tall_.clear();
    mustShow_.clear();
    const SimpleBoard* board = board_.Get();
    if (!board) return;
    PaintedBox reach{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const TileScript* tile = board->Tiles[x][y].Get();
            if (!tile) continue;
            const CellLook& look = LookOf(*tile, cells_[x][y]);
            if (!look.tall) continue;
            // LookOf sets tall only together with storing a sprite, so front() has an element; the
            // sprite itself may have gone since, hence the null test.
            SpriteRenderer* r = look.sprites.front().Get();
            if (!r || !Paints(*r)) continue;
            const PaintedBox box = PaintedBounds(*r);
            tall_.push_back({r, box, RankOf(*r)});
            reach = {std::min(reach.left, box.left), std::min(reach.bottom, box.bottom),
                     std::max(reach.right, box.right), std::max(reach.top, box.top)};
        }
    // Nothing can be hidden on a board without tall scenery.
    if (tall_.empty()) return;
    // The highest rank among the obstacles. Whatever is not drawn before it cannot be hidden by
    // any of them, so AddMustShow can drop it with one comparison.
    lastTall_ = std::max_element(tall_.begin(), tall_.end(), [](const Seen& a, const Seen& b) {
                    return a.rank.DrawsBefore(b.rank);
                })->rank;
    // Needs a pass of its own: NearScenery and AddMustShow read tall_ and lastTall_, which are
    // complete only now.
    for (const auto& column : cells_)
        for (const CellLook& look : column) {
            if (const SpriteRenderer* r = look.highlight.Get();
                r && r->object().ActiveSelf() && NearScenery(r->object().Position().xy()) && Paints(*r))
                AddMustShow(*r, true);
            if (look.tall || look.sprites.empty()) continue;
            const SceneObject* piece = look.occupant.Get();
            if (!piece || !NearScenery(piece->Position().xy())) continue;
            for (const Ref<SpriteRenderer>& sprite : look.sprites)
                if (const SpriteRenderer* r = sprite.Get(); r && Paints(*r)) AddMustShow(*r, false);
        }
}

// Whether any tall scenery comes near enough to a figure standing at `foot` to hide part of it.
bool SeeThroughScenery::NearScenery(Vec2 foot) const {
    // A rough test in world units that spares most work on bounds. A foot at (0, 0) stands for a
    // figure from -0.6 to 0.6 across and -0.3 to 1.3 up; a figure that meets no obstacle's box is
    // not examined further.
    constexpr float kHalfWidth = 0.6f, kBelow = 0.3f, kHeight = 1.3f;
    return std::any_of(tall_.begin(), tall_.end(), [&](const Seen& t) {
        return t.box.left < foot.x + kHalfWidth && t.box.right > foot.x - kHalfWidth &&
               t.box.bottom < foot.y + kHeight && t.box.top > foot.y - kBelow;
    });
}

// What stands on a tile, looked into again only when someone else stands there.
const SeeThroughScenery::CellLook& SeeThroughScenery::LookOf(const TileScript& tile, CellLook& look) {
    // The highlight is the tile's first child. It is looked up until found and then kept, whoever
    // comes to stand on the tile.
    if (!look.highlight)
        if (const SceneObject* highlight = tile.object().Child(0).Get())
            look.highlight = highlight->GetComponent<SpriteRenderer>();
    // While the occupant stays the same its sprite list is reused, so a sprite added to it later
    // is not noticed until the occupant changes.
    if (look.occupant == tile.Occupant) return look;
    look.occupant = tile.Occupant;
    look.tall = false;
    look.sprites.clear();
    const SceneObject* piece = tile.Occupant.Get();
    if (!piece) return look;
    // Whether a sprite is enabled and active is not stored; Paints asks that each frame. A tall
    // obstacle without a sprite leaves the cell neither tall nor holding pictures, and so it is
    // ignored.
    if (IsTallScenery(*piece)) {
        if (auto* r = piece->GetComponentInChildren<SpriteRenderer>(true)) {
            look.tall = true;
            look.sprites.emplace_back(r);
        }
    } else if (IsPieceTag(*piece)) {
        // The figure with its banner, status icon, bar and the effects that play over it.
        for (SpriteRenderer* r : piece->GetComponentsInChildren<SpriteRenderer>(true))
            look.sprites.emplace_back(r);
    }
    return look;
}

void SeeThroughScenery::AddMustShow(const SpriteRenderer& sprite, bool middleOnly) {
    // Drawn over every tall obstacle (banners and icons are): nothing can hide it.
    if (!RankOf(sprite).DrawsBefore(lastTall_)) return;
    const PaintedBox box = PaintedBounds(sprite);
    if (box.Area() <= 0) return;
    // Entries here are compared by box and rank alone, so they carry no sprite pointer.
    mustShow_.push_back({nullptr, middleOnly ? Middle(box) : box, RankOf(sprite)});
}

bool SeeThroughScenery::HidesSomething(const Seen& scenery) const {
    return std::any_of(mustShow_.begin(), mustShow_.end(), [&](const Seen& s) {
        return HidesFromView(scenery.box, scenery.rank, s.box, s.rank);
    });
}

SeeThroughScenery::Faded& SeeThroughScenery::FadedEntry(SpriteRenderer& sprite) {
    for (Faded& f : faded_)
        if (f.sprite.Get() == &sprite) return f;
    // The opacity is recorded before any fading, as the value to return to. The entry must
    // therefore last until the sprite is back there, or a half-faded value would be taken for its
    // resting one. The reference holds only until faded_ next changes size.
    return faded_.emplace_back(Faded{Ref<SpriteRenderer>(&sprite), sprite.color.a, false});
}

void SeeThroughScenery::EaseAll(float seconds) {
    // (1 - 0.5) / 0.15 is about 3.33 per second, so a fully opaque obstacle takes 0.15 seconds to
    // reach 0.5.
    const float rate = (1 - kSeeThroughAlpha) / kFadeSeconds;
    std::erase_if(faded_, [&](Faded& f) {
        SpriteRenderer* sprite = f.sprite.Get();
        if (!sprite) return true;
        // The smaller value is taken so that scenery resting at, say, 0.3 is not made more solid
        // while it hides something.
        const float target = f.hiding ? std::min(f.restAlpha, kSeeThroughAlpha) : f.restAlpha;
        sprite->color.a = EaseOpacity(sprite->color.a, target, rate, seconds);
        // Returning true drops the entry, once the sprite no longer hides anything and is exactly
        // at its resting opacity.
        return !f.hiding && sprite->color.a == f.restAlpha;
    });
}

// Turns the painted pixels into a world box: each corner is measured from the pivot, divided by
// pixels per unit and put through the object's matrix. With width 64, pivot 0.5 and 32 pixels per
// unit, pixel 48 lies 0.5 right of the pivot. All four corners are taken, since a turned or
// mirrored object can make any of them the outermost. A picture with nothing painted gives an
// empty box.
PaintedBox SeeThroughScenery::PaintedBounds(const SpriteRenderer& r) {
    const Sprite& sprite = *r.sprite;
    if (sprite.pixelsPerUnit <= 0) return {};
    const PaintedBox px = PaintedPixels(sprite);
    if (px.Area() <= 0) return {};
    const float ppu = sprite.pixelsPerUnit;
    const float ox = sprite.pivot.x * static_cast<float>(sprite.width);
    const float oy = sprite.pivot.y * static_cast<float>(sprite.height);
    const Affine2 world = r.object().WorldMatrix();
    PaintedBox out{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const float x : {px.left, px.right})
        for (const float y : {px.bottom, px.top}) {
            const Vec2 at = world.Apply({(x - ox) / ppu, (y - oy) / ppu});
            out = {std::min(out.left, at.x), std::min(out.bottom, at.y), std::max(out.right, at.x),
                   std::max(out.top, at.y)};
        }
    return out;
}

// In the picture's own pixels, from its bottom left: where its pixels are not clear.
const PaintedBox& SeeThroughScenery::PaintedPixels(const Sprite& sprite) {
    // The index fills the low 20 bits below the sheet's version, so pictures of one version keep
    // separate keys while their index is under 1,048,576. A new version leads to a new scan.
    const std::uint64_t key = (sprite.sheet->version << 20) ^ static_cast<std::uint64_t>(sprite.index);
    if (auto it = paintedPixels_.find(key); it != paintedPixels_.end()) return it->second;
    const SpriteSheet& sheet = *sprite.sheet;
    // The limits start inside out, so a picture with no painted pixel leaves right below left and
    // yields the empty box.
    int left = sprite.width, right = -1, top = sprite.height, bottom = -1;  // rows counted from the top
    for (int row = 0; row < sprite.height; ++row)
        for (int col = 0; col < sprite.width; ++col) {
            const int ax = sprite.x + col, ay = sprite.y + row;
            if (ax < 0 || ay < 0 || ax >= sheet.atlasWidth || ay >= sheet.atlasHeight) continue;
            const std::size_t at = static_cast<std::size_t>(ay) * static_cast<std::size_t>(sheet.atlasWidth) +
                                   static_cast<std::size_t>(ax);
            if (at >= sheet.pixels.size() || (sheet.pixels[at] & 0xFF) == 0) continue;
            left = std::min(left, col);
            right = std::max(right, col);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    PaintedBox box;
    // Rows run downwards but the box has y up, so they are flipped, and the + 1 takes in the whole
    // last pixel. With height 10 and painted rows 2 to 4, bottom is 5 and top is 8.
    if (right >= left && bottom >= top)
        box = {static_cast<float>(left), static_cast<float>(sprite.height - 1 - bottom),
               static_cast<float>(right + 1), static_cast<float>(sprite.height - top)};
    // References to elements of an unordered_map survive later insertions, so the result can be
    // handed out by reference.
    return paintedPixels_.emplace(key, box).first->second;
}

}  // namespace vl
