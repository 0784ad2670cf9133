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
    // The save server, which is also the maker's web server (arena configuration): https, or http to the loopback
    // host only; the save script lies under this address.
    std::string saveServerUrl = "http://127.0.0.1:8090/";
    std::string saveServerCaFile; // certificates to trust for it (PEM); empty: the system's
    // The stand-in login provider that the login stand-ins ask for their proofs (on this machine only: the save
    // server of make server runs it).
    std::string loginStandInUrl = "http://127.0.0.1:8090/";
    float webTimeoutSeconds = 10.f;
    // The arena's flags: the IP-geolocation service (https, its access key, never logged) and the server of the
    // flag pictures. Empty addresses use the in-process stand-ins ("US"; a picture banded by the code).
    std::string geoServiceUrl;
    std::string geoAccessKey;
    std::string flagServerUrl;
    // The room server of the online modes (make rooms).
    std::string roomServerHost = "127.0.0.1";
    int roomServerPort = 2567;
    // How the login stand-ins answer: "success", "cancel" or "error", and the account ids they log in (the save
    // server's stand-in provider must be started with them).
    std::string facebookLogin = "success";
    std::string facebookUserId = "100000000000001";
    std::string playGamesLogin = "success";
    std::string playGamesPlayerId = "g10000000000000000001";
    // The id of the maker's page, for the social-page link "fb://page/<id>".
    std::string facebookPageId = "100000000000000";

    // The settings of this world, read from <data folder>/settings.json on first use (defaults without a folder).
    static const ServiceSettings& Current();
    // Replaces this world's settings (tests, and a folder opened after the first use).
    static void Use(const ServiceSettings& settings);
    // Defaults for a missing file; a malformed file or a value of the wrong kind is logged and that part keeps
    // its default.
    static ServiceSettings Load(const std::string& path);
};

} // namespace engine
