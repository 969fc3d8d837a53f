/*
 * Enciphers and deciphers the save text with the build's key and IV, or with the pair given to
 * UsePair while one is set. Both directions ask CurrentPair on each call, so a change of pair
 * takes effect at once.
 */
#include "data/SaveCipher.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace squelbo {
namespace {

using Pair = std::pair<engine::Aes256Cbc::Key, engine::Aes256Cbc::Iv>;

std::optional<Pair> BuildPair() {
    const auto key = engine::Aes256Cbc::KeyFromHex(SQUELBO_SAVE_KEY_HEX);
    const auto iv = engine::Aes256Cbc::IvFromHex(SQUELBO_SAVE_IV_HEX);
    if (!key || !iv) {
        engine::LogError("The save cipher's key or initialisation vector in the build configuration is not valid hex");
        return std::nullopt;
    }
    return Pair{*key, *iv};
}

// Empty means the build's pair is in use; a static reset returns to that state.
std::optional<Pair> overridePair;
engine::StaticResetFunction resetOverride([] { overridePair.reset(); });

const std::optional<Pair>& CurrentPair() {
    // Built once, on the first call, so a bad configuration is logged a single time.
    static const std::optional<Pair> built = BuildPair();
    return overridePair ? overridePair : built;
}

} // namespace

std::string SaveCipher::Encipher(std::string_view plain) {
    const std::optional<Pair>& pair = CurrentPair();
    // Padding makes every real cipher text at least one block long, so an empty result can only
    // mean failure.
    return pair ? engine::Aes256Cbc::Encrypt(plain, pair->first, pair->second) : std::string();
}

std::optional<std::string> SaveCipher::Decipher(std::string_view cipher) {
    const std::optional<Pair>& pair = CurrentPair();
    return pair ? engine::Aes256Cbc::Decrypt(cipher, pair->first, pair->second) : std::nullopt;
}

void SaveCipher::UsePair(std::optional<Pair> pair) { overridePair = std::move(pair); }

} // namespace squelbo
