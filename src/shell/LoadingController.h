#pragma once
// The loading screens between the map and play: fill the bar, wait half a second, then by typeOfLoading
// 0 open "Shop", 1 save everything and open "GamePlay", 2 open "GameDefense"; any other value stays here.
#include "shell/LoadingBar.h"

class LoadingController : public LoadingBar {
  public:
    int typeOfLoading = 0; // scene

    void Start() override;

  protected:
    float HoldFullBar() const override { return 0.5f; }
    void BarFull() override;
};
