/*
 * Keeps skeletons by name and fills the map from JSON files on demand. Find and Contains read a
 * single file at the first lookup, while Names reads the whole folder once. Both routes, and
 * Register, end in Add, which stores the data and runs the load checks on it. Names that could not
 * be read are remembered, so repeated lookups do not touch the disk again.
 */
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/AssetsDir.h"

#include "platform/anim/SkeletonJson.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <system_error>

namespace engine {

std::filesystem::path SkeletonDataRegistry::DefaultFolder() { return std::filesystem::path(AssetsDir()) / "skeletons"; }

void SkeletonDataRegistry::LoadDefaultFolderOnce() {
    if (defaultLoaded_) return;
    // Set before loading, so a load check that calls Names during the scan gets what is registered
    // so far instead of starting the scan again.
    defaultLoaded_ = true;
    LoadFolder(DefaultFolder());
}

bool SkeletonDataRegistry::LoadFromDefaultFolder(const std::string& name) {
    if (data_.count(name)) return true;
    // After a whole-folder read, a name that is not in the map has no usable file, so the disk is
    // not asked again.
    if (defaultLoaded_ || missing_.count(name)) return false;
    // Names are folder-relative paths without the extension; one that could leave the folder is no skeleton.
    const std::filesystem::path relative(name);
    // An absolute name must be refused because joining it to the folder would replace the folder.
    // "enemy/31" passes, "../x" does not.
    bool inside = !name.empty() && relative.is_relative();
    for (const auto& part : relative)
        inside = inside && part != ".." && part != ".";
    std::error_code ec;
    const std::filesystem::path file = DefaultFolder() / (name + ".json");
    if (!inside || !std::filesystem::is_regular_file(file, ec)) {
        missing_.insert(name);
        return false;
    }
    std::string error;
    auto data = SkeletonJson::ReadFile(file, name, error);
    if (!data) {
        Log::Error("Skeleton file '{}' rejected: {}", file.string(), error);
        // A rejected file counts as missing too, so its fault is not logged again at each lookup.
        missing_.insert(name);
        return false;
    }
    Add(name, std::move(*data));
    return true;
}

std::shared_ptr<const SkeletonData> SkeletonDataRegistry::Find(const std::string& name) {
    if (LoadFromDefaultFolder(name)) return data_.at(name);
    Log::Warn("Skeleton '{}' is not registered", name);
    return nullptr;
}

bool SkeletonDataRegistry::Contains(const std::string& name) { return LoadFromDefaultFolder(name); }

void SkeletonDataRegistry::Add(const std::string& name, SkeletonData data) {
    auto& stored = data_[name] = std::make_shared<const SkeletonData>(std::move(data));
    // This second reference keeps the data alive through the loop even if a check registers the
    // same name again and replaces the map entry.
    const std::shared_ptr<const SkeletonData> keep = stored;
    for (const auto& [key, check] : checks_)
        check(name, *keep);
}

void SkeletonDataRegistry::SetLoadCheck(const std::string& key, LoadCheck check) {
    // Data already here is checked first; Add covers what arrives later.
    for (const auto& [name, data] : data_)
        check(name, *data);
    checks_[key] = std::move(check);
}

std::vector<std::string> SkeletonDataRegistry::Names() {
    LoadDefaultFolderOnce();
    std::vector<std::string> out;
    for (const auto& [name, data] : data_)
        out.push_back(name);
    return out;
}

bool SkeletonDataRegistry::Register(SkeletonData data) {
    if (auto fault = data.Validate()) {
        Log::Error("Skeleton '{}' not registered: {}", data.name, *fault);
        return false;
    }
    const std::string name = data.name;
    missing_.erase(name);
    Add(name, std::move(data));
    return true;
}

int SkeletonDataRegistry::LoadFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warn("Skeleton folder '{}' not found", folder.string());
        return 0;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory iteration has no set order; sorting makes the order of loading, checks and log
    // lines repeatable.
    std::sort(files.begin(), files.end());

    int count = 0;
    for (const auto& file : files) {
        // Forward slashes on every platform, and only the last extension goes: "enemy/31.json"
        // becomes "enemy/31".
        const std::string name = fs::relative(file, folder, ec).replace_extension().generic_string();
        if (data_.count(name)) continue;
        std::string error;
        auto data = SkeletonJson::ReadFile(file, name, error);
        if (!data) {
            Log::Error("Skeleton file '{}' rejected: {}", file.string(), error);
            continue;
        }
        Add(name, std::move(*data));
        ++count;
    }
    return count;
}

} // namespace engine
