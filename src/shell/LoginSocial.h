#pragma once
// The guest panel: a login without an account, so no cloud record.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

class LoginSocial : public engine::Behaviour {
  public:
    // Filled by the scene.
    engine::WeakRef<engine::GameObject> _dialogGG; // shown when the panel starts
    engine::WeakRef<engine::GameObject> _dialogGC; // hidden when the panel starts

    void Start() override;
    // isLogin 1 and _typeLogin 2; the account id stays as it was. Hides the panel.
    void LoginWithGuest();
};
