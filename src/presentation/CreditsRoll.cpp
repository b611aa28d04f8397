/*
 * Moves a text block up the screen frame by frame and asks the level loader for the next scene at
 * the end or on a skip. Start must run first: it takes the block's height, which Update needs to
 * tell when the roll is over.
 */
#include "presentation/CreditsRoll.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/input/DeviceWords.hpp"
#include "presentation/LevelLoader.hpp"

namespace vl {

namespace {

// The roll works in the interface's reference pixels, whatever the real screen's size.
constexpr int kScreenHeight = static_cast<int>(Canvas::kReferenceHeight);

}  // namespace

void CreditsRoll::Start() {
    UiRect* rect = credits.Get();
    if (!rect) return;
    creditsRect = {0, 0, rect->size.x, rect->size.y};
    // Interface offsets grow downwards: half a screen below the middle is the bottom edge.
    rect->offset = {0, 0.5f * kScreenHeight};
}

void CreditsRoll::Update() {
    UiRect* rect = credits.Get();
    if (!rect) return;
    Input& input = engine().input();
    if (input.PointerDown() || input.BackDown() || input.KeyDown(Key::Enter) || input.KeyDown(Key::Space)) {
        Finish();
        return;
    }
    if (UiText* hint = skipHint.Get())
        hint->Show(NamesKeys(input.LastDevice())
                       ? NamedForDevice(Tr("Press {confirm} to skip"), input.LastDevice())
                       : Phrase(Tr("Tap to skip")));
    rect->offset.y -= speed * engine().time().deltaTime;
    // The offset runs from half a screen below the middle to the block's height plus half a screen
    // above it. A block 2000 high on a screen 1000 high travels 3000, which takes 37.5 seconds at
    // speed 80.
    const float risen = -rect->offset.y;
    if (risen > creditsRect.height + static_cast<float>(kScreenHeight / 2)) Finish();
}

// Update can call this on several frames in a row while the scene is still leaving; the IsLeaving
// test lets one request through.
void CreditsRoll::Finish() {
    LevelLoader* loader = levelLoader.Get();
    if (loader && !loader->IsLeaving()) loader->LoadNextLevel();
}

void CreditsRoll::Describe(ComponentType& type) {
    type.Field("credits", &CreditsRoll::credits)
        .Field("levelLoader", &CreditsRoll::levelLoader)
        .Field("skipHint", &CreditsRoll::skipHint)
        .Field("speed", &CreditsRoll::speed);
}

}  // namespace vl
