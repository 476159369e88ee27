/*
 * Reads the raw text of a word list into one joined text plus rows that point into it, or refuses
 * it with an error naming the line and byte. FromText checks the whole text as UTF-8 first; each
 * line then goes through Trim, WithoutDiceNumber and CheckWord before its word is appended. The
 * helpers pass views of the caller's text, never copies, which is how a word's offset in that text
 * stays known. FromReadRows skips all of this and wraps a text and rows made earlier.
 */
#include "WordList.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

// The message counts bytes from 1, but Byte() keeps the offset from 0: a fault at the very first
// byte reads "byte 1" and stores 0. The line comes in 1-based already. The other factories that
// take a byte do the same.
WordListError WordListError::NotUtf8(std::size_t line, std::size_t byte)
{
    WordListError error(Kind::NotUtf8, "word list: line " + std::to_string(line) + " (byte " +
                                           std::to_string(byte + 1) + ") is not UTF-8");
    error.m_line = line;
    error.m_byte = byte;
    return error;
}

WordListError WordListError::ControlCharacter(std::size_t line, std::size_t byte)
{
    WordListError error(Kind::ControlCharacter, "word list: line " + std::to_string(line) + " (byte " +
                                                    std::to_string(byte + 1) + ") holds a control character");
    error.m_line = line;
    error.m_byte = byte;
    return error;
}

WordListError WordListError::InvisibleCharacter(std::size_t line, std::size_t byte, char32_t codePoint)
{
    WordListError error(Kind::InvisibleCharacter, "word list: line " + std::to_string(line) + " (byte " +
                                                      std::to_string(byte + 1) + ") holds the invisible character " +
                                                      CodePointName(codePoint));
    error.m_line = line;
    error.m_byte = byte;
    error.m_codePoint = codePoint;
    return error;
}

WordListError WordListError::WordTooLong(std::size_t line, std::size_t byte)
{
    WordListError error(Kind::WordTooLong, "word list: line " + std::to_string(line) + " (byte " +
                                               std::to_string(byte + 1) + ") holds a word longer than " +
                                               std::to_string(MaxWordLength) + " characters");
    error.m_line = line;
    error.m_byte = byte;
    return error;
}

// No single line is at fault here, so Line and Byte stay 0. FromText does not raise this error: a
// text without words gives an empty list.
WordListError WordListError::TooFewWords(std::size_t remaining)
{
    WordListError error(Kind::TooFewWords,
                        "word list: " + std::to_string(remaining) + " words left for the draw, at least 2 needed");
    error.m_remaining = remaining;
    return error;
}

namespace {
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The blanks a line is trimmed of besides ASCII white space, as UTF-8: the no-break space, the ideographic space.
constexpr std::string_view WideBlanks[] = {"\xC2\xA0", "\xE3\x80\x80"};

// LF is left out because FromText splits the lines at it, so no line holds one.
bool IsAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Gives the length in bytes of the blank that starts at this position, or 0 for none; the position
// must lie inside the text. Near the end substr returns fewer bytes, which then compare unequal,
// so nothing is read past the text.
std::size_t BlankAt(std::string_view text, std::size_t at)
{
    if (IsAsciiBlank(text[at]))
        return 1;
    for (const std::string_view blank : WideBlanks) {
        if (text.substr(at, blank.size()) == blank)
            return blank.size();
    }
    return 0;
}

std::size_t BlankBefore(std::string_view text, std::size_t end)
{
    if (IsAsciiBlank(text[end - 1]))
        return 1;
    for (const std::string_view blank : WideBlanks) {
        // The size test comes first, since the subtraction would wrap around for a text shorter
        // than the blank. In valid UTF-8 a match cannot begin inside another character, because
        // both wide blanks start with a lead byte.
        if (end >= blank.size() && text.substr(end - blank.size(), blank.size()) == blank)
            return blank.size();
    }
    return 0;
}

std::string_view Trim(std::string_view line)
{
    std::size_t begin = 0;
    while (begin < line.size()) {
        const std::size_t blank = BlankAt(line, begin);
        if (blank == 0)
            break;
        begin += blank;
    }
    std::size_t end = line.size();
    // Stopping at begin makes a line of blanks alone come out as an empty view instead of a
    // negative length.
    while (end > begin) {
        const std::size_t blank = BlankBefore(line, end);
        if (blank == 0)
            break;
        end -= blank;
    }
    return line.substr(begin, end - begin);
}

// "11111 word" and "11111<TAB>word" as dice word lists number their lines.
std::string_view WithoutDiceNumber(std::string_view word)
{
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '1' && word[digits] <= '6')
        ++digits;
    // Digits count as a dice number only when a blank or tab follows: "11111 word" has 5 digits
    // and becomes "word", while "3rd" and a bare "11111" stay whole.
    if (digits == 0 || digits == word.size() || (word[digits] != ' ' && word[digits] != '\t'))
        return word;
    // Trimmed again for lines with several blanks after the number. The word came in trimmed, so
    // something other than a blank is left and the result is not empty.
    return Trim(word.substr(digits + 1));
}
// A word is refused at the first character that is not one: a control or an invisible character, or the character
// past the longest word.
void CheckWord(std::string_view word, std::size_t line, std::size_t offset)
{
    // Characters are counted, not bytes, so 100 two-byte letters pass with 200 bytes. The offset
    // is the word's place in the whole text, which turns a position in the word into one the error
    // can report.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < word.size();) {
        const Utf8Step step = DecodeUtf8(word, at);
        if (IsControlCharacter(step.CodePoint))
            throw WordListError::ControlCharacter(line, offset + at);
        if (IsInvisibleCharacter(step.CodePoint))
            throw WordListError::InvisibleCharacter(line, offset + at, step.CodePoint);
        if (++characters > MaxWordLength)
            throw WordListError::WordTooLong(line, offset + at);
        at += step.Length;
    }
}
} // namespace

