// The hashes sorvatgen writes, checked by implementations other than the libraries that made them: OpenSSL's
// sha512crypt, Apache's own bcrypt, the reference argon2 command, and shadow's chpasswd loading accounts; and the
// answers each library is checked against, those implementations' own.
#include "engine/hash/HashScheme.h"
#include "engine/hash/KnownAnswers.h"
#include "tests/support/HashCheck.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sodium.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Pairs runs sorvatgen and splits its output into passwords and hashes, and the tests put these to
// other programs through Run, which hands each command m_dir as its folder. For sha512crypt and
// Argon2id the salt is taken out of the hash and the other program must return the same whole
// string. For bcrypt htpasswd must accept the right password and refuse a changed one. The known
// answers go through the same checks without running sorvatgen, and the account test reads the
// hashes back from the shadow file that chpasswd filled.
class OtherHashers : public TestFolder
{
protected:
    OtherHashers() : TestFolder("sorvat-other") {}

    ProgramRun Run(const std::vector<std::string>& argv, const std::string& input = {})
    {
        return RunProgram(argv, m_dir.string(), input);
    }

    // sorvatgen's lines: password, hash.
    std::vector<std::pair<std::string, std::string>> Pairs(std::vector<std::string> args)
    {
        // args holds the options alone, so the program goes in front. The list is taken by value,
        // which keeps this insert away from the caller's copy.
        args.insert(args.begin(), SORVATGEN);
        const ProgramRun run = Run(args);
        // ASSERT needs a function that returns void, so a failed run is only recorded here and the
        // loop goes on with what was printed.
        EXPECT_EQ(run.Status, 0) << run.Err;
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const std::string& line : SplitText(run.Out, '\n')) {
            const std::size_t tab = line.find('\t');
            // Without a tab, find gives npos and npos + 1 wraps to 0: the whole line lands in both
            // halves and substr does not throw.
            pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        return pairs;
    }
};

TEST_F(OtherHashers, OpensslRecomputesEachSha512cryptHashFromItsSalt)
{
    for (const auto& [password, hash] : Pairs({"-n", "5", "-l", "24", "--symbols", "on", "--hash", "sha512crypt"})) {
        const std::vector<std::string> fields = SplitText(hash, '$'); // "", "6", salt, digest
        // A string with a rounds field would have five parts and the salt one place further on, so
        // the count is settled before fields[2] is used.
        ASSERT_EQ(fields.size(), 4u) << hash;
        // The password goes in by standard input, so one that starts with '-' cannot be taken for
        // an option.
        const ProgramRun run = Run({"openssl", "passwd", "-6", "-salt", fields[2], "-stdin"}, password + "\n");
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, hash + "\n");
    }
}

TEST_F(OtherHashers, HtpasswdAcceptsEachBcryptHashAndNoOtherPassword)
{
    // bcrypt reads 72 bytes of a password at most, so this length puts the last byte that counts
    // to the test. Cost 4 is the lowest bcrypt allows and keeps the runs short.
    for (const auto& [password, hash] : Pairs({"-n", "3", "-l", "72", "--hash", "bcrypt", "--hash-cost", "4"})) {
        // The temporary stream closes at the end of the statement, so the line is on disk before
        // htpasswd reads it.
        std::ofstream(m_dir / "htpasswd", std::ios::trunc) << "user:" << hash << "\n";
        const ProgramRun right = Run({"htpasswd", "-vb", (m_dir / "htpasswd").string(), "user", password});
        EXPECT_EQ(right.Status, 0) << right.Err;
        // Only the 72nd character differs, and '#' is not among the letters and digits drawn by
        // default, so this is always another password. A hash that dropped its last byte would
        // accept it.
        const ProgramRun wrong =
            Run({"htpasswd", "-vb", (m_dir / "htpasswd").string(), "user", password.substr(0, 71) + "#"});
        EXPECT_NE(wrong.Status, 0);
    }
}

TEST_F(OtherHashers, TheReferenceArgon2CommandRecomputesEachHash)
{
    // Hashes whose salt holds a zero byte are passed over, so triples are drawn until at least
    // three were compared. Two comparisons in the first round lead to a second round, and to five
    // at most.
    std::size_t checked = 0;
    while (checked < 3) {
        for (const auto& [password, hash] : Pairs({"-n", "3", "--hash", "argon2id", "--hash-cost", "1"})) {
            // "", "argon2id", "v=19", "m=65536,t=1,p=1", salt, digest
            const std::vector<std::string> fields = SplitText(hash, '$');
            ASSERT_EQ(fields.size(), 6u) << hash;
            // The command below repeats these parameters by hand as -k, -t and -p, so a change in
            // what cost 1 means has to show here first.
            ASSERT_EQ(fields[3], "m=65536,t=1,p=1");
            unsigned char salt[64];
            std::size_t saltLength = 0;
            // Argon2 strings carry base64 without padding, hence the variant. The length comes
            // back separately because the bytes may include zeros, and a salt of more than 64
            // bytes fails here.
            ASSERT_EQ(sodium_base642bin(salt, sizeof salt, fields[4].c_str(), fields[4].size(), nullptr, &saltLength,
                                        nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING),
                      0);
            const std::string saltBytes(reinterpret_cast<const char*>(salt), saltLength);
            // The command takes the salt as an argument, which cannot hold a zero byte.
            if (saltBytes.find('\0') != std::string::npos)
                continue;
            const ProgramRun run =
                Run({"argon2", saltBytes, "-id", "-t", "1", "-k", "65536", "-p", "1", "-l", "32", "-e"}, password);
            EXPECT_EQ(run.Status, 0) << run.Err;
            EXPECT_EQ(run.Out, hash + "\n");
            ++checked;
        }
    }
}

