#pragma once
// What a dying enemy's loot roll gives: an integer drawn from 0..399 in single-player defense and from
// 0..199 elsewhere, read against fixed bands.
enum class EnemyDrop { None, Coins, Gem, Def, Dmg, Medal, Diamond };

inline constexpr int kDefenseDropRolls = 400;
inline constexpr int kDropRolls = 200;

// The drop of ROLL; a roll outside the draw's range gives nothing.
EnemyDrop DropForRoll(int roll, bool defense);
