/*
 * Turns a fixed table of actions into text cells on a panel, and shows or hides that panel. Start
 * creates the cells once under the Rows object and keeps hold of the two column heads, which
 * Update then recolours each frame by the device last used. The two button handlers only switch
 * the panel, so reopening it shows the cells already made.
 */
#include "presentation/ControlsList.hpp"

#include "platform/Engine.hpp"
#include "platform/core/Phrase.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/ShowHide.hpp"

namespace vl {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ControlRow>& ControlRows() {
    // Translators: a row of the keys and pad list: what it does, then the keys, then the pad's buttons
    static const std::vector<ControlRow> rows = {
        {Tr("Move the cursor or the highlight"), Tr("Arrows, W A S D"), Tr("D-pad, stick")},
        {Tr("Tap the tile, press the button"), Tr("Enter, Space"), Phrase::Shown("A")},
        {Tr("Next tile on offer, the one before"), Tr("C or E, Q"), Phrase::Shown("RB, LB")},
        {Tr("Next button"), Tr("Tab"), Phrase::Shown("Back")},
        {Tr("Step back, close"), Tr("Escape"), Phrase::Shown("B")},
        {Tr("The menu"), Tr("Escape"), Phrase::Shown("Start")},
        {Tr("Show the intents"), Tr("I"), Phrase::Shown("Y")},
        {Tr("Take back"), Tr("Z, Backspace"), Phrase::Shown("X")},
    };
    return rows;
}

void ControlsList::Start() {
    SceneObject* rows = Rows.Get();
    const auto* own = rows ? rows->GetComponent<UiRect>() : nullptr;
    // With no UiRect to take a width from, no cell is made and both heads stay empty; Update skips
    // empty heads.
    if (!own) return;
    // What it does takes the most room; the keys and the pad share the rest.
    const float width = own->size.x;
    const float columns[3][2] = {
        {0, width * 0.5f}, {width * 0.5f, width * 0.25f}, {width * 0.75f, width * 0.25f}};
    const Color ink{0.24f, 0.15f, 0.08f, 1};
    auto cell = [&](const std::string& name, int row, int column, const Phrase& words, const Color& color) {
        ObjectRef o = scene().CreateObject(name, Rows);
        // Row 0 holds just the two heads, in columns 1 and 2, so a column other than 1 is the
        // pad's.
        if (row == 0) (column == 1 ? keysHead_ : padHead_) = o;
        auto& r = o->AddComponent<UiRect>();
        r.anchor = {0, 0};
        r.pivot = {0, 0};
        r.offset = {columns[column][0], RowHeight * static_cast<float>(row)};
        // At width 800 the columns begin at 0, 400 and 600; the 8 taken off keeps neighbouring
        // texts apart, leaving widths of 392, 192 and 192.
        r.size = {columns[column][1] - 8, RowHeight};
        auto& t = o->AddComponent<UiText>();
        t.Show(words);
        t.fontSize = FontSize;
        t.color = color;
        t.align = TextAlign::Left;
    };
    cell("KeysHeader", 0, 1, Tr("Keys"), kHeadInUse);
    cell("PadHeader", 0, 2, Tr("Pad"), kHeadInUse);
    // Row 0 is taken by the heads; at 50 a row, the first action sits at offset 50.
    int row = 1;
    for (const ControlRow& c : ControlRows()) {
        cell("Does", row, 0, c.does, ink);
        cell("Keys", row, 1, c.keys, ink);
        cell("Pad", row, 2, c.pad, ink);
        ++row;
    }
}

// The head of the column the player is using stands out; with a pointer, both do alike.
void ControlsList::Update() {
    const InputDevice device = engine().input().LastDevice();
    auto mark = [](const ObjectRef& head, bool inUse) {
        if (UiText* text = head ? head->GetComponent<UiText>() : nullptr)
            text->color = inUse ? kHeadInUse : kHead;
    };
    // Each test rules out the other device instead of asking for its own, so a pointer passes
    // both.
    mark(keysHead_, device != InputDevice::Pad);
    mark(padHead_, device != InputDevice::Keyboard);
}

bool ControlsList::IsOpen() const {
    return ShownSelf(Panel);
}

void ControlsList::BtnControls_Click() {
    SetShown(Panel, true);
}

void ControlsList::BtnCloseControls_Click() {
    SetShown(Panel, false);
}

void ControlsList::Describe(ComponentType& type) {
    type.Field("Panel", &ControlsList::Panel)
        .Field("Rows", &ControlsList::Rows)
        .Field("RowHeight", &ControlsList::RowHeight)
        .Field("FontSize", &ControlsList::FontSize)
        .Method("BtnControls_Click", &ControlsList::BtnControls_Click)
        .Method("BtnCloseControls_Click", &ControlsList::BtnCloseControls_Click);
}

}  // namespace vl