TEST_F(OtherHashers, EachKnownAnswerIsTheOtherImplementationsOwn)
{
    const std::string password(KnownAnswerPassword);

    const std::string sha(KnownAnswerOf(HashScheme::Sha512crypt));
    const std::vector<std::string> shaFields = SplitText(sha, '$'); // "", "6", rounds, salt, digest
    ASSERT_EQ(shaFields.size(), 5u) << sha;
    // This answer names its rounds. openssl reads them from the front of the -salt value, so the
    // two fields are joined again with the '$' that stood between them.
    const ProgramRun openssl =
        Run({"openssl", "passwd", "-6", "-salt", shaFields[2] + "$" + shaFields[3], "-stdin"}, password + "\n");
    EXPECT_EQ(openssl.Status, 0) << openssl.Err;
    EXPECT_EQ(openssl.Out, sha + "\n");

    std::ofstream(m_dir / "htpasswd") << "user:" << KnownAnswerOf(HashScheme::Bcrypt) << "\n";
    const ProgramRun right = Run({"htpasswd", "-vb", (m_dir / "htpasswd").string(), "user", password});
    EXPECT_EQ(right.Status, 0) << right.Err;
    // The longer password counts as a different one only while the known password is shorter than
    // bcrypt's 72 bytes.
    const ProgramRun wrong = Run({"htpasswd", "-vb", (m_dir / "htpasswd").string(), "user", password + "!"});
    EXPECT_NE(wrong.Status, 0);

    const std::string argon(KnownAnswerOf(HashScheme::Argon2id));
    const std::vector<std::string> argonFields = SplitText(argon, '$'); // "", "argon2id", "v=19", params, salt, digest
    ASSERT_EQ(argonFields.size(), 6u) << argon;
    ASSERT_EQ(argonFields[3], "m=8,t=1,p=1");
    // Zeroed and filled up to its last byte but one, so the salt ends in a zero and can be passed
    // as a C string.
    char salt[64] = {};
    ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(salt), sizeof salt - 1, argonFields[4].c_str(),
                                argonFields[4].size(), nullptr, nullptr, nullptr,
                                sodium_base64_VARIANT_ORIGINAL_NO_PADDING),
              0);
    const ProgramRun argon2 = Run({"argon2", salt, "-id", "-t", "1", "-k", "8", "-p", "1", "-l", "32", "-e"}, password);
    EXPECT_EQ(argon2.Status, 0) << argon2.Err;
    EXPECT_EQ(argon2.Out, argon + "\n");
    // yescrypt's answer is its reference implementation's own test output: Debian packages no other yescrypt than
    // libxcrypt's.
}

TEST_F(OtherHashers, ChpasswdLoadsTheAccountsAndTheirStoredHashesTakeTheHandedOutPasswords)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "chpasswd -R needs root to enter its scratch root";
    const fs::path root = m_dir / "root";
    fs::create_directories(root / "etc");
    const std::vector<std::string> names{"alice", "bob", "svc-1"};
    std::string passwd = "root:x:0:0:root:/root:/bin/sh\n";
    std::string shadow = "root:*:19000:0:99999:7:::\n";
    std::string group = "root:x:0:\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        passwd += names[i] + ":x:" + std::to_string(1001 + i) + ":100::/home/" + names[i] + ":/bin/sh\n";
        // '!' is no hash, so a yescrypt string found in this field later was put there by
        // chpasswd.
        shadow += names[i] + ":!:19000:0:99999:7:::\n";
    }
    std::ofstream(root / "etc/passwd") << passwd;
    std::ofstream(root / "etc/shadow") << shadow;
    std::ofstream(root / "etc/group") << group;
    std::ofstream(root / "etc/gshadow") << "root:*::\n";
    fs::permissions(root / "etc/shadow", fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(m_dir / "names") << "alice\nbob\nsvc-1\n";

    const ProgramRun made = Run({SORVATGEN, "--users", (m_dir / "names").string(), "--hash", "yescrypt", "--handout",
                                 (m_dir / "handout").string()});
    ASSERT_EQ(made.Status, 0) << made.Err;
    // With -e chpasswd stores the second field as it stands. Standard output therefore has to hold
    // names with hashes, while the plain passwords go to the handout file.
    const ProgramRun loaded = Run({"chpasswd", "-e", "-R", root.string()}, made.Out);
    ASSERT_EQ(loaded.Status, 0) << loaded.Err;

    std::map<std::string, std::string> stored;
    for (const std::string& line : SplitText(ReadWholeFile(root / "etc/shadow"), '\n')) {
        const std::vector<std::string> fields = SplitText(line, ':');
        stored[fields[0]] = fields[1];
    }
    std::size_t checked = 0;
    for (const std::string& line : SplitText(ReadWholeFile(m_dir / "handout"), '\n')) {
        const std::size_t colon = line.find(':');
        const std::string name = line.substr(0, colon);
        const std::string password = line.substr(colon + 1);
        ASSERT_TRUE(stored.count(name)) << name;
        EXPECT_TRUE(stored[name].starts_with("$y$")) << stored[name];
        EXPECT_TRUE(HashVerifies(password, stored[name])) << name;
        ++checked;
    }
    // An empty or short handout would pass the loop without a failure; the count catches it.
    EXPECT_EQ(checked, names.size());
    // root is not in the names file, so loading must leave its field alone.
    EXPECT_EQ(stored["root"], "*");
}
} // namespace
