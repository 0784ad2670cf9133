#include "defense/MyTowerController.h"

#include "enemies/RunOutcome.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <string>

namespace {
constexpr int kLevelPerSlot = 5;
constexpr int kAllSlotsFrom = 35;
} // namespace

int MyTowerController::LookIndex(int level) { return level < kAllSlotsFrom ? level / kLevelPerSlot : kSlots; }

void MyTowerController::Start() {
    HpMax = curHpMax = static_cast<float>(level) * kStartHealthPerLevel;
    checkLevelTower();
}

void MyTowerController::Update() {
    if (TextMeshDiamond) TextMeshDiamond->SetText(std::to_string(GameManager::totalDiamond));
}

void MyTowerController::checkLevelTower() {
    price = level;
    if (textMeshPrice) textMeshPrice->SetText(std::to_string(level));
    if (textMeshLevelTowerBtn) textMeshLevelTowerBtn->SetText("Lv " + std::to_string(level));
    if (textMeshLevelTower) textMeshLevelTower->SetText("Tower level " + std::to_string(level));
    const int look = LookIndex(level);
    if (engine::SkeletonAnimation* sk = skeletonTower.get()) {
        // Re-initialised with the new skin, so the look changes at once.
        const std::string data = sk->dataName();
        sk->Initialize(data);
        sk->skeleton.SetSkin(nameSkin[static_cast<std::size_t>(look)]);
        sk->state.SetAnimation(0, "idle", true);
    }
    for (int i = 0; i < kSlots; ++i) {
        const bool open = i < look;
        if (const Object& gun = systemGun[static_cast<std::size_t>(i)]) gun->SetActive(open);
        if (const Object& btn = systemBtn[static_cast<std::size_t>(i)]) btn->SetActive(open);
    }
}

void MyTowerController::SetBar(float x) {
    if (engine::ClippedSprite* bar = clipHP.get()) bar->SetClipRect(x, 0.f, 1.f, 1.f);
}

void MyTowerController::GetHit(int damage) {
    curHpMax -= static_cast<float>(damage);
    if (engine::ClippedSprite* bar = clipHP.get()) SetBar(bar->clipRect().x - static_cast<float>(damage) / HpMax);
    if (curHpMax <= 0.f && !isExplode) {
        isExplode = true;
        if (_UIGamePlay)
            _UIGamePlay->Lose();
        else
            engine::Log::Error("castle: fallen, but no play-scene driver to end the run");
    }
}

void MyTowerController::OnclickTower() {
    if (systemUpgrade) systemUpgrade->SetActive(true);
}

void MyTowerController::OnclickCloseUpgrade() {
    if (systemUpgrade) systemUpgrade->SetActive(false);
}

void MyTowerController::OnclickUpgradeTower() {
    if (GameManager::totalDiamond < level) return;
    GameManager::totalDiamond -= level;
    ++level;
    CheckHpMax();
    checkLevelTower();
}

void MyTowerController::CheckHpMax() {
    HpMax = curHpMax = static_cast<float>(level) * kHealthPerLevel;
    SetBar(0.f);
}
