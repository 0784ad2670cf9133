/*
 * Makes and checks the server's signed tokens and obtains the key that signs them. A token is two
 * base64url parts joined by a dot: the claims as JSON, then an HMAC-SHA256 of that first part as
 * encoded. Verify recomputes the MAC over the text it received and parses the claims only once it
 * matches. The key comes from a file, made on first use, or from memory alone. No state is kept
 * between calls: callers pass in the key and the current time.
 */
#include "LoginToken.h"

#include "platform/core/DataFile.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace save_server {
namespace {

// Counted in characters after trimming; a key made by HexKey has 64 and always passes.
constexpr size_t kMinSecretLength = 32;

std::string Base64Url(const unsigned char* data, size_t size) {
    // Four characters for each started group of three bytes: a 32-byte digest takes 44, and 43
    // once its one '=' is dropped. EVP_EncodeBlock also writes a closing NUL, which lands on the
    // string's own terminator.
    std::string out(4 * ((size + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<size_t>(written));
    while (!out.empty() && out.back() == '=')
        out.pop_back();
    for (char& c : out)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

std::optional<std::string> FromBase64Url(std::string text) {
    // Checked before the translation below, so '+', '/' and '=' are refused instead of passing as
    // second spellings of the same data.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
    for (char& c : text)
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    const size_t unpadded = text.size();
    // One character left over carries 6 bits, too few for a byte, so no encoder produces this
    // length.
    if (unpadded % 4 == 1) return std::nullopt;
    while (text.size() % 4 != 0)
        text += '=';
    std::string out(3 * text.size() / 4, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded zero bytes, so the number of '=' added is taken
    // off: "QQ" becomes "QQ==", decodes to 3 bytes, and 3 - 2 leaves the single byte "A".
    out.resize(static_cast<size_t>(written) - (text.size() - unpadded));
    return out;
}

std::string Mac(const std::string& payload, const std::string& secret) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), digest, &length);
    return Base64Url(digest, length);
}

constexpr std::size_t kMaxSecretFileBytes = 4096;

// Sign writes these words into tokens and Verify compares them, so changing one invalidates the
// tokens of that kind already handed out.
constexpr const char* KindName(TokenKind kind) {
    switch (kind) {
    case TokenKind::Access:
        return "access";
    case TokenKind::Refresh:
        return "refresh";
    case TokenKind::Proof:
        return "proof";
    }
    return "";
}

std::optional<std::string> ReadSecret(const std::string& path, std::string& why) {
    const engine::DataFile file = engine::DataFile::Read(path, kMaxSecretFileBytes);
    if (file.status != engine::DataFile::Status::Read) {
        why = "the key file " + path + " cannot be read: " + file.error;
        return std::nullopt;
    }
    std::string secret = file.text;
    // MakeSecretFile ends the key with a newline, which must not become part of it. Trimming comes
    // before the length check, so blanks at the end cannot make up the minimum.
    while (!secret.empty() && std::isspace(static_cast<unsigned char>(secret.back())))
        secret.pop_back();
    if (secret.size() < kMinSecretLength) {
        why = "the key file " + path + " holds fewer than " + std::to_string(kMinSecretLength) + " characters";
        return std::nullopt;
    }
    return secret;
}

std::optional<std::string> HexKey() {
    unsigned char bytes[32];
    // On failure the buffer may hold anything, so no key is made from it.
    if (RAND_bytes(bytes, sizeof bytes) != 1) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string secret;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xA7 becomes "a7", and 32 bytes become 64 characters.
        secret += kHex[b >> 4];
        secret += kHex[b & 0xF];
    }
    return secret;
}

// Written whole under a name of its own, then linked into place: a reader never sees a half-written key.
bool MakeSecretFile(const std::string& path, std::string& why) {
    const std::optional<std::string> key = HexKey();
    if (!key) {
        why = "no random bytes for a new key";
        return false;
    }
    const std::string secret = *key + '\n';
    std::error_code ec;
    const std::filesystem::path target(path);
    // An error here is not looked at; if the directory is missing, mkstemp fails next and reports
    // it.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // A name of its own for each maker, threads of one program included.
    std::string temporary = path + ".new-XXXXXX";
    // mkstemp fills in the X's in place and creates the file for its owner only. The file sits
    // beside the target because a hard link cannot cross file systems.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        why = "the key file " + path + " cannot be made";
        return false;
    }
    // A short write counts as a failure, and the bytes are flushed before the final name exists.
    const bool written =
        write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) && fsync(fd) == 0;
    close(fd);
    // Unlike rename, link never replaces an existing file, so the first maker wins. EEXIST is a
    // success for the losers: LoadSecret then reads the winner's key.
    const bool placed = written && (link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    // Drops only the temporary name; a key that was linked lives on under its own.
    unlink(temporary.c_str());
    if (!placed) why = "the key file " + path + " cannot be made";
    return placed;
}

} // namespace

