#include "arena/FlagController.h"

#include "platform/core/Application.h"
#include "platform/core/DataFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/web/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

// Maps a lower-case two-letter code to the flag's picture name. The second column also names the
// sprites in the collection, so an entry added here serves both; the array size must grow with it.
constexpr std::array<std::pair<const char*, const char*>, 240> kCodes{
    {{"af", "afg"}, {"al", "alb"}, {"dz", "dza"}, {"as", "asm"}, {"ad", "and"}, {"ao", "ago"}, {"ai", "aia"},
     {"aq", "ata"}, {"ag", "atg"}, {"ar", "arg"}, {"am", "arm"}, {"aw", "abw"}, {"au", "aus"}, {"at", "aut"},
     {"az", "aze"}, {"bs", "bhs"}, {"bh", "bhr"}, {"bd", "bgd"}, {"bb", "brb"}, {"by", "blr"}, {"be", "bel"},
     {"bz", "blz"}, {"bj", "ben"}, {"bm", "bmu"}, {"bt", "btn"}, {"bo", "bol"}, {"ba", "bih"}, {"bw", "bwa"},
     {"br", "bra"}, {"io", "iot"}, {"vg", "vgb"}, {"bn", "brn"}, {"bg", "bgr"}, {"bf", "bfa"}, {"bi", "bdi"},
     {"kh", "khm"}, {"cm", "cmr"}, {"ca", "can"}, {"cv", "cpv"}, {"ky", "cym"}, {"cf", "caf"}, {"td", "tcd"},
     {"cl", "chl"}, {"cn", "chn"}, {"cx", "cxr"}, {"cc", "cck"}, {"co", "col"}, {"km", "com"}, {"ck", "cok"},
     {"cr", "cri"}, {"hr", "hrv"}, {"cu", "cub"}, {"cw", "cuw"}, {"cy", "cyp"}, {"cz", "cze"}, {"cd", "cod"},
     {"dk", "dnk"}, {"dj", "dji"}, {"dm", "dma"}, {"do", "dom"}, {"tl", "tls"}, {"ec", "ecu"}, {"eg", "egy"},
     {"sv", "slv"}, {"cq", "cnq"}, {"er", "eri"}, {"ee", "est"}, {"et", "eth"}, {"fk", "flk"}, {"fo", "fro"},
     {"fj", "fji"}, {"fi", "fin"}, {"fr", "fra"}, {"pf", "pyf"}, {"ga", "gab"}, {"gm", "gmb"}, {"ge", "geo"},
     {"de", "deu"}, {"gh", "gha"}, {"gi", "gib"}, {"gr", "grc"}, {"gl", "grl"}, {"gd", "grd"}, {"gu", "gum"},
     {"gt", "gtm"}, {"gg", "ggy"}, {"gn", "gin"}, {"gw", "gnb"}, {"gy", "guy"}, {"ht", "hti"}, {"hn", "hnd"},
     {"hk", "hkg"}, {"hu", "hun"}, {"is", "isl"}, {"in", "ind"}, {"id", "idn"}, {"ir", "irn"}, {"iq", "irq"},
     {"ie", "irl"}, {"im", "imn"}, {"il", "isr"}, {"it", "ita"}, {"ci", "civ"}, {"jm", "jam"}, {"jp", "jpn"},
     {"je", "jey"}, {"jo", "jor"}, {"kz", "kaz"}, {"ke", "ken"}, {"ki", "kir"}, {"xk", "xkx"}, {"kw", "kwt"},
     {"kg", "kgz"}, {"la", "lao"}, {"lv", "lva"}, {"lb", "lbn"}, {"ls", "lso"}, {"lr", "lbr"}, {"ly", "lby"},
     {"li", "lie"}, {"lt", "ltu"}, {"lu", "lux"}, {"mo", "mac"}, {"mk", "mkd"}, {"mg", "mdg"}, {"mw", "mwi"},
     {"my", "mys"}, {"mv", "mdv"}, {"ml", "mli"}, {"mt", "mlt"}, {"mh", "mhl"}, {"mr", "mrt"}, {"mu", "mus"},
     {"yt", "myt"}, {"mx", "mex"}, {"fm", "fsm"}, {"md", "mda"}, {"mc", "mco"}, {"mn", "mng"}, {"me", "mne"},
     {"ms", "msr"}, {"ma", "mar"}, {"mz", "moz"}, {"mm", "mmr"}, {"na", "nam"}, {"nr", "nru"}, {"np", "npl"},
     {"nl", "nld"}, {"an", "ant"}, {"nc", "ncl"}, {"nz", "nzl"}, {"ni", "nic"}, {"ne", "ner"}, {"ng", "nga"},
     {"nu", "niu"}, {"kp", "prk"}, {"mp", "mnp"}, {"no", "nor"}, {"om", "omn"}, {"pk", "pak"}, {"pw", "plw"},
     {"ps", "pse"}, {"pa", "pan"}, {"pg", "png"}, {"py", "pry"}, {"pe", "per"}, {"ph", "phl"}, {"pn", "pcn"},
     {"pl", "pol"}, {"pt", "prt"}, {"pr", "pri"}, {"qa", "qat"}, {"cg", "cog"}, {"re", "reu"}, {"ro", "rou"},
     {"ru", "rus"}, {"rw", "rwa"}, {"bl", "bln"}, {"sh", "shn"}, {"kn", "kna"}, {"lc", "lca"}, {"mf", "maf"},
     {"pm", "spm"}, {"vc", "vct"}, {"ws", "wsm"}, {"sm", "smr"}, {"st", "stp"}, {"sa", "sau"}, {"sn", "sen"},
     {"rs", "srb"}, {"sc", "syc"}, {"sl", "sle"}, {"sg", "sgp"}, {"sx", "sxm"}, {"sk", "svk"}, {"si", "svn"},
     {"sb", "slb"}, {"so", "som"}, {"za", "zaf"}, {"kr", "kor"}, {"ss", "ssd"}, {"es", "esp"}, {"lk", "lka"},
     {"sd", "sdn"}, {"sr", "sur"}, {"sj", "sjm"}, {"sz", "swz"}, {"se", "swe"}, {"ch", "che"}, {"sy", "syr"},
     {"tw", "twn"}, {"tj", "tjh"}, {"tz", "tza"}, {"th", "tha"}, {"tg", "tgo"}, {"tk", "tkl"}, {"to", "ton"},
     {"tt", "tto"}, {"tn", "tun"}, {"tr", "tur"}, {"tm", "tkm"}, {"tc", "tca"}, {"tv", "tuv"}, {"vi", "vir"},
     {"ug", "uga"}, {"ua", "ukg"}, {"ae", "are"}, {"gb", "gbr"}, {"us", "usa"}, {"uy", "ury"}, {"uz", "uzb"},
     {"vu", "vut"}, {"va", "vat"}, {"ve", "ven"}, {"vn", "vnm"}, {"wf", "wlf"}, {"eh", "esh"}, {"ye", "yem"},
     {"zm", "zmb"}, {"zw", "zwe"}}};

