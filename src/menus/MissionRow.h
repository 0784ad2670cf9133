#pragma once
// What an achievement row and a daily row share: the bar, the texts, the claim button and the reward icon, and
// how a row shows each of its three states (under way, ready to claim, claimed).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
class ClippedSprite;
class Sprite;
class TextMesh;
} // namespace engine

class MissionRow : public engine::Behaviour {
  public:
    using Text = engine::WeakRef<engine::TextMesh>;

    int typeOfMission = 0;                             // scene
    engine::WeakRef<engine::ClippedSprite> clip;       // scene: the progress bar
    Text texhMeshprogressMission;                      // scene
    Text texhMeshMax;                                  // scene
    Text texhMeshCoin;                                 // scene
    Text texhMeshnameMission;                          // scene
    engine::WeakRef<engine::GameObject> buttonReceive; // scene: sprite, tap area and caption
    engine::WeakRef<engine::Sprite> SpriteGemAndCoin;  // scene

    // The bar's clip x: -1 empty to 0 full, in floats.
    static float BarX(int progress, int threshold);

  protected:
    enum class Claim { Locked, Ready, Received };

    // The bar, the button's sprite, caption and tap area, and the reward icon, for STATE.
    void ShowState(Claim state, int progress, int threshold);
    static void Write(const Text& text, const std::string& value);
    static void ButtonSound();
    // Whether the counters differ from those the row last showed; remembers them.
    bool Changed(int claimed, int progress);

  private:
    int shownClaimed_ = -1, shownProgress_ = -1;
};
