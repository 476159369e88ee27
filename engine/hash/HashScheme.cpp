/*
 * Answers questions about a scheme from its row in HashSchemes; the compile-time checks tie the
 * argon2id row and MaxHashLength to libsodium's own constants.
 */
#include "HashScheme.h"

#include <sodium.h>

static_assert(HashSchemes[3].DefaultCost == crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE);
static_assert(HashSchemes[3].MinCost == crypto_pwhash_argon2id_OPSLIMIT_MIN);
static_assert(MaxHashLength + 1 >= crypto_pwhash_argon2id_STRBYTES);

const HashSchemeEntry& EntryOf(HashScheme scheme)
{
    // The enum's value is the row's index, so the table must keep the enum's order.
    return HashSchemes[static_cast<std::size_t>(scheme)];
}

std::optional<HashScheme> HashSchemeFromName(std::string_view name)
{
    for (const HashSchemeEntry& entry : HashSchemes) {
        if (entry.Name == name)
            return entry.Scheme;
    }
    return std::nullopt;
}

HashSettings DefaultHashSettings(HashScheme scheme)
{
    return {scheme, EntryOf(scheme).DefaultCost};
}

std::string_view HashPrefix(HashScheme scheme)
{
    const char* prefix = EntryOf(scheme).CryptPrefix;
    return prefix ? prefix : crypto_pwhash_argon2id_STRPREFIX;
}

bool HashTakesLength(HashScheme scheme, std::size_t length)
{
    const std::size_t most = EntryOf(scheme).MaxPasswordBytes;
    // For bcrypt 72 bytes pass and 73 do not.
    return most == 0 || length <= most;
}
