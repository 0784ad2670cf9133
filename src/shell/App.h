#pragma once
// The service hub: the title menu initialises it, and its static fields give the rest of the game the advert
// and rating services. Every service object becomes a child of the hub, so they all survive scene loads.
#include "platform/core/WeakRef.h"
#include "shell/Singleton.h"

class AdsController;
class RateController;
class FirebaseController;

class App : public Singleton<App> {
  public:
    static thread_local engine::WeakRef<AdsController> Ad;
    static thread_local engine::WeakRef<RateController> Rate;
    static thread_local engine::WeakRef<FirebaseController> Firebase;

    void Init();
};