// The claims must be valid UTF-8, or dump throws. The MAC covers the encoded text, so Verify need
// not rebuild the same JSON byte for byte.
std::string LoginToken::Sign(const LoginClaims& claims, const std::string& secret) {
    const std::string json = nlohmann::json{
        {"provider", claims.provider},
        {"sub", claims.userId},
        {"exp", claims.expires},
        {"use",
         KindName(claims.kind)}}.dump();
    const std::string payload = Base64Url(reinterpret_cast<const unsigned char*>(json.data()), json.size());
    return payload + '.' + Mac(payload, secret);
}

std::optional<LoginClaims> LoginToken::Verify(const std::string& token, TokenKind kind, const std::string& secret,
                                              int64_t now, std::string& why) {
    // Exactly one dot is accepted; the base64url alphabet has none, so it can only be the
    // separator.
    const size_t dot = token.find('.');
    if (dot == std::string::npos || token.find('.', dot + 1) != std::string::npos) {
        why = "not a token";
        return std::nullopt;
    }
    const std::string payload = token.substr(0, dot);
    const std::string mac = token.substr(dot + 1);
    const std::string expected = Mac(payload, secret);
    // CRYPTO_memcmp reads the same count from both sides, hence the size test first. Its time does
    // not depend on where the bytes differ.
    if (mac.size() != expected.size() || CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) != 0) {
        why = "the signature does not hold";
        return std::nullopt;
    }
    const auto json = FromBase64Url(payload);
    // Parsing without exceptions yields a discarded value for bad JSON; that and the null used for
    // bad base64 both fail is_object below.
    const nlohmann::json claims = json ? nlohmann::json::parse(*json, nullptr, false) : nlohmann::json();
    const auto text = [&](const char* key) { return claims.contains(key) && claims[key].is_string(); };
    if (!claims.is_object() || !text("provider") || !text("sub") || !text("use") || !claims.contains("exp") ||
        !claims["exp"].is_number_integer()) {
        why = "the claims are unreadable";
        return std::nullopt;
    }
    // All kinds are signed with the same key, so only this test keeps a refresh token from serving
    // as an access token.
    if (claims["use"].get<std::string>() != KindName(kind)) {
        why = std::string("the token is not one for ") + KindName(kind);
        return std::nullopt;
    }
    LoginClaims out{claims["provider"].get<std::string>(), claims["sub"].get<std::string>(),
                    claims["exp"].get<int64_t>(), kind};
    // The expiry second itself is already too late: with expires 1000, a token holds at 999 and
    // fails at 1000.
    if (out.expires <= now) {
        why = "the token has expired";
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> LoginToken::LoadSecret(const std::string& path, std::string& why) {
    std::error_code ec;
    // The file may appear between this test and the making of it; MakeSecretFile treats that as
    // success.
    if (!std::filesystem::exists(path, ec) && !MakeSecretFile(path, why)) return std::nullopt;
    return ReadSecret(path, why);
}

std::optional<std::string> LoginToken::RandomSecret() { return HexKey(); }

// Wall-clock time, because an expiry written into a token must keep its meaning across a restart.
int64_t LoginToken::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace save_server
