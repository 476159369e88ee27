// A user's word list under any passphrase setting: any bytes as the list (invalid UTF-8, control characters, dice
// numbers, blanks of every kind, CR LF, repeats under a case), any separator (empty, self-overlapping, digits, bytes
// that are not UTF-8), every case, with and without the digit, word counts in and out of range. A list that reads
// gives passphrases that read back one way only as the chosen number of words of its draw with their separators and
// exactly one digit after a word when asked for (and, without a separator, split before the capitals); a list or
// setting that cannot give them is refused with its reason. Both random sources are driven.
#include "engine/passphrase/PassphraseGenerator.h"
#include "engine/passphrase/WordDraw.h"
#include "engine/passphrase/WordList.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/strength/PassphraseStrength.h"
#include "engine/text/CaseMapping.h"
#include "engine/text/Utf8.h"
#include "fuzz/support/Property.h"
#include "fuzz/support/ScriptedSource.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Fields are read from the input one after another, so a change in their order or ranges gives
// saved inputs a different meaning.
PassphraseSettings Settings(FuzzedDataProvider& in)
{
    PassphraseSettings s;
    // One bool chooses between counts in range, which get as far as the generator, and a span from
    // -2 to two past the maximum, which also tries refusals.
    s.WordCount = in.ConsumeBool() ? in.ConsumeIntegralInRange(MinWordCount, MaxWordCount)
                                   : in.ConsumeIntegralInRange(-2, MaxWordCount + 2);
    s.Case = in.PickValueInArray({WordCase::Lower, WordCase::Title, WordCase::Upper});
    s.Digit = in.ConsumeBool();
    s.Separator = in.ConsumeRandomLengthString(44);
    return s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Closes a piece before each capital, so "OneTwo3Six" gives "One", "Two3" and "Six". The last
// piece is added after the loop, which means an empty passphrase still gives one empty piece.
std::vector<std::string> SplitAtCapitals(const std::string& passphrase)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t at = 0; at < passphrase.size();) {
        const Utf8Step step = DecodeUtf8(passphrase, at);
        // A length of 0 would leave the position where it is and the loop without an end, so it
        // has to be caught before the step is used.
        Expect(step.Length != 0, "a passphrase is not UTF-8");
        // Without the test for an empty piece, a capital at the very start would put an empty
        // piece in front of the first word.
        if (IsCapital(step.CodePoint) && !piece.empty()) {
            pieces.push_back(piece);
            piece.clear();
        }
        piece.append(passphrase, at, step.Length);
        at += step.Length;
    }
    pieces.push_back(piece);
    return pieces;
}

// The ways a passphrase reads as its words, separators and digit: 0, 1, or 2 for more.
class Readings
{
public:
    Readings(const std::string& passphrase, const PassphraseSettings& s, const std::set<std::string>& words)
        : m_text(passphrase), m_s(s), m_words(words)
    {
    }

    // Counts the ways to read the rest of the text from byte at, with done words behind it and
    // digit telling whether the added digit is used up. With the words "a" and "aa", no separator
    // and three words, "aaaa" reads a-a-aa, a-aa-a and aa-a-a, and the result is 2. The position
    // moves past matched bytes only, so it stays within the text; compare throws on a position
    // beyond the end.
    int From(std::size_t at, int done, bool digit)
    {
        if (done == m_s.WordCount)
            return at == m_text.size() && digit == m_s.Digit ? 1 : 0;
        // How the rest reads depends on these three values alone. Without the memo, words that are
        // prefixes of each other would have the same tails counted again and again, growing
        // exponentially with the word count.
        const auto key = std::make_tuple(at, done, digit);
        if (const auto known = m_known.find(key); known != m_known.end())
            return known->second;
        int ways = 0;
        for (const std::string& word : m_words) {
            if (m_text.compare(at, word.size(), word) != 0)
                continue;
            const std::size_t end = at + word.size();
            ways += After(end, done + 1, digit);
            // Both branches are counted, because a digit here may be the added one or the start of
            // the separator or of the next word. Passing true keeps a second digit from being
            // taken the same way.
            if (m_s.Digit && !digit && end < m_text.size() && IsDigit(m_text[end]))
                ways += After(end + 1, done + 1, true);
            if (ways >= 2)
                break;
        }
        // One word can add up to 4 to a count of 1, so the sum is cut back to 2 before it is
        // stored.
        return m_known[key] = std::min(ways, 2);
    }

private:
    // No separator follows the last word, so the end test in From runs at once. An empty separator
    // matches at every position and the next word starts right here.
    int After(std::size_t at, int done, bool digit)
    {
        if (done == m_s.WordCount)
            return From(at, done, digit);
        if (m_text.compare(at, m_s.Separator.size(), m_s.Separator) != 0)
            return 0;
        return From(at + m_s.Separator.size(), done, digit);
    }

    // The three arguments are held by reference and the memo fits this text and these settings
    // only, so an object serves one passphrase and must not outlive its arguments.
    const std::string& m_text;
    const PassphraseSettings& m_s;
    const std::set<std::string>& m_words;
    std::map<std::tuple<std::size_t, int, bool>, int> m_known;
};

