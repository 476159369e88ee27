/*
 * Turns one password into a salted hash string in the caller's buffer and returns its length
 * without the terminating zero. Hash first refuses what the scheme would not take whole, then
 * passes the password to libsodium for argon2id, or to libcrypt with a freshly drawn salt for the
 * others. Each libcrypt hash overwrites the instance's scratch memory, so threads must not share
 * one.
 */
#include "PasswordHasher.h"

#include "engine/hash/CryptLibrary.h"
#include "engine/hash/HashError.h"

#include <cerrno>
#include <crypt.h>
#include <cstring>
#include <sodium.h>

namespace {
// libsodium's presets pair operations with memory: the memory goes with the largest preset the operations reach.
std::size_t Argon2Memory(unsigned long operations)
{
    // Tested from the largest preset down; the default of 2 operations falls through to the
    // interactive memory.
    if (operations >= crypto_pwhash_argon2id_OPSLIMIT_SENSITIVE)
        return crypto_pwhash_argon2id_MEMLIMIT_SENSITIVE;
    if (operations >= crypto_pwhash_argon2id_OPSLIMIT_MODERATE)
        return crypto_pwhash_argon2id_MEMLIMIT_MODERATE;
    return crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
}
} // namespace

PasswordHasher::PasswordHasher(const HashSettings& settings)
    : m_settings(settings), m_scratch(settings.Scheme == HashScheme::Argon2id ? 1 : sizeof(crypt_data))
{
    // Loaded here so that a missing library throws before any password is hashed.
    if (m_settings.Scheme != HashScheme::Argon2id)
        CryptLibrary::Get();
}

std::size_t PasswordHasher::Hash(const char* password, std::size_t length, char* out)
{
    if (length == 0)
        throw HashError(HashError::Kind::EmptyPassword);
    if (!HashTakesLength(m_settings.Scheme, length))
        throw HashError(HashError::Kind::TooLong, 0, length);
    // A zero byte inside would end the password early for libcrypt: the rest would go unhashed.
    if (std::memchr(password, '\0', length))
        throw HashError(HashError::Kind::Mismatch);
    // Crypt gets no length, so the caller must have put a zero at password[length].
    return m_settings.Scheme == HashScheme::Argon2id ? Argon2id(password, length, out) : Crypt(password, out);
}

std::size_t PasswordHasher::Crypt(const char* password, char* out)
{
    const CryptLibrary& library = CryptLibrary::Get();
    unsigned char salt[32];
    randombytes_buf(salt, sizeof salt);
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // Cleared so that an error left by an earlier call is not reported as this one's; EINVAL is
    // used when the library sets none.
    errno = 0;
    if (!library.Gensalt(EntryOf(m_settings.Scheme).CryptPrefix, m_settings.Cost, reinterpret_cast<const char*>(salt),
                         static_cast<int>(sizeof salt), setting, static_cast<int>(sizeof setting)))
        throw HashError(HashError::Kind::Failed, errno ? errno : EINVAL);

    auto* data = m_scratch.data();
    std::memset(data, 0, m_scratch.size());
    const char* hash = library.Crypt(password, setting, data, static_cast<int>(m_scratch.size()));
    // A failed crypt_rn returns null or, on some builds, a string starting with '*'.
    if (!hash || hash[0] == '*') {
        const int error = errno ? errno : EINVAL;
        m_scratch.Wipe();
        throw HashError(HashError::Kind::Failed, error);
    }
    const std::size_t length = std::strlen(hash);
    // The caller's room is MaxHashLength + 1 bytes: 127 characters fit with their zero, 128 are
    // refused.
    if (length > MaxHashLength) {
        m_scratch.Wipe();
        throw HashError(HashError::Kind::Failed, ERANGE);
    }
    // The hash lies inside the scratch memory, so it must be copied out before the wipe.
    std::memcpy(out, hash, length + 1);
    m_scratch.Wipe();
    return length;
}

std::size_t PasswordHasher::Argon2id(const char* password, std::size_t length, char* out)
{
    const std::size_t memory = Argon2Memory(m_settings.Cost);
    // libsodium draws the salt itself and writes it into the string along with the cost.
    if (crypto_pwhash_argon2id_str(out, password, length, m_settings.Cost, memory) != 0)
        throw HashError(HashError::Kind::Failed, errno ? errno : ENOMEM);
    return std::strlen(out);
}
