#pragma once
#include <cstddef>
#include <cstdint>

// The cryptography the game needs for its managers' passwords, so that no
// other floor sees the library behind it.
namespace plat {
// PBKDF2-HMAC-SHA256 of the text with the salt over the given rounds, into
// out; false when the digest could not be made.
bool PasswordDigest(const void* text, size_t textSize, const void* salt, size_t saltSize, int rounds,
                    uint8_t* out, size_t outSize);
// n bytes of the system's secure random source; false when it has none.
bool SecureRandomBytes(void* out, size_t n);
// Compares in a time that does not depend on where the bytes differ.
bool SecureEquals(const void* a, const void* b, size_t n);
// Wipes a buffer that held a secret.
void SecureErase(void* p, size_t n);

// Tests and fuzzers only: with rounds above 0 every digest takes that many
// rounds and the secure random source gives fixed bytes, so a record with a
// password is quick to make and always saves the same bytes. 0 puts the real
// ones back.
void SetPasswordTestHook(int rounds);
}  // namespace plat
