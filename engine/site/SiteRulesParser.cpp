/*
 * Reads a rule text in one forward pass by recursive descent: a property name, a colon, then a
 * list of classes or a number, up to ';' or the end. One position is shared by all the steps, and
 * each leaves it just behind what it consumed. Results gather in one rule set, where repeated
 * limits are combined as they are read. The first fault throws out of whatever depth it is found
 * at, and ParseSiteRules turns it into a returned problem, so a text gives either a full rule set
 * or one refusal.
 */
#include "engine/site/SiteRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace {
using Kind = SiteRulesProblem::Kind;

enum class Property
{
    Required,
    Allowed,
    MaxConsecutive,
    MinLength,
    MaxLength,
};

// Names have to be in lower case here, as the word read is lowered before it is compared.
constexpr std::array<std::pair<std::string_view, Property>, 5> PropertyNames{{
    {"required", Property::Required},
    {"allowed", Property::Allowed},
    {"max-consecutive", Property::MaxConsecutive},
    {"minlength", Property::MinLength},
    {"maxlength", Property::MaxLength},
}};

constexpr std::array<std::pair<std::string_view, CharacterClass::Kind>, 6> ClassNames{{
    {"upper", CharacterClass::Kind::Upper},
    {"lower", CharacterClass::Kind::Lower},
    {"digit", CharacterClass::Kind::Digit},
    {"special", CharacterClass::Kind::Special},
    {"ascii-printable", CharacterClass::Kind::AsciiPrintable},
    {"unicode", CharacterClass::Kind::Unicode},
}};

// Plain comparisons do not depend on the locale and also hold for the negative char values that
// UTF-8 bytes can have.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The dash is needed for "max-consecutive" and "ascii-printable". Digits end a name, so
// "minlength8" reads as "minlength" with its colon missing.
bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool IsPrintable(char c)
{
    return c >= ' ' && c <= '~';
}

