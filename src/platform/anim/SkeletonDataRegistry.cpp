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
    defaultLoaded_ = true;
    LoadFolder(DefaultFolder());
}

std::shared_ptr<const SkeletonData> SkeletonDataRegistry::Find(const std::string& name) {
    LoadDefaultFolderOnce();
    auto it = data_.find(name);
    if (it != data_.end()) return it->second;
    Log::Warn("Skeleton '{}' is not registered", name);
    return nullptr;
}

bool SkeletonDataRegistry::Contains(const std::string& name) {
    LoadDefaultFolderOnce();
    return data_.count(name) > 0;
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
    std::string name = data.name;
    data_[name] = std::make_shared<const SkeletonData>(std::move(data));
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
    std::sort(files.begin(), files.end());

    int count = 0;
    for (const auto& file : files) {
        const std::string name = fs::relative(file, folder, ec).replace_extension().generic_string();
        if (data_.count(name)) continue;
        std::string error;
        auto data = SkeletonJson::ReadFile(file, name, error);
        if (!data) {
            Log::Error("Skeleton file '{}' rejected: {}", file.string(), error);
            continue;
        }
        data_[name] = std::make_shared<const SkeletonData>(std::move(*data));
        ++count;
    }
    return count;
}

} // namespace engine
