#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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
    std::string_view Text; // as the list spells it, trimmed, without its dice number; lives as long as its list
    std::size_t Line;      // 1-based
};

class WordListRange;

// The words of a list as read, before any passphrase setting applies: UTF-8 text, one word per line (LF or CR LF),
// an optional byte order mark first. Each line is trimmed of blanks (ASCII white space, the no-break and the
// ideographic space); a leading dice number (digits 1-6) and the blank or tab after it are removed; a line left
// empty is skipped. Repeats stay: whether two words are the same depends on the letter case (WordDraw).
// The words lie one after another in one text, each found by a row, so that the list compiled into the program is
// used where it lies, with nothing built at a start. Copies share the words.
class WordList
{
public:
    struct Row
    {
        std::uint32_t At;   // where the word starts in the text
        std::uint32_t Size; // bytes
        std::uint32_t Line;
    };

    // Throws WordListError (NotUtf8, ControlCharacter, InvisibleCharacter, WordTooLong) naming the line and byte of
    // the first fault.
    static WordList FromText(std::string_view text);
    // Words that FromText gave before, as the text and rows it makes: the list compiled into the program was read
    // at build time. Taken where they lie, not copied, so both must outlive every copy of the list. distinct says
    // what HasDistinctAsciiWords found then.
    static WordList FromReadRows(std::string_view text, std::span<const Row> rows, bool distinct);

    // All words ASCII and no two the same when letter case is ignored: then no case can make two of them one, and a
    // draw need not look for repeats. Known without a search only for a list read at build time.
    bool HasDistinctAsciiWords() const;
    bool KnownDistinct() const { return m_knownDistinct; }

    std::size_t Size() const { return m_rows.size(); }
    ListWord operator[](std::size_t i) const
    {
        const Row& row = m_rows[i];
        return {m_text.substr(row.At, row.Size), row.Line};
    }
    WordListRange Words() const;
    std::string_view Text() const { return m_text; }
    std::span<const Row> Rows() const { return m_rows; }

private:
    struct Owned
    {
        std::string Text;
        std::vector<Row> Rows;
    };

    std::shared_ptr<const Owned> m_owned; // a list read at run time; empty for one that lies in the program
    std::string_view m_text;
    std::span<const Row> m_rows;
    bool m_knownDistinct = false;
};

// The words of a list in order, for range-for and the tests' look at single words; it holds the list, so that it
// may outlive the expression that made it.
class WordListRange
{
public:
    class Iterator
    {
    public:
        using value_type = ListWord;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const WordList* list, std::size_t at) : m_list(list), m_at(at) {}
        ListWord operator*() const { return (*m_list)[m_at]; }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        const WordList* m_list = nullptr;
        std::size_t m_at = 0;
    };

    explicit WordListRange(WordList list) : m_list(std::move(list)) {}
    Iterator begin() const { return {&m_list, 0}; }
    Iterator end() const { return {&m_list, m_list.Size()}; }
    std::size_t size() const { return m_list.Size(); }
    bool empty() const { return m_list.Size() == 0; }
    ListWord operator[](std::size_t i) const { return m_list[i]; }
    ListWord front() const { return m_list[0]; }
    ListWord back() const { return m_list[m_list.Size() - 1]; }

private:
    WordList m_list;
};

inline WordListRange WordList::Words() const
{
    return WordListRange(*this);
}
