#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Phrase.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace vl {

class ComponentType;

// One row of the keys and pad list: what it does, its keys, its pad buttons (as the pad has them
// printed, in every language).
struct ControlRow {
    std::string does;
    std::string keys;
    Phrase pad;
};
const std::vector<ControlRow>& ControlRows();

// The keys and pad buttons, listed on a panel that the settings open over the menu; Close, Escape
// or the pad's B closes it. The rows are laid out as the panel starts, in three columns of the
// `Rows` object's width.
class ControlsList : public Component {
public:
    ObjectRef Panel;
    ObjectRef Rows;
    float RowHeight = 50;
    float FontSize = 22;

    void Start() override;
    void Update() override;
    void BtnControls_Click();
    void BtnCloseControls_Click();
    bool IsOpen() const;
    static void Describe(ComponentType& type);

    static constexpr Color kHeadInUse{0.55f, 0.16f, 0.08f, 1};
    static constexpr Color kHead{0.45f, 0.38f, 0.3f, 1};

private:
    ObjectRef keysHead_;
    ObjectRef padHead_;
};

}  // namespace vl
