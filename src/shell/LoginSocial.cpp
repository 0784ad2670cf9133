/*
 * Sets up the panel's two child objects and records a guest login without contacting any provider.
 */
#include "shell/LoginSocial.h"

#include "state/GameManager.h"

void LoginSocial::Start() {
    if (_dialogGG) _dialogGG->SetActive(true);
    if (_dialogGC) _dialogGC->SetActive(false);
}

void LoginSocial::LoginWithGuest() {
    GameManager::isLogin = 1;
    GameManager::_typeLogin = 2;
    gameObject()->SetActive(false);
}
