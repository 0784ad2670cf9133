#pragma once
// The store page and the rating prompt.
#include "shell/Singleton.h"

#include <string>

class RateController : public Singleton<RateController> {
  public:
    // The app's id in the iOS store; filled from the settings when the object is made by code.
    std::string IosAppId;

    void Awake() override;
    void Init(engine::Transform* parent);
    // The app's page in the Android store.
    void OpenStore();
    // The native rating request: "rate" opens the store's review page for this platform (none on the desktop)
    // and marks the game as rated; "feedback" opens a mail to the support address; anything else does nothing.
    void ShowPrompt();

  private:
    static std::string StoreLink();
};
