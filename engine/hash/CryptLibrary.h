#pragma once

#include <cstddef>

// libxcrypt's two calls, loaded on first use: a program that never hashes with it never maps it, which keeps a
// one-password start as quick as before.
struct CryptLibrary
{
    using GensaltFunction = char* (*)(const char* prefix, unsigned long count, const char* rbytes, int nrbytes,
                                      char* output, int outputSize);
    using CryptFunction = char* (*)(const char* phrase, const char* setting, void* data, int size);

    GensaltFunction Gensalt = nullptr; // crypt_gensalt_rn
    CryptFunction Crypt = nullptr;     // crypt_rn

    // The process's one copy, loaded once (thread-safe). Throws HashError (LibraryMissing) when it cannot be.
    static const CryptLibrary& Get();
};
