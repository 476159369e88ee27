#pragma once

#include <crypt.h>
#include <sodium.h>

#include <string>

// Whether hash is the hash of password, by the libraries' own verifiers (libcrypt linked into the test, apart from
// the engine's own loading of it).
inline bool HashVerifies(const std::string& password, const std::string& hash)
{
    if (hash.starts_with("$argon2id$"))
        return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    crypt_data data{};
    const char* again = crypt_rn(password.c_str(), hash.c_str(), &data, sizeof data);
    return again && hash == again;
}
