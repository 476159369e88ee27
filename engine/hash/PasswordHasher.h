#pragma once

#include "engine/hash/HashScheme.h"
#include "engine/secret/SecretMemory.h"

#include <cstddef>

// One thread's hasher: a salt from libsodium's random source (never from the password draw's stream, whose output
// stays the same whether hashes are asked for or not) and the hash by the scheme's library, made once: the library
// is checked against a known answer before a batch begins (KnownAnswers), and its hashing is deterministic, so a
// second hash could only repeat the first. The library's scratch, which holds what the password was worked into,
// lives in a locked buffer wiped after every hash.
class PasswordHasher
{
public:
    // Loads libcrypt for its schemes; throws HashError (LibraryMissing).
    explicit PasswordHasher(const HashSettings& settings);
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    // Hashes the length bytes at password (followed by a zero byte) into out, which has room for MaxHashLength + 1
    // bytes, and returns the hash's length; out ends in a zero byte. Throws HashError.
    std::size_t Hash(const char* password, std::size_t length, char* out);

private:
    std::size_t Crypt(const char* password, char* out);
    std::size_t Argon2id(const char* password, std::size_t length, char* out);

    HashSettings m_settings;
    LockedBuffer m_scratch;
};
