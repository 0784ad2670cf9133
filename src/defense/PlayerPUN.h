#pragma once
// HealthMaxPlayer is the CURRENT health and currentHealth the MAXIMUM (the stream keeps the names); isNga ("ngã")
// knocked down, NgaXuong the knock-down call, Fake the owner's item levels on the other copies.
// The fighter of the online co-op defense, one per player and one copy of each on every client. It is the hero:
// the same fields, skeletons, per-frame steps, hit intake and statuses, with the network's share on top. The owned
// copy takes the player's input and sends the presses to all; every copy plays them, its animation events hit its
// client's enemies and send its shots through `shots`; the owner streams the flags and figures that the other
// copy follows. Its loadout comes with its instantiation, so every copy starts with the owner's models and levels.
#include "defense/CoopCalls.h"
#include "defense/CoopFighter.h"
#include "defense/CoopShots.h"
#include "defense/PlayerPUNHitActions.h"
#include "hero/PlayerController.h"
#include "platform/net/NetValue.h"
#include "platform/net/RoomCallbacks.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class TextMesh;
namespace net {
class NetworkView;
}
} // namespace engine
class MeleeTarget;

class PlayerPUN : public PlayerController, public CoopFighter {
  public:
    static constexpr const char* kTemplate = "DefenseMultiplayer/PlayerPUN";
    static constexpr int kWeapons = 12, kGuns = 11, kSkins = 15;
    static constexpr int kStreamValues = 35;
    // Damage in the stream: the highest figure a loadout reaches is far below it.
    static constexpr int kMaxDamage = 100000000;
    static constexpr int kMaxName = 64;
    static constexpr engine::Color kNameColor{0.f, 1.f, 0.95686275f, 1.f};

    // The owner's loadout as the other copies read it (the owned copy keeps its own too).
    int idSkinFake = -1;
    int levelWeaponFake = 0, levelGunFake = 0;
    int levelSkinFake = -1;
    std::array<int, kSkins> levelSkinFakes{}; // levelSkinFake0 .. levelSkinFake14
    int levelTalentDefFake9 = 0;
    bool isAttacking = false;
    bool isJumpAtk = false;
    std::string namePlayer;
    engine::WeakRef<engine::TextMesh> txtPlayerName; // template
    std::string countryCode;
    // The equipment skin the two skin calls put on the models (-1 none).
    int skinShown = -1;
    std::unique_ptr<CoopShots> shots;

    // What the owner's client puts into the instantiation of its fighter: the weapon, the gun and every Fake
    // field, from the local game state.
    static engine::net::NetArgs OwnerData();
    // Applies data of that shape; false (logged) when any value breaks its rule, and then nothing changed.
    bool ApplyOwnerData(const engine::net::NetArgs& data);
    // The loadout this copy's stats come from.
    FighterLoadout Loadout() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void SetDataPlayer() override;

    bool IsMine() const;
    int ViewId() const;

    // The match's forwarders (owned copy).
    void OnclickAttack() override;
    void OnclickGun() override;
    void Gun6() override;
    void OnclickJump() override;
    void OnclickSkill1() override;
    void OnclickSkill2() override;
    void OnclickSkill3() override;
    void OnMoveJoy(engine::Vector2 direction) override;
    void OnStopPlayer() override;
    void OnclickBuffHealth() override;
    void SetEquipment(int idSkin) override;

    // Receivers, on every copy.
    void OnclickAttackRpc();
    void OnclickGunRpc();
    void OnclickJumpRpc();
    void OnclickSkill1Rpc();
    void Gun6Rpc();
    void SetName(const std::string& name);
    void SetEquipmentWpRpc(int idSkin);
    void SetEquipmentGunRpc(int idSkin);
    void SetCountry(const std::string& alpha2);
    void NgaXuong();
    void AddMedal(int medalViewId);

    // A held gun has something to let go: a charge, a beam or a charge time to clear.
    bool HoldsRelease() const;

    void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) override;
    // The scans of the co-op fighter: every live enemy and column within the reach on one side; the weapon's
    // status roll after each plain hit.
    void HitEnemyBefore(float distanceCanAttack, int way, int damage, bool isSkill);
    void HitEnemyAfter(float distanceCanAttack, int way, int damage, bool isSkill);
    void CheckEffWhenAttack(MeleeTarget& ene);

    // The stream values in their order (the owner writes them, the other copy reads them).
    engine::net::NetArgs StreamValues() const;
    static std::vector<engine::net::ArgSpec> StreamSchema();
    // The whole update checked, then applied; false and nothing changed when it breaks a rule.
    bool ApplyStream(const engine::net::NetArgs& in, int sender);

    // What a headless run reports of a copy.
    int shotsSpent = 0;

  protected:
    void KnockDown() override;
    void Pickup(engine::GameObject& item) override;

  private:
    void RegisterCalls();
    void ObserveStream();
    void FollowOwner();
    void PassThroughOtherFighters();
    void LiftLabelsOverOwn();
    void ShowStreamedForm();
    engine::net::NetworkView* View() const;

    PlayerPUNHitActions punHits_{*this};
    coop_calls::Refusals refusals_;
    // The owner's last streamed position and velocity, on the other copy.
    std::optional<engine::Vector2> target_;
    engine::Vector2 targetVelocity_{};
    int lastBullets_ = 0;
    // Where the template puts the name and the ammunition row (local heights).
    float nameY_ = 0.f, iconsY_ = 0.f;
};
