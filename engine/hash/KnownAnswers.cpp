#include "KnownAnswers.h"

#include "engine/hash/CryptLibrary.h"
#include "engine/hash/HashError.h"

#include <array>
#include <crypt.h>
#include <memory>
#include <sodium.h>
#include <string>

namespace {
struct KnownAnswer
{
    HashScheme Scheme;
    std::string_view Hash;
};

// Each at a low cost, so that the check takes a small part of one hash at the scheme's default cost (yescrypt's
// about a thirtieth); how each was computed stands beside it.
constexpr std::array<KnownAnswer, HashSchemes.size()> KnownAnswers{{
    // The yescrypt reference implementation's own test output (its TESTS-OK, the case of an 11-byte salt: N 2048,
    // r 3, p 1), which an independent implementation in Rust reproduces too; Debian packages no yescrypt apart
    // from libxcrypt's.
    {HashScheme::Yescrypt, "$y$j80$LdJMENpBABJJ3h2$ysXVVJwuaVlI1BWoEKt/Bz3WNDDmdOWz/8KTQaHL1cC"},
    // OpenSSL 3.0: openssl passwd -6 -salt 'rounds=1000$LdJMENpBABJJ3hIH' pleaseletmein
    {HashScheme::Sha512crypt, "$6$rounds=1000$LdJMENpBABJJ3hIH$TAWvj2Kc/"
                              "qELGluLlJtw5vBEvxQZTSLurBDDKKfuTv3T2AMr6QWPR241.X.3hfQRlve0moGcpzhCSYZIAY9Fi."},
    // Apache's htpasswd 2.4 (APR's bcrypt): htpasswd -nbB -C 4 x pleaseletmein, which names it $2y$: the same
    // computation as $2b$, the name this scheme's hashes carry here.
    {HashScheme::Bcrypt, "$2b$04$TU7b0Zhiavr5VHBpLNvNjeaveXoOGr.CRNGNn7q1t7A8sDp0dwXRC"},
    // The reference argon2 command: printf pleaseletmein | argon2 LdJMENpBABJJ3hIH -id -t 1 -k 8 -p 1 -l 32 -e
    {HashScheme::Argon2id,
     "$argon2id$v=19$m=8,t=1,p=1$TGRKTUVOcEJBQkpKM2hJSA$VXSvwAvqNE1Q1ggxG64X6IKWJ+EnmiCpSkL4hgN+wPk"},
}};

constexpr bool EveryAnswerInItsSchemesPlace()
{
    for (std::size_t i = 0; i < KnownAnswers.size(); ++i) {
        if (KnownAnswers[i].Scheme != HashSchemes[i].Scheme)
            return false;
    }
    return true;
}
static_assert(EveryAnswerInItsSchemesPlace());

bool GivesAnswer(HashScheme scheme, const std::string& password, const std::string& answer)
{
    // libcrypt would give another scheme's answer as readily.
    if (!answer.starts_with(HashPrefix(scheme)))
        return false;
    if (scheme == HashScheme::Argon2id) {
        // libsodium reads the hash as an array of its full size.
        std::array<char, crypto_pwhash_argon2id_STRBYTES> hash{};
        if (answer.size() >= hash.size())
            return false;
        answer.copy(hash.data(), answer.size());
        return crypto_pwhash_argon2id_str_verify(hash.data(), password.data(), password.size()) == 0;
    }
    const CryptLibrary& library = CryptLibrary::Get();
    const auto data = std::make_unique<crypt_data>();
    const char* made = library.Crypt(password.c_str(), answer.c_str(), data.get(), static_cast<int>(sizeof *data));
    return made && answer == made;
}
} // namespace

std::string_view KnownAnswerOf(HashScheme scheme)
{
    return KnownAnswers[static_cast<std::size_t>(scheme)].Hash;
}

void CheckAnswer(HashScheme scheme, std::string_view password, std::string_view answer)
{
    if (!GivesAnswer(scheme, std::string(password), std::string(answer)))
        throw HashError(HashError::Kind::KnownAnswer, 0, 0, std::string(EntryOf(scheme).Name));
}

void CheckKnownAnswer(HashScheme scheme)
{
    CheckAnswer(scheme, KnownAnswerPassword, KnownAnswerOf(scheme));
}
