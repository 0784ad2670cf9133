#pragma once
// A fighter other than the hero that runs a zodiac power: the bubble and the assassin pet hide its aura when the
// power they carry ends. The arena fighters implement it.
class ZodiacOwner {
  public:
    virtual ~ZodiacOwner() = default;
    virtual void OffZodiacEff() = 0;
};
