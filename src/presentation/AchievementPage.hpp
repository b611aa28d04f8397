#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
struct PlayerMeta;
class UiText;

// The diary's page of achievements: how far the story has come and the best adventure's grade.
// Filled once, when the page first starts.
class AchievementPage : public Component {
public:
    Ref<UiText> lblStory;
    Ref<UiText> txtStoryProg;
    Ref<UiText> lblAdventure;
    Ref<UiText> txtAdventureProg;
    Ref<UiText> txtNextGrade;  // under the letter: what the next one asks

    void Start() override;
    void Fill(const PlayerMeta& meta);
    static void Describe(ComponentType& type);
};

}  // namespace vl
