/*
 * Fills the lose window's two texts once, in Start, so SetWave must be called before then or the
 * wave reads 0.
 */
#include "defense/SystemLoseGameDefense.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <string>

void SystemLoseGameDefense::Start() {
    if (textMeshmedal) textMeshmedal->SetText(std::to_string(GameManager::medalDrop));
    if (textMeshWave) textMeshWave->SetText(std::to_string(Wave));
}

void SystemLoseGameDefense::OnclickHome() { engine::SceneManager::LoadScene("LoadingShop"); }
