#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class LevelLoader;
class UiButton;

// The Queen's diary: an open book whose left page holds the contents or a list of portraits and
// whose right page holds the achievements or one class's description.
class DiaryScript : public Component {
public:
    ObjectRef PgToCL;
    ObjectRef PgMyMenL;
    ObjectRef PgMyEnemiesL;
    ObjectRef PgUnitInfoR;
    ObjectRef PgAchievementsR;
    ObjectRef PgHowToPlayL;  // what the board's markings mean, over both pages
    ObjectRef PgHowToPlayR;
    Ref<LevelLoader> levelLoader;
    std::vector<Ref<UiButton>> DudeButtons;  // bound to the class table's rows by index

    void Start() override;
    void Update() override;

    void btnMyMen_Clicked();
    void btnMyEnemies_Clicked();
    void btnHowToPlay_Clicked();
    void btnBack_Clicked();
    void DudeClick(const std::string& unitClass);

    static void Describe(ComponentType& type);

private:
    void ClearLeftPage();
    void ClearRightPage();
};

}  // namespace vl
