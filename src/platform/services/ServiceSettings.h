#pragma once
// Identifiers and stand-in switches of the outside services (adverts, stores, support mail, social start-up,
// app-services check), read from settings.json in the data folder. Nothing here is built into the program:
// a missing file gives the local defaults, a malformed one is logged and gives them too.
#include <string>

namespace engine {

struct ServiceSettings {
    std::string advertGameId = "0000000";
    std::string rewardedPlacement = "rewardedVideo";
    // Whether the local advert stand-in has an advert to show, and how long the desktop one runs.
    bool advertReady = true;
    float advertSeconds = 5.f;
    std::string androidStoreId; // empty: the app's own identifier
    std::string iosAppId;
    std::string supportEmail = "support@korvath.example";
    bool facebookAvailable = true;
    bool playGamesAvailable = true;
    // What the app-services dependency check reports: "Available" or one of the "Unavailable..." names.
    std::string appServicesStatus = "Available";

    // The settings of this world, read from <data folder>/settings.json on first use (defaults without a folder).
    static const ServiceSettings& Current();
    // Replaces this world's settings (tests, and a folder opened after the first use).
    static void Use(const ServiceSettings& settings);
    // Defaults for a missing file; a malformed file or a value of the wrong kind is logged and that part keeps
    // its default.
    static ServiceSettings Load(const std::string& path);
};

} // namespace engine
