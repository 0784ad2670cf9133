#pragma once
// The effects the enemies show when they are hit: the spark of a blocked hit ("shield"), the bolt of a
// lightning hit ("Lighting") and the frost an enemy wears while frozen ("Eff/EffIce").
namespace content {

inline constexpr const char* kEnemyEffectSprites = "EnemyEffects";

// Registers what is not registered yet; another content set may already provide an effect.
void RegisterEnemyEffectTemplates();

} // namespace content
