#pragma once
// The first loading screen: starts the tweens, fills the bar and opens the title menu.
#include "shell/LoadingBar.h"

class LoadingFirst : public LoadingBar {
  public:
    void Start() override;

  protected:
    void BarFull() override;
};
