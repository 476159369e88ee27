// A libcrypt that hashes wrongly but the same way each time, as a broken build would: its hash of a setting is the
// setting's salt and a digest that never changes. Loaded by sorvatgen in place of the system's (LD_LIBRARY_PATH), it
// shows what happens to a batch when the library is broken; hashing a hash again finds nothing wrong with it.
#include <cstdio>
#include <cstring>

extern "C" {
char* crypt_gensalt_rn(const char* prefix, unsigned long, const char*, int, char* output, int size)
{
    const int written = std::snprintf(output, static_cast<std::size_t>(size), "%sj9T$saltsaltsaltsalt", prefix);
    return written > 0 && written < size ? output : nullptr;
}

char* crypt_rn(const char*, const char* setting, void* data, int size)
{
    // The setting up to the end of its salt, "$id$params$salt": the digest of an earlier hash left out.
    std::size_t kept = 0;
    for (int marks = 0; setting[kept] != '\0'; ++kept) {
        if (setting[kept] == '$' && ++marks == 4)
            break;
    }
    static const char digest[] = "$wrongwrongwrongwrongwrongwrongwrongwrongwr";
    if (kept + sizeof digest > static_cast<std::size_t>(size))
        return nullptr;
    char* out = static_cast<char*>(data);
    std::memcpy(out, setting, kept);
    std::memcpy(out + kept, digest, sizeof digest);
    return out;
}
}
