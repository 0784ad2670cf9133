#pragma once
// The advert gift's window: one gift rolled when it opens (coins, potions or gems, more as the campaign goes on),
// paid when the player watches a rewarded advert to the end, and a close button that pays nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
class TextMesh;
class UiHitBox;
} // namespace engine

class SystemGiftController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    Object board;                               // template
    engine::WeakRef<engine::UiHitBox> btnclose; // template
    engine::WeakRef<engine::UiHitBox> btnWatch; // template: the watch button's tap area
    engine::WeakRef<engine::TextMesh> textMesh; // template: "x N"
    Object bonusCoin, bonusGem, bonusHP;        // template: hidden until rolled

    // The amount of gift KIND (0 coins, 1 potions, 2 gems) at KEYSTAGE; 0 for another kind.
    static int Amount(int kind, int keyStage);
    // The kind a roll of R (0 to 9) gives.
    static int KindOf(int r);

    void Start() override;
    void randomGift();
    void OnclickWatch();
    void OnclickClose();
    void Delete();

  private:
    void Watched(bool watched);
    bool AdvertShowing() const;
    bool closing_ = false;
    bool asked_ = false;
    int askedFrame_ = -1;
};