WordList WordList::FromText(std::string_view text)
{
    // The rows count in 32 bits; a list is read whole and far smaller (16 MiB at most from a file).
    if (text.size() > UINT32_MAX)
        throw std::length_error("word list too large");
    std::size_t start = 0;
    if (text.starts_with(ByteOrderMark))
        start = ByteOrderMark.size();
    // Checked before any line is split, because CheckWord and the blank search rely on valid
    // UTF-8. A bad byte near the end is therefore reported ahead of a control character on an
    // earlier line.
    if (const std::size_t bad = InvalidUtf8At(text.substr(start)); bad != std::string_view::npos) {
        const std::size_t at = start + bad;
        std::size_t line = 1;
        for (std::size_t i = 0; i < at; ++i)
            line += text[i] == '\n';
        throw WordListError::NotUtf8(line, at);
    }
    auto owned = std::make_shared<Owned>();
    std::uint32_t lineNumber = 0;
    while (start < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        // A last line without LF ends at the text's end; start then becomes size + 1, which ends
        // the loop.
        if (end == std::string_view::npos)
            end = text.size();
        // Trimming takes the CR of a CR LF line ending with the other blanks.
        const std::string_view word = WithoutDiceNumber(Trim(text.substr(start, end - start)));
        if (word.empty()) {
            start = end + 1;
            continue;
        }
        CheckWord(word, lineNumber, static_cast<std::size_t>(word.data() - text.data()));
        // The row must be made before the append, while the size of the joined text is still the
        // start of this word. "ab\n\ncde" gives the text "abcde" with the rows {0, 2, 1} and {2,
        // 3, 3}: skipped lines still count in the line number.
        owned->Rows.push_back(
            {static_cast<std::uint32_t>(owned->Text.size()), static_cast<std::uint32_t>(word.size()), lineNumber});
        owned->Text += word;
        start = end + 1;
    }
    WordList list;
    // The views are taken only now, as appending can move the buffers. Moving the shared pointer
    // afterwards leaves the object where it is, so the views hold for this list and its copies.
    list.m_text = owned->Text;
    list.m_rows = owned->Rows;
    list.m_owned = std::move(owned);
    return list;
}

// Nothing is checked here: the rows must fit the text, and distinct must be true only if no two
// words match without regard to case.
WordList WordList::FromReadRows(std::string_view text, std::span<const Row> rows, bool distinct)
{
    WordList list;
    list.m_text = text;
    list.m_rows = rows;
    list.m_knownDistinct = distinct;
    return list;
}

// Folds, sorts and compares neighbours: "Cat", "dog", "cat" sort to "cat", "cat", "dog" and give
// false. An empty list gives true.
bool WordList::HasDistinctAsciiWords() const
{
    // One byte outside ASCII anywhere settles the answer, since the folding below handles A to Z
    // only.
    if (!std::all_of(m_text.begin(), m_text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    std::vector<std::string> folded;
    folded.reserve(Size());
    for (const ListWord word : Words()) {
        std::string text(word.Text);
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        folded.push_back(std::move(text));
    }
    std::sort(folded.begin(), folded.end());
    return std::adjacent_find(folded.begin(), folded.end()) == folded.end();
}
