/*
 * Checks how site password rules are read, in two steps: ParseSiteRules turns a text into a
 * SiteRuleSet, and ReadSiteRules goes from the text to a SitePlan with the characters to draw from
 * and the lengths to offer. Both give back either their result or a SiteRulesProblem; the helpers
 * Parsed, Refusal and Plan unwrap the expected side and record a failure on the other. The tests
 * loop over tables of texts and print the text on a mismatch. Syntax faults are compared by column
 * and found text, rules that cannot be met by the two numbers they report.
 */
#include "engine/site/SitePlan.h"
#include "engine/site/SiteRules.h"

#include <gtest/gtest.h>

namespace {
using Kind = CharacterClass::Kind;
using Problem = SiteRulesProblem::Kind;

// Only custom classes carry characters; for the other kinds the kind alone says which are meant.
CharacterClass Named(Kind kind)
{
    return {kind, {}};
}
CharacterClass Custom(std::string characters)
{
    return {Kind::Custom, std::move(characters)};
}

// ADD_FAILURE marks the test as failed without leaving the function. The ASSERT macros would not
// compile here, since they need a void return type. The empty set returned afterwards lets the
// caller's loop go on to its next case.
SiteRuleSet Parsed(std::string_view text)
{
    auto result = ParseSiteRules(text);
    if (const auto* problem = std::get_if<SiteRulesProblem>(&result)) {
        ADD_FAILURE() << "refused at column " << problem->Column << ": " << text;
        return {};
    }
    return std::get<SiteRuleSet>(result);
}

// Goes through ReadSiteRules, so it sees syntax faults as well as rules that parse but cannot be
// planned. The alternative is tested before std::get, which throws std::bad_variant_access on the
// wrong one and would end the whole table at that text.
SiteRulesProblem Refusal(std::string_view text)
{
    auto result = ReadSiteRules(text);
    if (!std::holds_alternative<SiteRulesProblem>(result)) {
        ADD_FAILURE() << "accepted: " << text;
        return {};
    }
    return std::get<SiteRulesProblem>(result);
}

SitePlan Plan(std::string_view text)
{
    auto result = ReadSiteRules(text);
    if (!std::holds_alternative<SitePlan>(result)) {
        ADD_FAILURE() << "refused: " << text;
        return {};
    }
    return std::get<SitePlan>(result);
}

// Both ends are included. The last character must lie below the greatest char value: there ++c
// would wrap round and the loop would never end. The widest call here stops at '~', which is 126.
std::string Range(char from, char to)
{
    std::string s;
    for (char c = from; c <= to; ++c)
        s.push_back(c);
    return s;
}

struct ParseCase
{
    const char* Text;
    SiteRuleSet Expected;
};

TEST(SiteRulesParser, ReadsRulesAsWritten)
{
    // Repeated bounds narrow each other whatever their order: of the minimums 8, 12 and 10 the
    // greatest stays, of the maximums 20 and 16 the smallest, and likewise for max-consecutive.
    SiteRuleSet lengths;
    lengths.MinLength = 12;
    SiteRuleSet smallest;
    smallest.MaxLength = 16;
    smallest.MaxConsecutive = 2;
    SiteRuleSet classes;
    // Each "required" property adds a rule of its own, and the classes between its commas are
    // alternatives within that rule: upper or lower, and besides that a digit. Repeated "allowed"
    // properties run together into one flat list instead.
    classes.Required = {{Named(Kind::Upper), Named(Kind::Lower)}, {Named(Kind::Digit)}};
    classes.Allowed = {Custom("-_."), Named(Kind::Special), Named(Kind::AsciiPrintable), Named(Kind::Unicode)};
    classes.HasAllowed = true;
    SiteRuleSet dashAndBracket;
    // A dash stands for itself only at the start of a class, and a closing bracket only as the
    // last character before the one that ends it. So "[-!]]" holds three characters and "[]]"
    // holds one.
    dashAndBracket.Required = {{Custom("-!]")}, {Custom("]")}, {Custom("-")}};
    SiteRuleSet quotesAndSpace;
    quotesAndSpace.Allowed = {Custom(" \"'"), Custom("[")};
    quotesAndSpace.HasAllowed = true;
    SiteRuleSet spaced;
    spaced.Required = {{Custom("abc"), Custom("cd")}};
    spaced.MinLength = 0;
    SiteRuleSet repeated;
    // A character listed twice is kept once, so "abba" gives "ab". The order stays as written, as
    // "-!]" above shows; sorting is left to the plan.
    repeated.Required = {{Custom("ab")}};
    SiteRuleSet foreign;
    foreign.Required = {{Custom("a!b")}, {Custom("")}};
    SiteRuleSet database;
    database.MinLength = 8;
    // Colons, commas and semicolons inside the brackets are plain characters and do not end the
    // class or the property. The "]]" at the end of the text puts the closing bracket itself into
    // the class.
    database.Required = {{Named(Kind::Digit)}, {Custom("- !\"#$&'()*+,.:;<=>?@[^_`{|}~]")}};
    database.Allowed = {Named(Kind::Lower), Named(Kind::Upper)};
    database.HasAllowed = true;

    const ParseCase cases[] = {
        {"", {}},
        {" \t\n ", {}},
        {"MinLength: 8; MINLENGTH: 12 ; minlength:10;", lengths},
        {"maxlength: 20; maxlength: 16; max-consecutive: 3; Max-Consecutive: 2", smallest},
        {"required: upper, LOWER; required: digit; allowed: [-_.], Special; allowed: ascii-printable,unicode", classes},
        {"required: [-!]]; required: []]; required: [-]", dashAndBracket},
        {"allowed: [ \"'], [[]", quotesAndSpace},
        {"  required : [abc] ,  [cd] ;  minlength :0 ; ", spaced},
        {"required: [abba]", repeated},
        // characters other than ASCII printable ones are passed over, as sites list some
        {"required: [aä!§\tb]; required: [’]", foreign},
        {"minlength: 8; required: digit; required: [- !\"#$&'()*+,.:;<=>?@[^_`{|}~]]; allowed: lower, upper;",
         database},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(Parsed(c.Text), c.Expected) << c.Text;
}

struct RefusalCase
{
    const char* Text;
    // Problem is the alias for SiteRulesProblem::Kind. The member named Kind hides the alias for
    // the character class kind inside this struct.
    Problem Kind;
    std::size_t Column;
    const char* Found;
};

TEST(SiteRulesParser, RefusesMalformedTextsAtThePositionOfTheFault)
{
    // Columns count characters from 1, blanks included. A text that ends too early is faulted one
    // past its last character: "minlength" has nine, so its missing colon is at 10. An unknown
    // name or an oversized number is faulted where it starts, and a found character is given
    // whole, even one of several bytes such as the euro sign.
    const RefusalCase cases[] = {
        {"minlength 8", Problem::ExpectedColon, 11, "minlength"},
        {"minlength", Problem::ExpectedColon, 10, "minlength"},
        {"minlength: x", Problem::ExpectedNumber, 12, "x"},
        {"minlength: -1", Problem::ExpectedNumber, 12, "-"},
        {"minlength:", Problem::ExpectedNumber, 11, ""},
        {"minlength: 8x", Problem::ExpectedSemicolon, 13, "x"},
        {"minlength: 8 9", Problem::ExpectedSemicolon, 14, "9"},
        {"colour: red", Problem::UnknownProperty, 1, "colour"},
        {"required: upper; required: capital", Problem::UnknownClass, 28, "capital"},
        {"required: [ab", Problem::UnclosedClass, 14, ""},
        {"required: [", Problem::UnclosedClass, 12, ""},
        {"required: []", Problem::EmptyClass, 11, "[]"},
        {"required: [a-z]", Problem::MisplacedDash, 13, "-"},
        {"required: [a]b]", Problem::ExpectedSeparator, 14, "b"},
        {"required: upper lower", Problem::ExpectedSeparator, 17, "l"},
        {"required: upper,;", Problem::ExpectedClass, 17, ";"},
        {"required: upper,", Problem::ExpectedClass, 17, ""},
        {"required: ;", Problem::ExpectedClass, 11, ";"},
        {"; minlength: 8", Problem::ExpectedPropertyName, 1, ";"},
        {"minlength: 8;; maxlength: 9", Problem::ExpectedPropertyName, 14, ";"},
        {"maxlength: 1€", Problem::ExpectedSemicolon, 13, "€"},
        // a number far beyond any length, where it stands
        {"minlength: 99999999999999999999999", Problem::NumberTooLarge, 12, "99999999999999999999999"},
        {"required: upper; max-consecutive:  4294967296;", Problem::NumberTooLarge, 36, "4294967296"},
        {"maxlength: 18446744073709551616", Problem::NumberTooLarge, 12, "18446744073709551616"},
    };
    for (const RefusalCase& c : cases) {
        const SiteRulesProblem problem = Refusal(c.Text);
        EXPECT_EQ(problem.ProblemKind, c.Kind) << c.Text;
        EXPECT_EQ(problem.Column, c.Column) << c.Text;
        EXPECT_EQ(problem.Found, c.Found) << c.Text;
        // Separates faults of the written text from the unmeetable rules of the next test, for
        // which IsSyntax must be false.
        EXPECT_TRUE(problem.IsSyntax()) << c.Text;
    }
}

TEST(SiteRulesPlan, RefusesRulesThatCannotBeMet)
{
    struct Case
    {
        const char* Text;
        Problem Kind;
        unsigned long First;
        unsigned long Second;
    };
    // What First and Second mean depends on the kind. For MinAboveMax they are the minimum and the
    // maximum, for RunShorterThanMin the longest length within reach and the minimum, for
    // TooManyRequired the number of rules and the maximum. NothingToDraw counts the faulty
    // "required" rule from 1 and gives 0 when "allowed" is at fault. 4294967295 still parses and
    // fails only against the limit of 255, while 4294967296 is already a syntax fault above.
    const Case cases[] = {
        {"minlength: 20; maxlength: 10", Problem::MinAboveMax, 20, 10},
        {"minlength: 20; maxlength: 30; maxlength: 19", Problem::MinAboveMax, 20, 19},
        {"allowed: [a]; max-consecutive: 1; minlength: 2", Problem::RunShorterThanMin, 1, 2},
        {"required: [a]; max-consecutive: 3; minlength: 4", Problem::RunShorterThanMin, 3, 4},
        {"max-consecutive: 0", Problem::NoRunAllowed, 0, 0},
        {"maxlength: 0", Problem::NoLength, 0, 0},
        {"minlength: 256", Problem::MinAboveLimit, 256, 255},
        {"minlength: 4294967295", Problem::MinAboveLimit, 4294967295ul, 255},
        {"required: upper; required: lower; required: digit; maxlength: 2", Problem::TooManyRequired, 3, 2},
        {"required: upper; required: [äö]", Problem::NothingToDraw, 2, 0},
        // the rule is named even when nothing else can be drawn either
        {"required: [ä];", Problem::NothingToDraw, 1, 0},
        {"required: [ä]; required: [ö]; allowed: [ü]", Problem::NothingToDraw, 1, 0},
        {"allowed: [ä]", Problem::NothingToDraw, 0, 0},
        // a blank is never first or last: alone it makes no password
        {"allowed: [ ]", Problem::BlankOnly, 0, 0},
        {"required: [ ]", Problem::BlankOnly, 0, 0},
        {"required: [ ]; allowed: [a]; maxlength: 2", Problem::BlankNeedsRoom, 2, 0},
        // "x x x" under max-consecutive 1 is one character's worth: no longer password is offered
        {"allowed: [x ]; max-consecutive: 1; minlength: 2", Problem::RunShorterThanMin, 1, 2},
    };
    for (const Case& c : cases) {
        const SiteRulesProblem problem = Refusal(c.Text);
        EXPECT_EQ(problem.ProblemKind, c.Kind) << c.Text;
        EXPECT_EQ(problem.First, c.First) << c.Text;
        EXPECT_EQ(problem.Second, c.Second) << c.Text;
        EXPECT_FALSE(problem.IsSyntax()) << c.Text;
    }
    // With a run limit and a single character to draw, Found names that character, so the message
    // can say what the run would consist of.
    EXPECT_EQ(Refusal("allowed: [a]; max-consecutive: 1; minlength: 2").Found, "a");
}

TEST(SiteRulesPlan, DrawsFromTheAllowedAndRequiredClassesWithSpaceOnlyWhenNamed)
{
    const std::string printable = Range(' ', '~');
    const std::string noSpace = Range('!', '~');
    const std::string upper = Range('A', 'Z');
    const std::string lower = Range('a', 'z');
    const std::string digits = Range('0', '9');
    std::string special;
    for (const char c : noSpace) {
        // The cast is needed because std::isalnum is undefined for negative values other than EOF,
        // which a plain char can have.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            special.push_back(c);
    }
    // The 94 printable characters without the blank, less 26 capitals, 26 small letters and 10
    // digits, leave 32. The assertion stops the test before a wrong helper string could spoil
    // every row below.
    ASSERT_EQ(special.size(), 32u);

    struct Case
    {
        const char* Text;
        std::string Drawable;
        std::vector<std::string> Required;
    };
    // Drawable is the union of all classes named, in ASCII order and without repeats, while
    // Required keeps the order of the rules. Rules with the same characters count once, so "[ba]"
    // and "[ab]" become one "ab", yet "[a]" stays although "ab" contains it. With only "required"
    // given, nothing outside those classes is drawn.
    const Case cases[] = {
        {"", noSpace, {}},
        {"minlength: 8", noSpace, {}},
        {"allowed: unicode", noSpace, {}},
        {"allowed: ascii-printable, [ ]", printable, {}},
        {"required: upper", upper, {upper}},
        {"required: upper; required: digit", digits + upper, {upper, digits}},
        {"allowed: special", special, {}},
        {"required: special", special, {special}},
        {"required: [ a]; allowed: lower", " " + lower, {" a"}},
        {"required: [ba]; required: [ab]; required: [a]; allowed: [c]", "abc", {"ab", "a"}},
        {"required: digit, [A0]; allowed: lower", digits + "A" + lower, {digits + "A"}},
    };
    for (const Case& c : cases) {
        const SitePlan plan = Plan(c.Text);
        EXPECT_EQ(plan.Drawable, c.Drawable) << c.Text;
        EXPECT_EQ(plan.Required, c.Required) << c.Text;
    }
}

TEST(SiteRulesPlan, LengthsWithinTheBoundsAndTwentyByDefault)
{
    struct Case
    {
        const char* Text;
        std::size_t Shortest;
        std::size_t Longest;
        std::size_t Default;
    };
    // The default is 20 moved into the range from Shortest to Longest: 30 to 40 gives 30, and a
    // maximum of 12 gives 12. Shortest is at least 1 and leaves room for one character per
    // required rule, so three rules give 3. Longest never passes 255, even for a written maximum
    // of 1000.
    const Case cases[] = {
        {"", 1, 255, 20},
        {"minlength: 8; maxlength: 64", 8, 64, 20},
        {"minlength: 30; maxlength: 40", 30, 40, 30},
        {"maxlength: 12", 1, 12, 12},
        {"minlength: 255", 255, 255, 255},
        {"maxlength: 1000", 1, 255, 20},
        {"required: upper; required: lower; required: digit", 3, 255, 20},
        {"allowed: [a]; max-consecutive: 3", 1, 3, 3},
        {"minlength: 0; maxlength: 5", 1, 5, 5},
        // a rule of the blank alone needs a character on either side
        {"required: [ ]; allowed: lower", 3, 255, 20},
        {"required: [ ]; allowed: lower; max-consecutive: 1", 3, 255, 20},
        {"allowed: [x ]; max-consecutive: 1", 1, 1, 1},
        {"allowed: [x ]; max-consecutive: 2", 1, 255, 20},
    };
    for (const Case& c : cases) {
        const SitePlan plan = Plan(c.Text);
        EXPECT_EQ(plan.Shortest, c.Shortest) << c.Text;
        EXPECT_EQ(plan.Longest, c.Longest) << c.Text;
        EXPECT_EQ(plan.DefaultLength(), c.Default) << c.Text;
    }
}
} // namespace