// A flag picture is a few hundred bytes; a cache file far beyond that is not one.
constexpr std::size_t kMaxCacheBytes = 1u << 20;

// 32-bit FNV-1a: each byte is XORed in before the multiplication, and the unsigned product wraps
// modulo 2^32 by design of the hash.
uint32_t Fnv1a(std::string_view text) {
    uint32_t h = 2166136261u;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The flag name at the end of a picture address ("…/vnm.png" → "vnm").
std::string FlagNameOf(const std::string& url) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole string is
    // taken as the name.
    std::string name = url.substr(url.find_last_of('/') + 1);
    if (name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
    return name;
}

// The collection is shared by name, so the first controller to wake registers it and later ones
// return at once.
void EnsureCollection() {
    if (engine::SpriteCollection::Find(FlagController::kCollection)) return;
    std::vector<std::string> names;
    for (const auto& [two, three] : kCodes)
        names.emplace_back(three);
    engine::SpriteCollection::Register(FlagController::kCollection, names);
}

} // namespace

const std::array<std::pair<const char*, const char*>, 240>& FlagController::CodeTable() { return kCodes; }

// Hashes the two halves of the text separately and ORs the results into one 32-bit number; with an
// odd length the extra byte goes to the second half. The value can be negative, so a cache file
// name may start with a minus. Cache files are found by this number, so changing the calculation
// leaves the existing ones unread.
int FlagController::GetInt64HashCode(const std::string& input) {
    const std::string_view text(input);
    const size_t half = text.size() / 2;
    return static_cast<int>(static_cast<int32_t>(Fnv1a(text.substr(0, half)) | Fnv1a(text.substr(half))));
}

// An empty result means there is no folder to keep files in; the loader then skips the cache
// lookup and doLoad writes nothing.
std::string FlagController::CachePath(const std::string& url) {
    const std::string& folder = engine::Application::persistentDataPath;
    if (folder.empty()) return {};
    return folder + "/" + std::to_string(GetInt64HashCode(url));
}

std::string FlagController::FlagUrl(const std::string& flagName) {
    std::string server = engine::ServiceSettings::Current().flagServerUrl;
    while (server.ends_with('/'))
        server.pop_back();
    return server + kFlagsPath + flagName + ".png";
}

void FlagController::Awake() { EnsureCollection(); }