std::string Lower(std::string_view word)
{
    std::string lower(word);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Thrown inside the parser only, so that every step can stop it with the position at hand.
struct Refusal
{
    SiteRulesProblem Problem;
};

// Good for one Parse call: the position is not reset and the rules are moved out at the end.
class Parser
{
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    SiteRuleSet Parse()
    {
        SkipSpace();
        while (!AtEnd()) {
            ParseProperty();
            SkipSpace();
            if (AtEnd())
                break;
            // Classes stops only at ';' or the end, so this refusal can only follow a number.
            if (Peek() != ';')
                Refuse(Kind::ExpectedSemicolon);
            ++m_pos;
            // Skipping space here lets the loop end after a trailing ';'. A second ';' would be
            // taken for a property and refused for lack of a name.
            SkipSpace();
        }
        return std::move(m_rules);
    }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Needs AtEnd to be false, since indexing a string_view is not checked.
    char Peek() const { return m_text[m_pos]; }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(Peek()))
            ++m_pos;
    }

    // The 1-based character (not byte) position of a byte offset: UTF-8 continuation bytes do not count.
    std::size_t ColumnOf(std::size_t offset) const
    {
        // An offset at the end gives the column after the last character: "minlength" alone misses
        // its colon at position 10.
        std::size_t column = 1;
        for (std::size_t i = 0; i < offset && i < m_text.size(); ++i)
            column += (static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80;
        return column;
    }

    // The whole character (a UTF-8 sequence) at an offset, for the message.
    std::string CharacterAt(std::size_t offset) const
    {
        if (offset >= m_text.size())
            return {};
        std::size_t end = offset + 1;
        while (end < m_text.size() && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80)
            ++end;
        return std::string(m_text.substr(offset, end - offset));
    }

    // Refuses at the current position, with the character there as what was found. Steps that have
    // already moved on pass the start of their word instead.
    [[noreturn]] void Refuse(Kind kind) { Refuse(kind, m_pos, CharacterAt(m_pos)); }
    [[noreturn]] void Refuse(Kind kind, std::size_t offset, std::string found)
    {
        SiteRulesProblem problem;
        problem.ProblemKind = kind;
        problem.Column = ColumnOf(offset);
        problem.Found = std::move(found);
        throw Refusal{std::move(problem)};
    }

    std::string_view Name()
    {
        const std::size_t start = m_pos;
        while (!AtEnd() && IsNameCharacter(Peek()))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    void ParseProperty()
    {
        const std::size_t start = m_pos;
        const std::string_view name = Name();
        if (name.empty())
            Refuse(Kind::ExpectedPropertyName);
        const std::string lower = Lower(name);
        const auto known = std::find_if(PropertyNames.begin(), PropertyNames.end(),
                                        [&](const auto& entry) { return entry.first == lower; });
        if (known == PropertyNames.end())
            Refuse(Kind::UnknownProperty, start, std::string(name));
        SkipSpace();
        // For "minlength 8" the position is 11, where the colon was due, while the text found is
        // the name.
        if (AtEnd() || Peek() != ':')
            Refuse(Kind::ExpectedColon, m_pos, std::string(name));
        ++m_pos;
        SkipSpace();
        switch (known->second) {
        case Property::Required:
            // Each required rule stays an entry of its own, its classes being alternatives:
            // "required: upper, digit; required: lower" gives two entries. Allowed rules are
            // joined into one list below.
            m_rules.Required.push_back(Classes());
            break;
        case Property::Allowed: {
            std::vector<CharacterClass> classes = Classes();
            m_rules.Allowed.insert(m_rules.Allowed.end(), classes.begin(), classes.end());
            m_rules.HasAllowed = true;
            break;
        }
        case Property::MaxConsecutive:
            KeepSmallest(m_rules.MaxConsecutive, Number());
            break;
        case Property::MinLength: {
            const unsigned long n = Number();
            // The strictest minimum wins: 8 and then 6 keeps 8.
            m_rules.MinLength = std::max(m_rules.MinLength.value_or(0), n);
            break;
        }
        case Property::MaxLength:
            KeepSmallest(m_rules.MaxLength, Number());
            break;
        }
    }

    static void KeepSmallest(std::optional<unsigned long>& kept, unsigned long n)
    {
        // The first value has to be taken as it is; treating an absent limit as 0 would make 0 the
        // minimum for good.
        kept = kept ? std::min(*kept, n) : n;
    }

    // Digits only, up to MaxNumber: a larger one is refused where it stands.
    unsigned long Number()
    {
        if (AtEnd() || Peek() < '0' || Peek() > '9')
            Refuse(Kind::ExpectedNumber);
        const std::size_t start = m_pos;
        unsigned long n = 0;
        bool tooLarge = false;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
            const auto digit = static_cast<unsigned long>(Peek() - '0');
            // Tests before multiplying, so n never overflows even where unsigned long has 32 bits.
            // At n = 429496729 a next digit 5 gives exactly MaxNumber and passes; for 6 the bound
            // is 429496728, so it is too large. Reading goes on after that so the refusal can show
            // the whole number.
            tooLarge = tooLarge || n > (MaxNumber - digit) / 10;
            if (!tooLarge)
                n = n * 10 + digit;
            ++m_pos;
        }
        if (tooLarge)
            Refuse(Kind::NumberTooLarge, start, std::string(m_text.substr(start, m_pos - start)));
        return n;
    }

    // Returns at least one class and leaves the ';' for Parse to consume. After a comma the loop
    // wants another class, so "upper," is refused with ExpectedClass at the end of the text.
    std::vector<CharacterClass> Classes()
    {
        std::vector<CharacterClass> classes;
        for (;;) {
            if (!AtEnd() && Peek() == '[') {
                classes.push_back(Custom());
            } else if (!AtEnd() && IsNameCharacter(Peek())) {
                const std::size_t start = m_pos;
                const std::string_view name = Name();
                const std::string lower = Lower(name);
                const auto known = std::find_if(ClassNames.begin(), ClassNames.end(),
                                                [&](const auto& entry) { return entry.first == lower; });
                if (known == ClassNames.end())
                    Refuse(Kind::UnknownClass, start, std::string(name));
                classes.push_back({known->second, {}});
            } else {
                Refuse(Kind::ExpectedClass);
            }
            SkipSpace();
            if (AtEnd() || Peek() == ';')
                return classes;
            if (Peek() != ',')
                Refuse(Kind::ExpectedSeparator);
            ++m_pos;
            SkipSpace();
        }
    }

    // "[...]": '-' only first, ']' only last, so "[-!]]" holds '-', '!' and ']'. Characters other than ASCII
    // printable ones are passed over; a class of nothing else comes out empty.
    CharacterClass Custom()
    {
        // Called with the position on '['. Its offset is kept to tell whether a dash comes first
        // and to place the refusal of "[]".
        const std::size_t open = m_pos++;
        CharacterClass custom;
        bool skipped = false;
        for (;;) {
            if (AtEnd())
                Refuse(Kind::UnclosedClass);
            const char c = Peek();
            if (c == ']') {
                // A ']' directly followed by another is a member and the second one closes: "[]]"
                // holds ']', while "[]" is empty.
                const bool literal = m_pos + 1 < m_text.size() && m_text[m_pos + 1] == ']';
                if (!literal) {
                    ++m_pos;
                    break;
                }
                Add(custom, c);
                m_pos += 2;
                break;
            }
            if (!IsPrintable(c)) {
                // Sites list letters such as 'ä' or '§' too; no password here holds them, so they are passed over.
                m_pos += CharacterAt(m_pos).size();
                skipped = true;
                continue;
            }
            // First means right behind '[': "[a-z]" is refused at its dash instead of being read
            // as a range, and so is a dash after a character that was passed over.
            if (c == '-' && m_pos != open + 1)
                Refuse(Kind::MisplacedDash);
            Add(custom, c);
            ++m_pos;
        }
        // "[ä]" comes out empty but is accepted, as it did name a character; whether anything can
        // be drawn is settled in planning.
        if (custom.Characters.empty() && !skipped)
            Refuse(Kind::EmptyClass, open, "[]");
        return custom;
    }

    static void Add(CharacterClass& custom, char c)
    {
        if (custom.Characters.find(c) == std::string::npos)
            custom.Characters.push_back(c);
    }

    // Far above any length, and room for the comparisons of lengths that follow.
    static constexpr unsigned long MaxNumber = std::numeric_limits<std::uint32_t>::max();

    // Not owned: the text has to outlive the parser. What goes into the rules and refusals is
    // copied into strings.
    std::string_view m_text;
    // A byte offset that only grows; ColumnOf turns it into characters for a refusal.
    std::size_t m_pos = 0;
    SiteRuleSet m_rules;
};
} // namespace

std::variant<SiteRuleSet, SiteRulesProblem> ParseSiteRules(std::string_view text)
{
    try {
        // Caught by non-const reference so the problem can be moved out. Other exceptions, such as
        // std::bad_alloc, pass on to the caller.
        return Parser(text).Parse();
    } catch (Refusal& refusal) {
        return std::move(refusal.Problem);
    }
}
