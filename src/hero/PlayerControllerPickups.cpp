// What makes the hero stronger or healthier during a run: the level-up, the loot it touches (coins, gems, medals
// and the two timed buffs) and the health potion.
#include "hero/PlayerController.h"

#include "combat/TextmeshBlood.h"
#include "hero/CoinPickup.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/physics/Collider2D.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"

namespace {

constexpr int kGemValue = 4;
constexpr float kLevelUpTime = 0.8f;
constexpr float kPotionEffectTime = 0.5f;
constexpr engine::Vector3 kLevelUpAt{0.f, -0.4f, 0.f};
constexpr engine::Vector3 kPotionAt{0.f, 0.4f, 0.f}; // below the hero

} // namespace

// The stats go up first in GameManager; this only brings the hero in line with levelPlayer as it
// stands at the call, so the level has to be set before it.
void PlayerController::LevelUp() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundLevelUp();
    SettextLevel();
    engine::AddSaturating(GameManager::totalPoint, 1);
    // Placed 0.4 below the hero's position and then made its child, so the effect moves along with
    // the hero for the 0.8 seconds it lives.
    if (engine::GameObject* eff = engine::Instantiate("Eff/EffLevelUp", transform()->position() + kLevelUpAt)) {
        eff->transform().SetParent(transform(), true);
        engine::Destroy(eff, kLevelUpTime);
    }
    // Both health fields take the new figure, so damage taken before the level-up is wiped out.
    // With healthSkin 200 at level 3 both become 200 + 1500 = 1700.
    currentHealth = HealthMaxPlayer = healthSkin + static_cast<float>(500 * GameManager::levelPlayer);
    GameManager::isCrazy = false;
    SetHealthBar(0.f);
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()) Pickup(*other->gameObject());
}

// A branch that takes the item runs on to the Destroy at the end; a branch that leaves it in the
// world must return first.
void PlayerController::Pickup(engine::GameObject& item) {
    AudioController* audio = AudioController::Instance();
    // Spawns the text up to 0.5 to either side and 0.4 to 0.8 above the hero, so texts of quick
    // pickups rarely cover each other. Null means no template, no object or no TextmeshBlood on
    // it, so callers check before writing a number.
    const auto floatText = [this](Template text) -> TextmeshBlood* {
        const engine::Vector3 at = transform()->position() + engine::Vector3{engine::Random::Range(-0.5f, 0.5f),
                                                                             engine::Random::Range(0.4f, 0.8f), 0.f};
        engine::GameObject* go = text ? engine::Instantiate(text, at) : nullptr;
        return go ? go->GetComponent<TextmeshBlood>() : nullptr;
    };
    if (item.CompareTag("Coin")) {
        const CoinPickup* coin = item.GetComponent<CoinPickup>();
        if (!coin) {
            engine::Log::Error("hero: \"{}\" is tagged as a coin but carries none; left where it is", item.name());
            return;
        }
        const int value = coin->PickupCoins();
        if (audio) audio->SoundCoin();
        // The same amount goes to the drop counter and to the total; a change to one without the
        // other would make them disagree.
        engine::AddSaturating(GameManager::coinDrop, value);
        engine::AddSaturating(GameManager::totalCoin, value);
        if (TextmeshBlood* text = floatText(tmC)) text->blood = value;
    } else if (item.CompareTag("Gem")) {
        if (audio) audio->SoundGem();
        engine::AddSaturating(GameManager::gemDrop, kGemValue);
        engine::AddSaturating(GameManager::totalGem, kGemValue);
        floatText(tmG);
    } else if (item.CompareTag("Medal")) {
        if (audio) audio->SoundGem();
        engine::AddSaturating(GameManager::medalDrop, 1);
        engine::AddSaturating(GameManager::totalMedal, 1);
    } else if (item.CompareTag("Def")) {
        if (audio) audio->SoundItemDef();
        isDef = true;
        if (effDef) effDef->SetActive(true);
        // A second pickup during the buff drops the pending end, so the full time counts from the
        // latest one. Without this the first call would end the buff early.
        CancelInvoke("tangthu");
        Invoke("tangthu", kDefTime, [this] { tangthu(); });
    } else if (item.CompareTag("Dmg")) {
        if (audio) audio->SoundItemAttack();
        GameManager::isDmg = true;
        if (effAtk) effAtk->SetActive(true);
        CancelInvoke("tangdamage");
        Invoke("tangdamage", kDmgTime, [this] { tangdamage(); });
    } else {
        // Every trigger the hero enters comes through here, so an object with another tag must
        // leave before it is destroyed below.
        return;
    }
    engine::Destroy(&item);
}

void PlayerController::tangthu() {
    if (effDef) effDef->SetActive(false);
    isDef = false;
}

void PlayerController::tangdamage() {
    GameManager::isDmg = false;
    if (effAtk) effAtk->SetActive(false);
}

void PlayerController::OnclickBuffHealth() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    // The click sounds even when the press is refused; a potion is spent only if one is left and
    // the hero is alive.
    if (GameManager::totalHP <= 0 || isDeath) return;
    GameManager::totalHP -= 1;
    // This offset is subtracted while LevelUp adds its negative one, so both effects start 0.4
    // below the hero. This one gets no parent and stays where the potion was used.
    if (engine::GameObject* eff = engine::Instantiate("Eff/EffHp", transform()->position() - kPotionAt))
        engine::Destroy(eff, kPotionEffectTime);
    BuffHealth();
    SettextHP();
}

void PlayerController::BuffHealth() {
    // The refill copies currentHealth into HealthMaxPlayer, not the other way round: currentHealth
    // is the source and keeps its value.
    GameManager::isCrazy = false;
    // The refill copies currentHealth into HealthMaxPlayer, not the other way round: currentHealth
    // is the source and keeps its value.
    HealthMaxPlayer = currentHealth;
    SetHealthBar(0.f);
}
