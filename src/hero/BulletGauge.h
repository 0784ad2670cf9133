#pragma once
// The ammunition gauge's rule, for every fighter that shows one: of 16 icons, all are lit with a full magazine,
// otherwise the largest k below 16 with bullets ÷ magazine above k/16, none at 1/16 or less or with no magazine.
namespace BulletGauge {

constexpr int kIcons = 16;

constexpr int Lit(int bullets, float magazine) {
    const float x = magazine > 0.f ? static_cast<float>(bullets) / magazine : 0.f;
    if (x >= 1.f) return kIcons;
    for (int k = kIcons - 1; k >= 1; --k)
        if (x > static_cast<float>(k) / static_cast<float>(kIcons)) return k;
    return 0;
}

} // namespace BulletGauge
