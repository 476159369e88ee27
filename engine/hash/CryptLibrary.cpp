#include "CryptLibrary.h"

#include "engine/hash/HashError.h"

#include <dlfcn.h>

namespace {
CryptLibrary Load()
{
    // The soname only: the system's own library from the loader's trusted folders, never one from the working folder.
    void* handle = ::dlopen("libcrypt.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        throw HashError(HashError::Kind::LibraryMissing, 0, 0, reason ? reason : "libcrypt.so.1");
    }
    CryptLibrary library;
    library.Gensalt = reinterpret_cast<CryptLibrary::GensaltFunction>(::dlsym(handle, "crypt_gensalt_rn"));
    library.Crypt = reinterpret_cast<CryptLibrary::CryptFunction>(::dlsym(handle, "crypt_rn"));
    if (!library.Gensalt || !library.Crypt)
        throw HashError(HashError::Kind::LibraryMissing, 0, 0, "libcrypt.so.1 lacks crypt_gensalt_rn or crypt_rn");
    // Kept for the process's life: the functions are used until it ends.
    return library;
}
} // namespace

const CryptLibrary& CryptLibrary::Get()
{
    static const CryptLibrary library = Load();
    return library;
}
