#include "engine/storage/Aes256Cbc.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// EVP takes int lengths, so long inputs go through in pieces.
constexpr size_t ChunkSize = 1 << 20;

enum class Direction { Encrypt, Decrypt };

// Fetched once for the process: the implicit fetch behind EVP_aes_256_cbc() looks the cipher up
// again at every init, and the library's default set-up would also read the system's OpenSSL
// config, which a save cipher does not need. Kept for the process's life; should the fetch
// fail, the implicit one still serves.
const EVP_CIPHER* Cipher() {
    static const EVP_CIPHER* const fetched = [] {
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
        return static_cast<const EVP_CIPHER*>(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    }();
    return fetched != nullptr ? fetched : EVP_aes_256_cbc();
}

// Runs the whole input through the cipher; nullopt on any OpenSSL failure. The partial output is
// wiped on failure, as it may hold decrypted text.
std::optional<std::string> Run(Direction direction, std::string_view input,
                               std::span<const uint8_t, Aes256Cbc::KeySize> key,
                               std::span<const uint8_t, Aes256Cbc::IvSize> iv) {
    const Context context(EVP_CIPHER_CTX_new());
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    if (!context || EVP_CipherInit_ex(context.get(), Cipher(), nullptr, key.data(), iv.data(), encrypt) != 1) {
        return std::nullopt;
    }
    std::string output(input.size() + Aes256Cbc::BlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    size_t written = 0;
    bool ok = true;
    for (size_t offset = 0; ok && offset < input.size(); offset += ChunkSize) {
        const size_t length = std::min(ChunkSize, input.size() - offset);
        int count = 0;
        ok = EVP_CipherUpdate(context.get(), out + written, &count,
                              reinterpret_cast<const unsigned char*>(input.data() + offset),
                              static_cast<int>(length)) == 1;
        written += static_cast<size_t>(count);
    }
    int finalCount = 0;
    ok = ok && EVP_CipherFinal_ex(context.get(), out + written, &finalCount) == 1;
    if (!ok) {
        OPENSSL_cleanse(output.data(), output.size());
        // Leave no stale errors in the thread's queue for unrelated OpenSSL users.
        ERR_clear_error();
        return std::nullopt;
    }
    output.resize(written + static_cast<size_t>(finalCount));
    return output;
}

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

} // namespace

std::string Aes256Cbc::Encrypt(std::string_view plain, std::span<const uint8_t, KeySize> key,
                               std::span<const uint8_t, IvSize> iv) {
    std::optional<std::string> cipher = Run(Direction::Encrypt, plain, key, iv);
    if (!cipher) {
        LogError("AES-256-CBC encryption failed");
        return {};
    }
    return std::move(*cipher);
}

std::optional<std::string> Aes256Cbc::Decrypt(std::string_view cipher, std::span<const uint8_t, KeySize> key,
                                              std::span<const uint8_t, IvSize> iv) {
    if (cipher.empty() || cipher.size() % BlockSize != 0) {
        return std::nullopt;
    }
    return Run(Direction::Decrypt, cipher, key, iv);
}

bool Aes256Cbc::DecodeHex(std::string_view text, std::span<uint8_t> bytes) {
    if (text.size() != bytes.size() * 2) {
        return false;
    }
    for (size_t index = 0; index < bytes.size(); ++index) {
        const int high = HexDigitValue(text[2 * index]);
        const int low = HexDigitValue(text[2 * index + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[index] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

} // namespace engine
