#include "engine/hash/CryptLibrary.h"

#include <crypt.h>

// On Windows libxcrypt is linked into the program: there is no system copy to load. Its own random source reads
// /dev/urandom, which Windows lacks, so every salt's random bytes come from the caller.
const CryptLibrary& CryptLibrary::Get()
{
    static const CryptLibrary library{&crypt_gensalt_rn, &crypt_rn};
    return library;
}
