#pragma once

#include "engine/storage/Aes256Cbc.h"

#include <optional>
#include <string>
#include <string_view>

namespace squelbo {

// The save file's cipher: AES-256-CBC with PKCS#7 padding under one fixed key and IV from the
// build configuration. It keeps players from editing the file by hand; it is not a secret.
class SaveCipher {
public:
    SaveCipher() = delete;

    // Empty (after one logged error) when the cipher failed.
    static std::string Encipher(std::string_view plain);
    // Nullopt when the bytes are not a cipher text of our pair.
    static std::optional<std::string> Decipher(std::string_view cipher);
    // Tests and tools replace the build's pair with their own; nullopt restores it.
    static void UsePair(std::optional<std::pair<engine::Aes256Cbc::Key, engine::Aes256Cbc::Iv>> pair);
};

} // namespace squelbo
