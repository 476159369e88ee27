/*
 * Runs the password hasher with each scheme and holds its results against what the hashing
 * libraries accept. A parameter row pairs a scheme and cost with the text its hash must begin
 * with, and two tests run on each row, one verifying the hash and one comparing two hashes of the
 * same password. The tests after them cover default costs, refused passwords, and the scheme table
 * with its names and cost ranges. Hashes come from one helper, except where a refusal is expected
 * and the exception must be caught.
 */
#include "engine/hash/HashError.h"
#include "engine/hash/HashScheme.h"
#include "engine/hash/PasswordHasher.h"
#include "tests/support/CaseName.h"
#include "tests/support/HashCheck.h"

#include <gtest/gtest.h>

#include <crypt.h>
#include <sodium.h>
#include <string>

namespace {
// The buffer holds one byte beyond MaxHashLength for the terminator, which the returned length
// does not count. An exception from the hasher passes through to the calling test.
std::string HashOf(const HashSettings& settings, const std::string& password)
{
    PasswordHasher hasher(settings);
    char out[MaxHashLength + 1];
    const std::size_t length = hasher.Hash(password.c_str(), password.size(), out);
    EXPECT_EQ(out[length], '\0');
    return std::string(out, length);
}

struct SchemeCase
{
    // The cost's meaning depends on the scheme: rounds for sha512crypt, the two-digit number after
    // "$2b$" for bcrypt, t= for Argon2id.
    HashSettings Settings;
    const char* Start; // the hash begins so, cost included
};

class HashSchemes : public testing::TestWithParam<SchemeCase>
{
};

TEST_P(HashSchemes, MakesAHashItsLibraryVerifiesAndNoOtherPasswordDoes)
{
    const SchemeCase& c = GetParam();
    const std::string hash = HashOf(c.Settings, "Tr0ub4dor&3");
    EXPECT_TRUE(hash.starts_with(c.Start)) << hash;
    EXPECT_TRUE(HashVerifies("Tr0ub4dor&3", hash)) << hash;
    // The wrong password differs in its last character alone, so a hash that ignored the end of
    // the password would fail here.
    EXPECT_FALSE(HashVerifies("Tr0ub4dor&4", hash)) << hash;
}

TEST_P(HashSchemes, SaltsEveryHashAfresh)
{
    const SchemeCase& c = GetParam();
    // Settings and password are equal in both calls, so only a fresh salt can make the hashes
    // differ.
    EXPECT_NE(HashOf(c.Settings, "same password"), HashOf(c.Settings, "same password"));
}

INSTANTIATE_TEST_SUITE_P(Schemes, HashSchemes,
                         testing::Values(SchemeCase{{HashScheme::Yescrypt, 5}, "$y$j9T$"},
                                         SchemeCase{{HashScheme::Yescrypt, 1}, "$y$j75$"},
                                         SchemeCase{{HashScheme::Sha512crypt, 5000}, "$6$"},
                                         SchemeCase{{HashScheme::Sha512crypt, 1000}, "$6$rounds=1000$"},
                                         SchemeCase{{HashScheme::Bcrypt, 5}, "$2b$05$"},
                                         SchemeCase{{HashScheme::Bcrypt, 4}, "$2b$04$"},
                                         SchemeCase{{HashScheme::Argon2id, 2}, "$argon2id$v=19$m=65536,t=2,p=1$"},
                                         SchemeCase{{HashScheme::Argon2id, 1}, "$argon2id$v=19$m=65536,t=1,p=1$"}),
                         [](const testing::TestParamInfo<SchemeCase>& info) {
                             const HashSettings& s = info.param.Settings;
                             // The cost is part of the name because each scheme has two rows, and
                             // GoogleTest needs unique names.
                             return CaseName(std::string(EntryOf(s.Scheme).Name) + " cost " + std::to_string(s.Cost));
                         });

TEST(PasswordHasher, DefaultsAreEachLibrarysOwn)
{
    EXPECT_TRUE(HashOf(DefaultHashSettings(HashScheme::Yescrypt), "x").starts_with("$y$j9T$"));
    // sha512crypt's default rounds are not written into the hash.
    const std::string sha = HashOf(DefaultHashSettings(HashScheme::Sha512crypt), "x");
    // The prefix "$6$" alone would also match a hash that goes on with "rounds=", hence the second
    // condition.
    EXPECT_TRUE(sha.starts_with("$6$") && sha.find("rounds=") == std::string::npos) << sha;
    EXPECT_EQ(DefaultHashSettings(HashScheme::Argon2id).Cost, crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE);
}

TEST(PasswordHasher, RefusesABcryptPasswordLongerThanTheBytesItReads)
{
    // The limit is tested from both sides: 72 bytes are hashed and verify, 73 are refused.
    EXPECT_TRUE(HashVerifies(std::string(72, 'a'), HashOf({HashScheme::Bcrypt, 4}, std::string(72, 'a'))));
    PasswordHasher hasher({HashScheme::Bcrypt, 4});
    const std::string password(73, 'a');
    char out[MaxHashLength + 1];
    try {
        hasher.Hash(password.c_str(), password.size(), out);
        // FAIL() leaves the test at once, so the check after the handler runs only if the refusal
        // came.
        FAIL() << "a 73-byte password was hashed by bcrypt";
    } catch (const HashError& error) {
        EXPECT_EQ(error.ErrorKind(), HashError::Kind::TooLong);
        EXPECT_EQ(error.Length(), 73u);
    }
    // The others read every byte.
    EXPECT_TRUE(HashVerifies(std::string(255, 'b'), HashOf({HashScheme::Sha512crypt, 1000}, std::string(255, 'b'))));
}

TEST(PasswordHasher, RefusesAnEmptyPassword)
{
    // The leading :: reaches the global table; a plain HashSchemes would name the test fixture of
    // this namespace.
    for (const HashSchemeEntry& entry : ::HashSchemes) {
        // Built outside the try block, so an exception from the constructor cannot pass for the
        // refusal expected from Hash.
        PasswordHasher hasher({entry.Scheme, entry.MinCost});
        char out[MaxHashLength + 1];
        try {
            hasher.Hash("", 0, out);
            // Unlike FAIL(), this lets the loop go on to the remaining schemes.
            ADD_FAILURE() << entry.Name << " hashed an empty password";
        } catch (const HashError& error) {
            EXPECT_EQ(error.ErrorKind(), HashError::Kind::EmptyPassword) << entry.Name;
        }
    }
}

TEST(HashScheme, NamesAndRangesFollowTheLibraries)
{
    for (const HashSchemeEntry& entry : ::HashSchemes) {
        EXPECT_EQ(HashSchemeFromName(entry.Name), entry.Scheme);
        // Comparing addresses shows that the lookup returns the table's own entry, which also
        // rules out two entries for one scheme.
        EXPECT_EQ(&EntryOf(entry.Scheme), &entry);
        EXPECT_LE(entry.MinCost, entry.DefaultCost);
        EXPECT_LE(entry.DefaultCost, entry.MaxCost);
    }
    EXPECT_FALSE(HashSchemeFromName("md5crypt"));
    // Names are matched with their case.
    EXPECT_FALSE(HashSchemeFromName("YESCRYPT"));
    // Out of the range the library refuses, in it the library takes. The salt's bytes are given, as the hasher gives
    // them: libxcrypt's own source of them is /dev/urandom, which Windows lacks.
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // Fifteen characters and the terminator make exactly 16 bytes, the salt size bcrypt needs;
    // with fewer, a null result would say nothing about the cost.
    const char salt[16] = "fixed salt byte";
    const auto gensalt = [&](const char* prefix, unsigned long cost) {
        return crypt_gensalt_rn(prefix, cost, salt, sizeof salt, setting, sizeof setting);
    };
    EXPECT_NE(gensalt("$y$", 11), nullptr);
    EXPECT_EQ(gensalt("$y$", 12), nullptr);
    EXPECT_EQ(gensalt("$2b$", 3), nullptr);
    // Only a setting string is made and no password is hashed, so even this many rounds takes no
    // time.
    EXPECT_NE(gensalt("$6$", 999999999), nullptr);
}
} // namespace
