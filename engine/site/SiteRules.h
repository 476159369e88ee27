#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A password rule text of the passwordrules language, as a site publishes it: "minlength: 8; required: upper;
// required: digit; allowed: lower, [-_.]". This is the text as written, rule by rule; SitePlan.h works out what
// it means for drawing.

struct CharacterClass
{
    enum class Kind
    {
        Upper,          // A-Z
        Lower,          // a-z
        Digit,          // 0-9
        Special,        // the 33 ASCII printable characters that are neither letters nor digits, space included
        AsciiPrintable, // space to tilde
        Unicode,        // any character at all
        Custom,         // the characters between brackets
    };

    Kind ClassKind = Kind::Custom;
    std::string Characters; // Custom only: its ASCII printable characters in the order written, each once

    bool operator==(const CharacterClass&) const = default;
};

struct SiteRuleSet
{
    std::vector<std::vector<CharacterClass>> Required; // one entry per "required" rule, its classes in order
    std::vector<CharacterClass> Allowed;               // the classes of every "allowed" rule, in order
    bool HasAllowed = false;                           // at least one "allowed" rule was given
    // Several of a kind already combined: the largest minlength, the smallest maxlength and max-consecutive.
    std::optional<unsigned long> MinLength;
    std::optional<unsigned long> MaxLength;
    std::optional<unsigned long> MaxConsecutive;

    bool operator==(const SiteRuleSet&) const = default;
};

// Why a rule text was refused: a fault of the text at a position, or rules that no password can meet. The layer
// that knows the user's language words it.
struct SiteRulesProblem
{
    enum class Kind
    {
        // The text is malformed at Column; Found is the character or word found there (empty at the end).
        ExpectedPropertyName, // a property name: required, allowed, max-consecutive, minlength, maxlength
        UnknownProperty,      // Found is the name
        ExpectedColon,        // ':' after the property name (Found)
        ExpectedClass,        // a class name or '['
        UnknownClass,         // Found is the name
        UnclosedClass,        // the text ended inside '[...'
        EmptyClass,           // "[]" names no character
        MisplacedDash,        // '-' other than first in a class
        ExpectedNumber,       // a whole number
        ExpectedSeparator,    // ',' or ';' after a class
        ExpectedSemicolon,    // ';' after a number
        NumberTooLarge,       // Found is the number, at Column: far beyond any length
                              // The rules cannot be met; Column is 0.
        NoRunAllowed,         // max-consecutive: 0
        MinAboveLimit,        // minlength (First) above the longest password, MaxSiteLength
        MinAboveMax,          // minlength (First) above maxlength (Second)
        NoLength,             // maxlength: 0
        TooManyRequired,      // First required rules, each with a character of its own, in at most Second characters
        RunShorterThanMin,    // one character (Found) can be drawn, at most First in a row, but Second are needed
        NothingToDraw,        // required rule First (from 1) names no ASCII printable character; 0: no rule allows one
        BlankOnly,            // the blank is all that can be drawn, and no password starts or ends with it
        BlankNeedsRoom,       // a required rule of the blank alone needs a character either side; maxlength is First
    };

    Kind ProblemKind = Kind::ExpectedPropertyName;
    std::size_t Column = 0; // 1-based, in characters of the text
    std::string Found;
    unsigned long First = 0;
    unsigned long Second = 0;

    bool IsSyntax() const { return Column > 0; }
    bool operator==(const SiteRulesProblem&) const = default;
};

// The longest password this mode makes.
inline constexpr unsigned long MaxSiteLength = 255;

// Reads a rule text (UTF-8). Property names and class names are case-insensitive; white space may stand around
// every token; a trailing ';' is allowed; an empty text has no rules.
std::variant<SiteRuleSet, SiteRulesProblem> ParseSiteRules(std::string_view text);
