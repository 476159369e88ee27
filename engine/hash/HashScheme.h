#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The password hashes a batch can give beside its passwords: the schemes Debian's shadow file and web servers take,
// each made by its own library, never by us.
enum class HashScheme
{
    Yescrypt,    // $y$, libxcrypt
    Sha512crypt, // $6$, libxcrypt
    Bcrypt,      // $2b$, libxcrypt
    Argon2id,    // $argon2id$, libsodium
};

struct HashSchemeEntry
{
    HashScheme Scheme;
    std::string_view Name;
    // What a libxcrypt setting begins with; null for a scheme libsodium makes.
    const char* CryptPrefix;
    // The cost in the scheme's own terms (yescrypt's and bcrypt's cost, sha512crypt's rounds, argon2id's
    // operations) and the library's own default.
    unsigned long MinCost;
    unsigned long MaxCost;
    unsigned long DefaultCost;
    // The bytes of a password the scheme reads; 0: all of them. bcrypt ignores the rest, so a longer password is
    // refused rather than hashed.
    std::size_t MaxPasswordBytes;
};

inline constexpr std::array<HashSchemeEntry, 4> HashSchemes{{
    {HashScheme::Yescrypt, "yescrypt", "$y$", 1, 11, 5, 0},
    {HashScheme::Sha512crypt, "sha512crypt", "$6$", 1000, 999999999, 5000, 0},
    {HashScheme::Bcrypt, "bcrypt", "$2b$", 4, 31, 5, 72},
    {HashScheme::Argon2id, "argon2id", nullptr, 1, 4294967295UL, 2, 0},
}};

const HashSchemeEntry& EntryOf(HashScheme scheme);
std::optional<HashScheme> HashSchemeFromName(std::string_view name);

// A scheme and its cost, within the scheme's range.
struct HashSettings
{
    HashScheme Scheme = HashScheme::Yescrypt;
    unsigned long Cost = 5;
};

// The scheme at its library's default cost.
HashSettings DefaultHashSettings(HashScheme scheme);

// What every hash of the scheme begins with.
std::string_view HashPrefix(HashScheme scheme);

// Whether a password of length bytes can be hashed whole.
bool HashTakesLength(HashScheme scheme, std::size_t length);

// The longest hash any scheme makes, in bytes, without the terminating zero.
inline constexpr std::size_t MaxHashLength = 127;
