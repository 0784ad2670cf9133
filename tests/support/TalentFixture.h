#pragma once
// The talent window of the real "Shop" scene: its nodes, popup, reset dialog and signs by name, the sounds
// started, and the colour of the menu's counters.
#include "support/MenuFixture.h"

#include "menus/ResetTalentComfirm.h"
#include "menus/SkillTreeController.h"
#include "menus/TalentController.h"
#include "menus/UpgradeTalent.h"
#include "menus/ZodiacController.h"
#include "platform/audio/AudioService.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <array>
#include <string>
#include <vector>

namespace menus_test {

inline constexpr std::array<const char*, 3> kNodeNames{"TalentWp", "TalentGun", "TalentDef"};

inline TalentController* Node(int tree, int n) {
    engine::GameObject* go = engine::GameObject::Find(kNodeNames[static_cast<size_t>(tree)] + std::to_string(n));
    return go ? go->GetComponent<TalentController>() : nullptr;
}

inline UpgradeTalent* Popup() { return engine::FindObjectOfType<UpgradeTalent>(); }
inline SkillTreeController* Window() { return engine::FindObjectOfType<SkillTreeController>(); }

inline ZodiacController* Sign(int s) {
    engine::GameObject* go = engine::GameObject::Find("Sign" + std::to_string(s));
    return go ? go->GetComponent<ZodiacController>() : nullptr;
}

inline std::string FaceOf(const engine::WeakRef<engine::Sprite>& sprite) {
    return sprite ? sprite->spriteName() : "<none>";
}

inline bool Shown(const engine::WeakRef<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

inline std::string TextOf(const engine::WeakRef<engine::TextMesh>& text) { return text ? text->text() : "<none>"; }

inline int CountShown(const std::vector<engine::WeakRef<engine::GameObject>>& items) {
    int n = 0;
    for (const auto& item : items)
        n += Shown(item);
    return n;
}

// The effects started since the last call.
class Sounds {
  public:
    Sounds() { engine::AudioService::Current().ClearRecorded(); }
    std::vector<std::string> Take() {
        std::vector<std::string> clips;
        for (const auto& sound : engine::AudioService::Current().Recorded())
            if (sound.kind == engine::AudioClipKind::Effect) clips.push_back(sound.clip);
        engine::AudioService::Current().ClearRecorded();
        return clips;
    }
};

inline bool Red(const engine::WeakRef<engine::TextMesh>& counter) {
    return counter && counter->color().r == 1.f && counter->color().g == 0.f;
}

// A menu with the tutorial done, rich enough to buy anything, at player level 120, the talent panel open.
inline void Rich() {
    GameManager::Tutorial = 5;
    GameManager::levelPlayer = 120;
    GameManager::totalPoint = 1000;
    GameManager::totalCoin = 100'000'000;
    GameManager::totalGem = 100'000;
}

} // namespace menus_test
