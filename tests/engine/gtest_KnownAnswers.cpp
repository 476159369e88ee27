// Each scheme's library checked against the answer another implementation gives, and every way an answer can be
// wrong found.
#include "engine/hash/HashError.h"
#include "engine/hash/HashScheme.h"
#include "engine/hash/KnownAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
TEST(KnownAnswers, EachSchemesLibraryGivesItsAnswer)
{
    for (const HashSchemeEntry& entry : HashSchemes) {
        const std::string_view answer = KnownAnswerOf(entry.Scheme);
        EXPECT_TRUE(answer.starts_with(HashPrefix(entry.Scheme))) << answer;
        EXPECT_NO_THROW(CheckKnownAnswer(entry.Scheme)) << entry.Name;
    }
}

struct WrongAnswer
{
    const char* What;
    std::string Password;
    std::string Answer;
};

std::vector<WrongAnswer> WrongAnswersFor(HashScheme scheme)
{
    const std::string password(KnownAnswerPassword);
    const std::string right(KnownAnswerOf(scheme));
    // Inside the digest, where every bit counts in both alphabets.
    std::string digest = right;
    char& c = digest[digest.size() - 5];
    c = c == 'A' ? 'B' : 'A';
    const HashScheme other = HashSchemes[(static_cast<std::size_t>(scheme) + 1) % HashSchemes.size()].Scheme;
    return {{"another password", password + "!", right},
            {"a digest changed", password, digest},
            {"another scheme's answer", password, std::string(KnownAnswerOf(other))},
            {"no answer", password, ""}};
}

TEST(KnownAnswers, AWrongAnswerIsAnErrorThatNamesTheScheme)
{
    for (const HashSchemeEntry& entry : HashSchemes) {
        for (const WrongAnswer& wrong : WrongAnswersFor(entry.Scheme)) {
            try {
                CheckAnswer(entry.Scheme, wrong.Password, wrong.Answer);
                ADD_FAILURE() << entry.Name << " took " << wrong.What;
            } catch (const HashError& error) {
                EXPECT_EQ(error.ErrorKind(), HashError::Kind::KnownAnswer) << entry.Name << ", " << wrong.What;
                EXPECT_EQ(error.Detail(), entry.Name) << wrong.What;
            }
        }
    }
}
} // namespace
