// The floor for hashed batches on this machine: one thread, libxcrypt's crypt_rn and nothing else of ours. COUNT
// passwords of 16 letters and digits from libsodium, each salted from libsodium and hashed with one call of
// crypt_rn, and written as "password TAB hash" lines to FILE at the end. --check hashes each again from its own
// hash and compares, for the cost of a second call beside it.
//
//   hash_floor PREFIX COUNT FILE [--check]     PREFIX: $y$, $6$, $2b$

#include <crypt.h>
#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if ((argc != 4 && argc != 5) || sodium_init() < 0) {
        std::fprintf(stderr, "usage: hash_floor PREFIX COUNT FILE [--check]\n");
        return 2;
    }
    const char* prefix = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    const bool check = argc == 5 && std::strcmp(argv[4], "--check") == 0;
    if (argc == 5 && !check) {
        std::fprintf(stderr, "hash_floor: unknown option %s\n", argv[4]);
        return 2;
    }
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    crypt_data data{};
    std::string out;
    for (long i = 0; i < count; ++i) {
        char password[17];
        for (int c = 0; c < 16; ++c)
            password[c] = alphabet[randombytes_uniform(sizeof alphabet - 1)];
        password[16] = '\0';
        unsigned char salt[32];
        randombytes_buf(salt, sizeof salt);
        char setting[CRYPT_GENSALT_OUTPUT_SIZE];
        if (!crypt_gensalt_rn(prefix, 0, reinterpret_cast<const char*>(salt), sizeof salt, setting, sizeof setting))
            return 1;
        const char* hash = crypt_rn(password, setting, &data, sizeof data);
        if (!hash || hash[0] == '*')
            return 1;
        const std::string made = hash;
        if (check) {
            const char* again = crypt_rn(password, made.c_str(), &data, sizeof data);
            if (!again || made != again)
                return 1;
        }
        out += password;
        out += '\t';
        out += made;
        out += '\n';
    }
    std::FILE* file = std::fopen(argv[3], "w");
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0)
        return 1;
    return 0;
}
