/*
 * Turns the roll drawn by checkDropItem into a drop; the bands do not overlap, so their order is
 * free.
 */
#include "enemies/EnemyDrops.h"

EnemyDrop DropForRoll(int roll, bool defense) {
    if (defense) {
        if (roll >= 397 && roll <= 399) return EnemyDrop::Medal;
        // 70 of 400 rolls, or 17.5 percent; 0 to 290 give nothing.
        if (roll >= 327 && roll <= 396) return EnemyDrop::Diamond;
        if (roll >= 309 && roll <= 326) return EnemyDrop::Dmg;
        if (roll >= 291 && roll <= 308) return EnemyDrop::Def;
        return EnemyDrop::None;
    }
    if (roll >= 195 && roll <= 199) return EnemyDrop::Gem;
    if (roll >= 189 && roll <= 194) return EnemyDrop::Dmg;
    if (roll >= 183 && roll <= 188) return EnemyDrop::Def;
    if (roll >= 159 && roll <= 182) return EnemyDrop::Coins;
    return EnemyDrop::None;
}
