/*
 * Derives password digests, draws random bytes, and compares and wipes secrets through OpenSSL.
 * The first two share g_testRounds: while it is above 0 it replaces the digest's round count and
 * turns the random bytes into a fixed pattern.
 */
#include "platform/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <cstring>

namespace plat {

namespace {
int g_testRounds = 0;
}  // namespace

void SetPasswordTestHook(int rounds) { g_testRounds = rounds > 0 ? rounds : 0; }

bool PasswordDigest(const void* text, size_t textSize, const void* salt, size_t saltSize, int rounds,
                    uint8_t* out, size_t outSize) {
    // OpenSSL takes these sizes as int, so larger ones are refused before the casts. The caller's
    // rounds must be at least 1 even when the test count replaces them.
    if (textSize > INT_MAX || saltSize > INT_MAX || outSize > INT_MAX || rounds < 1) return false;
    if (g_testRounds) rounds = g_testRounds;
    return PKCS5_PBKDF2_HMAC(static_cast<const char*>(text), static_cast<int>(textSize),
                             static_cast<const unsigned char*>(salt), static_cast<int>(saltSize), rounds,
                             EVP_sha256(), static_cast<int>(outSize), out) == 1;
}

bool SecureRandomBytes(void* out, size_t n) {
    if (g_testRounds) {
        std::memset(out, 0x5A, n);
        return true;
    }
    return n <= INT_MAX && RAND_bytes(static_cast<unsigned char*>(out), static_cast<int>(n)) == 1;
}

bool SecureEquals(const void* a, const void* b, size_t n) { return CRYPTO_memcmp(a, b, n) == 0; }

void SecureErase(void* p, size_t n) { OPENSSL_cleanse(p, n); }

}  // namespace plat
