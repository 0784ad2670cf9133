#pragma once
// The fetch of the account's record from the save server before the save/load dialog opens, shared by the
// settings dialog and the login dialog, which differ only in how a failure shows. It runs as a nested routine
// of the calling dialog and tells the caller how it ended.
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/WeakRef.h"
#include "shell/CloudRequest.h"

#include <memory>

class SaveLoadDialog;

class CloudFetch {
  public:
    enum class Caller { Login, Settings };
    enum class Outcome { Running, Shown, Failed, NeedsLogin };

    // KIND (0 save, 1 load) and the account are taken as the fetch starts. Without a login token for the account
    // it first asks the provider for one silently; NeedsLogin when none comes. LOADING is shown while the server
    // is asked. Shown once the save/load dialog is filled and shown; on a failure the game state is unchanged.
    static engine::Routine GetDataUser(CloudRequest::Turn turn, int kind, Caller caller,
                                       engine::WeakRef<engine::GameObject> loading,
                                       engine::WeakRef<SaveLoadDialog> dialog, std::shared_ptr<Outcome> outcome);

    static constexpr const char* kFailedTitle = "Failed";
    static constexpr const char* kCheckConnection = "Please check your connection and try again!";
};
