#pragma once
// Starts the app-services SDK: its dependency check runs once, when the object starts. A failure is only logged;
// the game goes on either way and nothing waits for the result.
#include "shell/Singleton.h"

class FirebaseController : public Singleton<FirebaseController> {
  public:
    void Init(engine::Transform* parent);
    void Start() override;
};
