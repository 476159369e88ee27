#include "engine/kana/KanaCompose.h"
#include "engine/kana/Romaji.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
struct Spelled
{
    const char* Kana;
    const char* Romaji;
};

// Checked by hand against modified Hepburn, most of them words of the shipped list.
constexpr Spelled HandChecked[] = {
    // plain syllables, the irregular ones among them
    {"あいこくしん", "aikokushin"},
    {"つくえ", "tsukue"},
    {"ふとん", "futon"},
    {"ちず", "chizu"},
    {"はしる", "hashiru"},
    // the small ゃゅょ
    {"きゃく", "kyaku"},
    {"じゃま", "jama"},
    {"あかちゃん", "akachan"},
    {"しゅみ", "shumi"},
    {"りょこう", "ryokou"},
    {"ぎゅうにく", "gyuuniku"},
    {"ぢゃ", "ja"},
    {"にゅ", "nyu"},
    // the small っ
    {"がっこう", "gakkou"},
    {"あっしゅく", "asshuku"},
    {"うっかり", "ukkari"},
    {"おっと", "otto"},
    {"いっぽう", "ippou"},
    {"いっち", "itchi"},
    {"はっちゅう", "hatchuu"},
    {"ぎっちり", "gitchiri"},
    // small vowels
    {"はろうぃん", "harowin"},
    {"ふぁいる", "fairu"},
    {"てぃ", "ti"},
    {"うぇ", "we"},
    {"ぃ", "i"},
    // ん before a vowel or y, and before b, m, p
    {"あんい", "an'i"},
    {"えんえん", "en'en"},
    {"こんや", "kon'ya"},
    {"せんやく", "sen'yaku"},
    {"きんようび", "kin'youbi"},
    {"ぜんあく", "zen'aku"},
    {"せきらんうん", "sekiran'un"},
    {"がんばる", "ganbaru"},
    {"けんま", "kenma"},
    {"てんぷら", "tenpura"},
    {"いろえんぴつ", "iroenpitsu"},
    {"こんいん", "kon'in"},
    {"ほん", "hon"},
    {"きんにく", "kinniku"},
    // long vowels as spelled
    {"いじゅう", "ijuu"},
    {"いちおう", "ichiou"},
    {"とおい", "tooi"},
    {"おねえさん", "oneesan"},
    // づ, ぢ, を
    {"つづく", "tsuzuku"},
    {"そとづら", "sotozura"},
    {"はなぢ", "hanaji"},
    {"を", "o"},
};

TEST(Romaji, SpellsHandCheckedWords)
{
    for (const Spelled& word : HandChecked)
        EXPECT_EQ(KanaToRomaji(word.Kana), std::optional<std::string>(word.Romaji)) << word.Kana;
}

TEST(Romaji, GivesNothingForWhatIsNotHiragana)
{
    for (const char* text :
         {"カタカナ", "sakura", "さくらa", "か\xE3\x82\x99", "がっ", "あっあ", "っん", "いっっち", "まっな", "さ くら"})
        EXPECT_EQ(KanaToRomaji(text), std::nullopt) << text;
    EXPECT_EQ(KanaToRomaji(""), std::optional<std::string>(""));
}

TEST(KanaCompose, JoinsVoicedMarksAsNfcDoes)
{
    const struct
    {
        const char* Text;
        const char* Nfc;
    } cases[] = {
        {"か\xE3\x82\x99", "が"},     // voiced mark
        {"は\xE3\x82\x9A", "ぱ"},     // semi-voiced mark
        {"ふ\xE3\x82\x99る", "ぶる"}, // ふ -> ぶ
        {"つ\xE3\x82\x99く", "づく"},
        {"う\xE3\x82\x99", "ゔ"},                 // outside the run of pairs
        {"カ\xE3\x82\x99ホ\xE3\x82\x9A", "ガポ"}, // katakana
        {"あ\xE3\x82\x99", "あ\xE3\x82\x99"},     // あ takes no mark: left as it is
        {"か\xE3\x82\x9A", "か\xE3\x82\x9A"},     // nor か the semi-voiced one
        {"が\xE3\x82\x99", "が\xE3\x82\x99"},     // a voiced kana takes no second mark
        {"\xE3\x82\x99か", "\xE3\x82\x99か"},     // a mark with nothing before it
        {"がくせい", "がくせい"},                 // composed already
        {"a\xFFか\xE3\x82\x99", "a\xFFが"},       // bytes that are not UTF-8 pass through
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposeKana(c.Text), c.Nfc) << c.Text;
}
} // namespace
