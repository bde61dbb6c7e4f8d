/*
 * Wraps libsodium for password hashes, random tokens and token digests. The text from hashPassword
 * carries its own salt and cost settings, so verifyPassword needs nothing but that text and the
 * password. A client holds what randomToken gives, while the database is handed its tokenDigest.
 */
#include "auth/secrets.h"

#include <sodium.h>

#include <array>

namespace tws {

bool initSecrets() { return sodium_init() >= 0; }

std::optional<std::string> hashPassword(const std::string &password) {
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str(out.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt; // out of memory
    // The hash text ends with a zero byte, so the string stops there instead of spanning the whole
    // array.
    return std::string(out.data());
}

bool verifyPassword(const std::string &hash, const std::string &password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string randomToken() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // 32 bytes become 43 characters, plus one for the closing zero.
    std::array<char, sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)> text{};
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return std::string(text.data());
}

std::string tokenDigest(const std::string &token) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char *>(token.data()), token.size());
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data());
}

} // namespace tws
