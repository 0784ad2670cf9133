#pragma once
// What the play-scene driver fills in on the two defense windows it makes: the wave banner's number and the lose
// window's wave count. The windows sit in the defense folder, above the driver's, so it knows them only through these.
class WaveBannerNumber {
  public:
    virtual ~WaveBannerNumber() = default;
    virtual void SetNumberWave(int number) = 0;
};

class DefenseLoseWave {
  public:
    virtual ~DefenseLoseWave() = default;
    virtual void SetWave(int wave) = 0;
};
