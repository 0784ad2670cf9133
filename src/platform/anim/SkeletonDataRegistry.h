#pragma once
// This world's skeletons by name. The skeleton folder (assets/skeletons, see SkeletonJson.h) is read
// at the first lookup; tests and tools may register data of their own before or after.
#include "platform/anim/SkeletonData.h"
#include "platform/core/World.h"

#include <filesystem>
#include <map>
#include <memory>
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

  private:
    void LoadDefaultFolderOnce();

    bool defaultLoaded_ = false;
    std::map<std::string, std::shared_ptr<const SkeletonData>> data_;
};

} // namespace engine
