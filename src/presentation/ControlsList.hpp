#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace vl {

class ComponentType;

// One row of the keys and pad list: what it does, its keys, its pad buttons.
struct ControlRow {
    std::string does;
    std::string keys;
    std::string pad;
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
    void BtnControls_Click();
    void BtnCloseControls_Click();
    bool IsOpen() const;
    static void Describe(ComponentType& type);
};

}  // namespace vl
