/*
 * Words a refused rule text as one line of English. A problem with a column goes to the syntax
 * wording and gets its position in front; one without goes to the wording for rules that cannot be
 * met. Found, First and Second mean something different for each kind, so every case has to match
 * what the parser or the planner stored for it.
 */
#include "SiteRulesMessage.h"

namespace {
constexpr const char* Properties = "required, allowed, max-consecutive, minlength, maxlength";
constexpr const char* Classes = "upper, lower, digit, special, ascii-printable, unicode or [...]";

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// An empty Found means the text ended there, since the parser takes the character at a position
// past the last one as empty.
std::string FoundPart(const SiteRulesProblem& problem)
{
    return problem.Found.empty() ? ", found the end of the rules" : ", found " + Quoted(problem.Found);
}

std::string Syntax(const SiteRulesProblem& p)
{
    using Kind = SiteRulesProblem::Kind;
    switch (p.ProblemKind) {
    case Kind::ExpectedPropertyName:
        // The std::string is needed because two character pointers cannot be joined with +.
        return std::string("expected a property name (") + Properties + ")" + FoundPart(p);
    case Kind::UnknownProperty:
        return "unknown property " + Quoted(p.Found) + " (known: " + Properties + ")";
    case Kind::ExpectedColon:
        // Found is the property name before the gap, not the character met instead of the colon,
        // so FoundPart would mislead here.
        return "expected ':' after " + Quoted(p.Found);
    case Kind::ExpectedClass:
        return std::string("expected a character class (") + Classes + ")" + FoundPart(p);
    case Kind::UnknownClass:
        return "unknown character class " + Quoted(p.Found) + " (known: " + Classes + ")";
    case Kind::UnclosedClass:
        return "expected ']' to close the character class" + FoundPart(p);
    case Kind::EmptyClass:
        return "expected a character inside '[]'";
    case Kind::MisplacedDash:
        return "expected ']' or a character other than '-' (a '-' may only stand first in a class)";
    case Kind::ExpectedNumber:
        return "expected a whole number" + FoundPart(p);
    case Kind::ExpectedSeparator:
        return "expected ',' or ';' after a character class" + FoundPart(p);
    case Kind::ExpectedSemicolon:
        return "expected ';' after the number" + FoundPart(p);
    case Kind::NumberTooLarge:
        return "the number " + p.Found + " is too large";
    // Kinds that belong to CannotBeMet give an empty text.
    default:
        return {};
    }
}

std::string CannotBeMet(const SiteRulesProblem& p)
{
    using Kind = SiteRulesProblem::Kind;
    const std::string first = std::to_string(p.First);
    const std::string second = std::to_string(p.Second);
    switch (p.ProblemKind) {
    case Kind::NoRunAllowed:
        return "max-consecutive: 0 allows no character at all";
    case Kind::MinAboveLimit:
        return "minlength " + first + " is above " + second + ", the longest password sorvatgen makes";
    case Kind::MinAboveMax:
        return "minlength " + first + " is above maxlength " + second;
    case Kind::NoLength:
        return "maxlength: 0 allows no password";
    case Kind::TooManyRequired:
        return first + " required rules need a character each, but maxlength is " + second;
    case Kind::RunShorterThanMin:
        // With First 4, Second 6 and Found "a": only 'a' can be drawn, at most 4 in a row, but a
        // password needs 6.
        return "only " + Quoted(p.Found) + " can be drawn, at most " + first + " in a row, but a password needs " +
               second;
    case Kind::NothingToDraw:
        // First counts rules from 1, which leaves 0 free to say that the rules as a whole allow
        // nothing.
        return p.First > 0 ? "required rule " + first +
                                 " holds no character sorvatgen can draw (it draws ASCII printable characters only)"
                           : "no ASCII printable character is allowed";
    case Kind::BlankOnly:
        return "only a space is allowed, and a password neither starts nor ends with one";
    case Kind::BlankNeedsRoom:
        // The planner raises this only for a longest length below 3, which can come from maxlength
        // alone, as the default is MaxSiteLength.
        return "a required rule of a space alone needs a character on either side, but maxlength is " + first;
    default:
        return {};
    }
}
} // namespace

std::string DescribeSiteRulesProblem(const SiteRulesProblem& problem)
{
    // The parser's columns start at 1 and the planner leaves 0, so the column alone picks the
    // wording.
    if (problem.IsSyntax())
        return "position " + std::to_string(problem.Column) + ": " + Syntax(problem);
    return CannotBeMet(problem);
}
