#pragma once
// The small flag over a fighter: a country code (two letters, any case) is looked up in the game's own code
// table, whose three-letter names are the file names on the flag server; the picture comes from a cache file in
// the data folder or from the server, and is shown as a child sprite of this object. Only a picture that decodes
// as a PNG is shown or cached, a cache file that does not is deleted, and each fighter shows one flag: a new one
// takes the place of the last.
#include "arena/FlagPicture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class GameObject;
}

class FlagController : public engine::Behaviour {
  public:
    static constexpr const char* kCollection = "Flags";
    static constexpr const char* kFlagsPath = "/Orskadu/Flags/";
    static constexpr const char* kFallback = "usa";
    static constexpr float kPixelsPerUnit = 100.f;
    using LoadPictureCallback = std::function<void(const std::optional<FlagPicture>&)>;

    // (two-letter code, three-letter flag name), in the table's order.
    static const std::array<std::pair<const char*, const char*>, 240>& CodeTable();

    engine::WeakRef<engine::GameObject> _sprite;
    // The flag name this component used last; empty before the first.
    std::string nameFlag;

    // Looks the code up, loads the flag and shows it on the named sorting layer, at that order and scale; the
    // handle ends with the load.
    engine::Coroutine GetFlag(const std::string& _nameAnh, const std::string& layername, int layerindex,
                              engine::Vector3 scaleL);
    // Loads one picture, from the cache file when there is one, and hands it (or none) to the callback.
    engine::Routine LoadPictureEnumerator(std::string url, LoadPictureCallback callback);
    // The cache number of a text: the two halves' string hashes (32-bit FNV-1a) joined by a bitwise or.
    static int GetInt64HashCode(const std::string& input);
    // Where the cache file of a picture address lies; empty without a data folder.
    static std::string CachePath(const std::string& url);
    static std::string FlagUrl(const std::string& flagName);

    void Awake() override;

  private:
    void ShowPicture(const FlagPicture& picture, const std::string& layername, int layerindex, engine::Vector3 scaleL);
    // Keeps the cache file in step with a finished load: a good download is written, a bad cache file removed.
    static void doLoad(bool good, const std::string& bytes, const std::string& filePath, bool web);

    // Only the latest load may show its picture: an earlier one finishing later is dropped.
    int generation_ = 0;
};
