#pragma once
// The buy, upgrade and evolve prices of every melee weapon, gun and skin, and the currency each step is paid in.
// Entry i of an item's row is the price of the step from level i to level i + 1.
#include <array>
#include <optional>
#include <string>
#include <vector>

enum class ShopKind { Weapon = 0, Gun = 1, Skin = 2 };
enum class Currency { Coin, Gem, Medal };

struct UpgradePrice {
    Currency currency;
    int price;
};

class UpgradePrices {
  public:
    static const std::array<std::vector<int>, 12> priceWp;
    static const std::array<std::vector<int>, 11> priceGun;
    static const std::array<std::vector<int>, 15> priceSkin;

    // Item kinds and ids the shop knows.
    static int Count(ShopKind kind);
    // The highest level of an item: weapon 0 20, other weapons 25, guns 20, skins 10.
    static int MaxLevel(ShopKind kind, int id);
    // The step from LEVEL (weapons and guns: a step into the next tier when level + 1 is a multiple of 5).
    static bool IsEvolve(ShopKind kind, int level);
    // The price of the step from LEVEL, none at or past the highest level or for an unknown item.
    static std::optional<UpgradePrice> Of(ShopKind kind, int id, int level);
    // Every row as long as its item's highest level; each fault logged.
    static bool CheckLengths();
};