engine::Coroutine FlagController::GetFlag(const std::string& _nameAnh, const std::string& layername, int layerindex,
                                          engine::Vector3 scaleL) {
    const std::string code = Lower(_nameAnh);
    const auto it = std::find_if(kCodes.begin(), kCodes.end(), [&](const auto& e) { return code == e.first; });
    if (it != kCodes.end()) nameFlag = it->second;
    if (nameFlag.empty()) nameFlag = kFallback;
    // Each call takes a new number and its callback compares it with the current one. If a second
    // call raises the counter from 1 to 2 while the first still loads, the first picture arrives
    // with 1 and is dropped. This also keeps nameFlag, which ShowPicture reads, in step with the
    // picture.
    const int generation = ++generation_;
    return StartCoroutine(LoadPictureEnumerator(FlagUrl(nameFlag), [this, generation, layername, layerindex,
                                                                    scaleL](const std::optional<FlagPicture>& picture) {
        if (generation == generation_ && picture) ShowPicture(*picture, layername, layerindex, scaleL);
    }));
}

// The address and the callback are taken by value because the coroutine outlives the call that
// starts it; references to the caller's temporaries would dangle after the first suspension.
engine::Routine FlagController::LoadPictureEnumerator(std::string url, LoadPictureCallback callback) {
    const std::string path = CachePath(url);
    std::error_code ec;
    // With the error_code overload a file system error reads as "not cached" and the picture is
    // fetched, where the other overload would throw.
    const bool cached = !path.empty() && std::filesystem::is_regular_file(path, ec);
    std::string bytes;
    bool failed = false;
    if (cached) {
        const engine::DataFile file = engine::DataFile::Read(path, kMaxCacheBytes);
        failed = file.status != engine::DataFile::Status::Read;
        bytes = file.text;
    } else if (engine::ServiceSettings::Current().flagServerUrl.empty()) {
        bytes = FlagPicture::StandInPng(FlagNameOf(url));
        failed = bytes.empty();
    } else {
        const auto& settings = engine::ServiceSettings::Current();
        engine::WebRequest request =
            engine::WebRequest::Get(url, {}, {settings.webTimeoutSeconds, settings.saveServerCaFile});
        const engine::WebResult result = co_await request;
        failed = result.failed || result.status < 200 || result.status > 299;
        if (failed)
            engine::Log::Warn("flags: {} failed ({})", url,
                              result.failed ? result.error : "HTTP status " + std::to_string(result.status));
        bytes = result.body;
    }
    std::optional<FlagPicture> picture;
    // Decoding is the test of the bytes, whatever their source: an error page sent with status 200
    // fails here and so never reaches the cache.
    if (!failed) picture = FlagPicture::Decode(bytes);
    if (!failed && !picture) engine::Log::Warn("flags: the picture of {} is not a PNG", url);
    doLoad(picture.has_value(), bytes, path, !cached);
    // The callback runs after a failure too, with an empty optional; GetFlag's callback ignores
    // that, and a flag already shown stays.
    callback(picture);
}

// Two of the four cases act: a bad cached file is deleted, and a good new picture is written. A
// good cached file is left alone, and a bad new one leaves no trace on disk.
void FlagController::doLoad(bool good, const std::string& bytes, const std::string& filePath, bool web) {
    if (filePath.empty()) return;
    std::error_code ec;
    if (!web && !good) {
        engine::Log::Warn("flags: the cache file {} is broken; it is fetched again next time", filePath);
        std::filesystem::remove(filePath, ec);
        return;
    }
    if (!web || !good) return;
    // Written whole under a name of its own first, so a cut-off write never passes for a picture.
    const std::string part = filePath + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            engine::Log::Warn("flags: cannot write the cache file {}", filePath);
            // The stream is closed before the removal because some platforms refuse to delete an
            // open file.
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // The inner scope has closed the stream by now, so its buffer is flushed before the file takes
    // its final name. The rename replaces a file already there.
    std::filesystem::rename(part, filePath, ec);
    if (ec) {
        // The message is logged before the clean-up because remove overwrites ec.
        engine::Log::Warn("flags: cannot keep the cache file {}: {}", filePath, ec.message());
        std::filesystem::remove(part, ec);
    }
}

void FlagController::ShowPicture(const FlagPicture& picture, const std::string& layername, int layerindex,
                                 engine::Vector3 scaleL) {
    // The old flag goes only once a decoded picture is in hand, so at most one flag made here
    // stays under this object.
    if (_sprite) engine::Destroy(_sprite.get());
    engine::GameObject* go = engine::GameObject::Create("Flag", transform());
    go->transform().SetLocalPosition({0.f, 0.f, 0.f});
    go->transform().SetLocalScale(scaleL);
    // The sprite's size follows the picture's own pixels, so flags of different proportions keep
    // their shape; scaleL is applied on top through the transform.
    const engine::Vector2 size{static_cast<float>(picture.width) / kPixelsPerUnit,
                               static_cast<float>(picture.height) / kPixelsPerUnit};
    auto* sprite = go->AddComponent<engine::Sprite>(kCollection, nameFlag, size);
    sprite->SetBaseColor(picture.middle);
    sprite->SetSortingLayerName(layername);
    sprite->SetSortingOrder(layerindex);
    _sprite = go;
}
