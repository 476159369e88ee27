#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A word list refused: the text is not UTF-8, or a word holds a control or an invisible character or is longer than
// MaxWordLength (Line, 1-based, and Byte, the offset in the text of the first byte at fault), or too few of its
// words are left for a passphrase (Remaining). The window and sorvatgen word it.
class WordListError : public std::runtime_error
{
public:
    enum class Kind
    {
        NotUtf8,
        ControlCharacter,   // a character that would move the cursor or drive a terminal when the passphrase is shown
        InvisibleCharacter, // IsInvisibleCharacter (CodePoint): the word would look like another, or turn the text
        WordTooLong,        // longer than MaxWordLength characters: not a word, most likely a file of another kind
        TooFewWords,
    };

    static WordListError NotUtf8(std::size_t line, std::size_t byte);
    static WordListError ControlCharacter(std::size_t line, std::size_t byte);
    static WordListError InvisibleCharacter(std::size_t line, std::size_t byte, char32_t codePoint);
    static WordListError WordTooLong(std::size_t line, std::size_t byte);
    static WordListError TooFewWords(std::size_t remaining);

    Kind ErrorKind() const { return m_kind; }
    std::size_t Line() const { return m_line; }
    std::size_t Byte() const { return m_byte; }
    std::size_t Remaining() const { return m_remaining; }
    char32_t CodePoint() const { return m_codePoint; }

private:
    WordListError(Kind kind, const std::string& what) : std::runtime_error(what), m_kind(kind) {}

    Kind m_kind;
    std::size_t m_line = 0;
    std::size_t m_byte = 0;
    std::size_t m_remaining = 0;
    char32_t m_codePoint = 0;
};

// The longest word a list may hold, in characters: far above any word or short phrase, and small enough that a
// passphrase of the most words always fits a line of a batch.
inline constexpr std::size_t MaxWordLength = 100;

struct ListWord
{
    std::string Text; // as the list spells it, trimmed, without its dice number
    std::size_t Line; // 1-based
};

// The words of a list as read, before any passphrase setting applies: UTF-8 text, one word per line (LF or CR LF),
// an optional byte order mark first. Each line is trimmed of blanks (ASCII white space, the no-break and the
// ideographic space); a leading dice number (digits 1-6) and the blank or tab after it are removed; a line left
// empty is skipped. Repeats stay: whether two words are the same depends on the letter case (WordDraw).
class WordList
{
public:
    // Throws WordListError (NotUtf8, ControlCharacter, InvisibleCharacter, WordTooLong) naming the line and byte of
    // the first fault.
    static WordList FromText(std::string_view text);
    // Words that FromText gave before, taken as they are: the list compiled into the program was read at build time.
    static WordList FromReadWords(std::vector<ListWord> words);

    const std::vector<ListWord>& Words() const { return m_words; }

private:
    std::vector<ListWord> m_words;
};
