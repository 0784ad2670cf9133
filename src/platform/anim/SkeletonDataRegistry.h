#pragma once
// This world's skeletons by name. A skeleton of the skeleton folder (assets/skeletons, see SkeletonJson.h)
// is read at its first lookup, so a scene pays only for the skeletons it uses; asking for every name reads
// the whole folder. Tests and tools may register data of their own before or after.
#include "platform/anim/SkeletonData.h"
#include "platform/core/World.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SkeletonDataRegistry : public WorldService {
  public:
    static SkeletonDataRegistry& Current() { return World::Current().Service<SkeletonDataRegistry>(); }
    static std::filesystem::path DefaultFolder();

    // nullptr (logged) for a name nothing is registered under.
    std::shared_ptr<const SkeletonData> Find(const std::string& name);
    bool Contains(const std::string& name);
    std::vector<std::string> Names();

    // Validates first: unsound data is logged with the reason and not registered (false). A name
    // registered again is replaced.
    bool Register(SkeletonData data);
    // Registers every sound *.json below the folder, named by its relative path without the extension,
    // keeping names already registered; logs each bad file with its path and reason. Returns how many
    // were registered.
    int LoadFolder(const std::filesystem::path& folder);

    // CHECK sees every skeleton here now and each one registered or read from then on, so the game's own
    // rules for its skeletons are checked when the data arrives. A check set again under KEY replaces it.
    using LoadCheck = std::function<void(const std::string& name, const SkeletonData& data)>;
    void SetLoadCheck(const std::string& key, LoadCheck check);

  private:
    void LoadDefaultFolderOnce();
    // Reads NAME from the default folder unless it was read whole; whether NAME is now registered.
    bool LoadFromDefaultFolder(const std::string& name);
    void Add(const std::string& name, SkeletonData data);

    bool defaultLoaded_ = false;
    std::map<std::string, std::shared_ptr<const SkeletonData>> data_;
    std::set<std::string> missing_; // names the default folder has no file for
    std::map<std::string, LoadCheck> checks_;
};

} // namespace engine