void CheckPassphrase(const std::string& passphrase, const PassphraseSettings& s, const std::set<std::string>& words,
                     std::size_t maxLength)
{
    Expect(passphrase.size() <= maxLength, "a passphrase is longer than MaxLength");
    const int ways = Readings(passphrase, s, words).From(0, 0, false);
    // 0 ways means the text was not built from the draw; 2 means that different choices give the
    // same text, so there are fewer distinct passphrases than choices.
    if (ways != 1)
        PropertyBroken("'" + passphrase + "' reads " + std::to_string(ways) + " ways");
    if (!s.Separator.empty())
        return;
    std::vector<std::string> pieces = SplitAtCapitals(passphrase);
    if (pieces.size() != static_cast<std::size_t>(s.WordCount))
        PropertyBroken("'" + passphrase + "' splits into " + std::to_string(pieces.size()) + " pieces, not " +
                       std::to_string(s.WordCount));
    int digits = 0;
    for (std::string& piece : pieces) {
        // One digit is cut from the piece, so "Two3" is looked up as "Two". With Digit off nothing
        // is cut, and a digit has to be part of the word itself.
        if (s.Digit && !piece.empty() && IsDigit(piece.back())) {
            ++digits;
            piece.pop_back();
        }
        if (!words.count(piece))
            PropertyBroken("'" + passphrase + "': '" + piece + "' is no word of the draw");
    }
    Expect(digits == (s.Digit ? 1 : 0), "a passphrase has the wrong number of digits");
}

// A list that reads holds only words that a passphrase can show.
void CheckList(const WordList& list)
{
    for (const ListWord& word : list.Words()) {
        // This stands first because front() and back() below need a word that is not empty.
        Expect(!word.Text.empty(), "an empty word");
        Expect(InvalidUtf8At(word.Text) == std::string::npos, "a word is not UTF-8");
        Expect(ControlCharacterAt(word.Text) == std::string::npos, "a word holds a control character");
        Expect(InvisibleCharacterAt(word.Text) == std::string::npos, "a word holds an invisible character");
        Expect(CodePointCount(word.Text) <= MaxWordLength, "a word is longer than any word");
        Expect(word.Text.front() != ' ' && word.Text.back() != ' ', "a word is not trimmed");
        Expect(word.Line >= 1, "a word without its line");
    }
}

// Source is deduced as ChaChaRandom for the production stream and named as RandomSource for the
// script, so both forms of the generator run. Its refusals pass through to the caller, which
// checks their reason.
template <class Source>
void Generate(const WordDraw& draw, const PassphraseSettings& s, Source& random, const std::set<std::string>& words)
{
    PassphraseGenerator<Source> generator(draw, s, random);
    std::vector<char> buffer(generator.Room());
    for (int i = 0; i < 3; ++i) {
        // The buffer is reused, so only the first length bytes belong to the current passphrase;
        // the rest may be left from an earlier round.
        const std::size_t length = generator.Generate(buffer.data());
        CheckPassphrase(std::string(buffer.data(), length), s, words, generator.MaxLength());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const PassphraseSettings s = Settings(in);
    const auto seed = in.ConsumeIntegral<std::uint64_t>();
    const auto script = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 64));
    // The list takes whatever is left, so it has to be read after everything else.
    const std::string text = in.ConsumeRemainingBytesAsString();

    WordList list;
    try {
        list = WordList::FromText(text);
    } catch (const WordListError& e) {
        // The checks below decode and cut the text at this byte, so it must lie inside. It also
        // means that an empty text may not be refused at this stage.
        Expect(e.Line() >= 1 && e.Byte() < text.size(), "a refused list does not say where");
        if (e.ErrorKind() == WordListError::Kind::NotUtf8) {
            Expect(InvalidUtf8At(text) == e.Byte(), "the wrong byte blamed");
        } else if (e.ErrorKind() == WordListError::Kind::ControlCharacter) {
            Expect(IsControlCharacter(DecodeUtf8(text, e.Byte()).CodePoint), "the wrong character blamed");
        } else if (e.ErrorKind() == WordListError::Kind::InvisibleCharacter) {
            Expect(DecodeUtf8(text, e.Byte()).CodePoint == e.CodePoint() && IsInvisibleCharacter(e.CodePoint()),
                   "the wrong invisible character blamed");
        } else {
            Expect(e.ErrorKind() == WordListError::Kind::WordTooLong, "a list refused for no reason");
            // A cut inside a character would leave a continuation byte in front, which is invalid
            // at offset 0. Faults further on do not matter here.
            Expect(InvalidUtf8At(text.substr(e.Byte())) != 0, "a word cut inside a character");
        }
        Expect(e.Line() == 1 + static_cast<std::size_t>(std::count(
                                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(e.Byte()), '\n')),
               "the wrong line blamed");
        return 0;
    }
    CheckList(list);

    const WordDraw draw(list, s);
    std::set<std::string> words;
    for (std::size_t i = 0; i < draw.Size(); ++i)
        words.emplace(draw.Word(i));
    Expect(words.size() == draw.Size(), "a word is twice in the draw");

    ChaChaRandom stream(seed);
    try {
        Generate(draw, s, stream, words);
    } catch (const WordListError& e) {
        // A draw of 0 or 1 words leaves nothing to choose, so its strength must be exactly 0 even
        // when a digit is asked for.
        Expect(e.ErrorKind() == WordListError::Kind::TooFewWords && e.Remaining() == draw.Size() && draw.Size() < 2,
               "a draw refused wrongly");
        Expect(PassphraseBits(draw, s) == 0, "strength without a draw");
        return 0;
    } catch (const std::invalid_argument&) {
        // Together with the check after the try block, this ties the outcome to the same two
        // conditions in both directions: a refusal needs one of them, and acceptance needs
        // neither.
        Expect(CheckPassphraseSettings(s) != PassphraseSettingsFault::None || !draw.WordsStayApart(),
               "settings refused for no reason");
        return 0;
    }
    Expect(CheckPassphraseSettings(s) == PassphraseSettingsFault::None && draw.WordsStayApart(),
           "settings taken that should be refused");
    Expect(PassphraseBits(draw, s) > 0, "a draw without strength");

    ScriptedSource scripted(script, seed);
    // The same draw and settings were accepted above, so there is no try here: an exception would
    // end the run as a failure.
    Generate<RandomSource>(draw, s, scripted, words);
    return 0;
}
