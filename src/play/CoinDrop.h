#pragma once
// Currency on the ground. A coin, gem or medal bounces up to three times where it lands, then takes off: coins
// and medals jump to the hero and follow it until picked up; other loot shows its glow and waits, and only flies
// to the hero once the run is halted. A defense diamond does not bounce: it flies to the diamond counter and pays
// there by the wave it dropped in. The hero's pickup reads `numberCoin` and the object's tag.
#include "enemies/DroppedLoot.h"
#include "hero/CoinPickup.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
struct Collision2D;
} // namespace engine

class CoinDrop : public engine::Behaviour, public DroppedLoot, public CoinPickup {
  public:
    int type = 0; // template: 0 coin (scaled by value), 2 defense diamond, 3 flies at once, other waits
    bool isComplete = false;
    int countWave = 0; // diamond: wave index at the drop, set by the dropping enemy
    int count = 0;     // bounces so far
    engine::WeakRef<engine::GameObject> _Player;
    engine::WeakRef<engine::GameObject> Eff; // template: the glow of a settled loot of another type
    int numberCoin = 0;                      // set by the dropping enemy
    float numberscale = 0.f;
    int random = 0; // bounce direction, 0 or 1

    // Loot is held inside the play field.
    static constexpr float kMinX = -12.f;
    static constexpr float kMaxX = 18.f;
    static constexpr float kFlySpeed = 8.f;

    // Diamonds paid for a diamond dropped in wave index COUNTWAVE.
    static int DiamondValue(int countWave);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void SetCoins(int coins) override { numberCoin = coins; }
    void SetDropWave(int wave) override { countWave = wave; }
    int PickupCoins() const override { return numberCoin; }

    void completeWay();
    void completeWay2();
    void AddDiamond();

  private:
    // Stops the bouncing: from now on the loot is a trigger that code moves.
    void TakeOff();
    bool FliesAtOnce() const { return type == 0 || type == 3; }
    void Bounce(engine::GameObject& platform);
    void JumpToTarget();

    bool tookOff_ = false;
    engine::WeakRef<engine::BoxCollider2D> box_;
    engine::WeakRef<engine::Rigidbody2D> body_;
};
