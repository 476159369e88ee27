/*
 * Checks how the arguments of sorvatgen are read, from a list of strings to a CommandLine or a
 * UsageError. An accepted command line is checked through its fields, and its rule options through
 * Overrides, which are applied to an OptionRecord so that rules not given show up unchanged.
 * Refused ones stand in tables of arguments and messages that ExpectRefused runs through,
 * comparing the whole text. The tests go from the plain rules mode to the site rules, the two
 * printing requests and the passphrases. They share no state, so they can run in any order.
 */
#include "cli/CommandLine.h"
#include "engine/password/Lookalikes.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {
// Applies the rule options to a default record and drops the rest of the result. Comparing that
// record whole with an OptionRecord{} changed in a few fields also proves that no other rule
// moved.
OptionRecord Parsed(const std::vector<std::string>& args)
{
    OptionRecord record;
    ParseCommandLine(args).Overrides.ApplyTo(record);
    return record;
}

TEST(CommandLine, NoArgumentsMeanOneDefaultPasswordOnStandardOutput)
{
    const CommandLine line = ParseCommandLine({});
    EXPECT_EQ(line.Request, CommandLine::Action::Generate);
    // Count stays empty although one password will be written. A count left out and a count of 1
    // have to stay apart, because --save and --entropy write passwords only for a count that was
    // given.
    EXPECT_FALSE(line.Count);
    EXPECT_EQ(line.Passwords(), 1);
    EXPECT_FALSE(line.Document);
    EXPECT_FALSE(line.Save);
    EXPECT_FALSE(line.Output);
    EXPECT_EQ(line.LineEnding, LineEnding::Lf);
    EXPECT_EQ(Parsed({}), OptionRecord{});
}

TEST(CommandLine, OptionsTakeTheirValueAttachedOrSeparate)
{
    // The last entry gives the option twice and the later value wins. Its 012 is read as decimal
    // 12 and not as octal, which would be 10.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"-n", "12"}, {"-n12"}, {"--count", "12"}, {"--count=12"}, {"-n", "7", "--count=012"}}) {
        EXPECT_EQ(ParseCommandLine(args).Count, 12) << args.back();
    }
    EXPECT_EQ(ParseCommandLine({"-n", "999999"}).Count, 999999);
    EXPECT_EQ(*ParseCommandLine({"--save=a.SvT"}).Save, "a.SvT");
    EXPECT_EQ(*ParseCommandLine({"-o", "a b.txt"}).Output, "a b.txt");
    // A value attached with = may begin with a dash and is still a value.
    EXPECT_EQ(*ParseCommandLine({"--output=-x"}).Output, "-x");
    EXPECT_EQ(ParseCommandLine({"--eol", "crlf"}).LineEnding, LineEnding::CrLf);
    EXPECT_EQ(ParseCommandLine({"--eol=cr"}).LineEnding, LineEnding::Cr);
    EXPECT_EQ(ParseCommandLine({"-h"}).Request, CommandLine::Action::Help);
    // A request for the version overrides what else was asked, here three passwords.
    EXPECT_EQ(ParseCommandLine({"-n", "3", "--version"}).Request, CommandLine::Action::Version);
}

TEST(CommandLine, EachOptionOverridesItsOwnRulesOnly)
{
    OptionRecord expected;
    expected.FixNumber = 20;
    EXPECT_EQ(Parsed({"-l", "20"}), expected);

    expected = {};
    // NumOption 1 selects the range and 0 the fixed length. A range given backwards is stored as
    // written, 16 then 12, neither swapped nor refused.
    expected.NumOption = 1, expected.StartNumber = 16, expected.EndNumber = 12;
    EXPECT_EQ(Parsed({"--length=16-12"}), expected);

    expected = {};
    expected.AlphabetOption = 0;
    EXPECT_EQ(Parsed({"--letters", "upper"}), expected);
    // Only the Alphabet switch goes off. AlphabetOption keeps the 0 that upper stored, so both
    // options leave their mark in the record.
    expected.Alphabet = false;
    EXPECT_EQ(Parsed({"--letters", "upper", "--letters", "off"}), expected) << "off keeps the case";

    expected = {};
    expected.Numeric = false, expected.Mark = true, expected.FirstAlpha = true, expected.Doublet = true;
    EXPECT_EQ(Parsed({"--digits", "off", "--symbols", "on", "--first-letter", "on", "--no-repeat", "on"}), expected);

    expected = {};
    expected.UsedMark = SymbolSwitches{};
    // The switches follow the order of the characters in the --symbol-set error message: ! is 0, &
    // is 5 after " # $ %, and the space comes last as 32. The order typed and the second & make no
    // difference.
    expected.UsedMark[0] = expected.UsedMark[5] = expected.UsedMark[32] = true;
    EXPECT_EQ(Parsed({"--symbol-set", "& !&"}), expected);
    expected.UsedMark = SymbolSwitches{};
    EXPECT_EQ(Parsed({"--symbol-set="}), expected);

    expected = {};
    expected.NeedAlphabet = expected.NeedMark = true;
    EXPECT_EQ(Parsed({"--require", "symbol,letter"}), expected) << "stored even while symbols are off";
    // The value none takes back the digit required before it, which leaves the defaults.
    EXPECT_EQ(Parsed({"--require", "digit", "--require", "none"}), OptionRecord{});

    expected = {};
    expected.LikeStrCheck = true, expected.LikeString = "表 a";
    EXPECT_EQ(Parsed({"--forbid", "表 a"}), expected);
    // The empty value clears the check but leaves the text of the earlier --forbid in place.
    expected.LikeStrCheck = false;
    EXPECT_EQ(Parsed({"--forbid", "表 a", "--forbid", ""}), expected) << "an empty value turns the filter off";
}

TEST(CommandLine, OverridesReplaceOnlyTheRulesGiven)
{
    OptionRecord document;
    document.Mark = true;
    document.NumOption = 1;
    document.StartNumber = 300; // stored unclamped, and left so
    document.AlphabetOption = 7;
    document.LikeStrCheck = true;
    document.LikeString = "xyz";
    OptionRecord expected = document;
    // The option -l 5 switches from the range to the fixed length. The 300, which the option
    // itself would refuse as above 255, stays because no range was given anew.
    expected.NumOption = 0, expected.FixNumber = 5;
    ParseCommandLine({"-l", "5"}).Overrides.ApplyTo(document);
    EXPECT_EQ(document, expected);

    expected.LikeStrCheck = false;
    // The document already carries the change from -l 5, so expected keeps it and only the check
    // goes off; xyz stays stored.
    ParseCommandLine({"--forbid="}).Overrides.ApplyTo(document);
    EXPECT_EQ(document, expected);
}

// The expected texts come about in two steps: a --forbid text that is not empty replaces the
// document's, then the missing look-alikes are added at the end in the order 0O1lI|. For l0x the 0
// and the l are there already, so O1I| is added. The option works the same before or after
// --forbid and when given twice, and full-width letters do not count as the ASCII ones.
TEST(CommandLine, NoLookalikesAddsTheMissingOnesAndTurnsTheFilterOn)
{
    const struct
    {
        std::vector<std::string> Args;
        bool Check; // the document's
        std::string Text;
        std::string Forbidden; // afterwards; the filter is on
    } cases[] = {
        {{"--no-lookalikes"}, false, "", "0O1lI|"},
        {{"--no-lookalikes"}, true, "l0x", "l0xO1I|"},
        // The text of an unchecked box is the text the box turns on with.
        {{"--no-lookalikes"}, false, "abc", "abc0O1lI|"},
        {{"--no-lookalikes"}, true, "|I l1O0", "|I l1O0"},
        {{"--forbid", "xI", "--no-lookalikes"}, true, "abc", "xI0O1l|"},
        {{"--no-lookalikes", "--forbid=xI"}, true, "abc", "xI0O1l|"},
        {{"--no-lookalikes", "--forbid", ""}, false, "表|", "表|0O1lI"},
        {{"--no-lookalikes", "--no-lookalikes", "--forbid", "ＯＩ"}, false, "", "ＯＩ0O1lI|"},
    };
    for (const auto& c : cases) {
        OptionRecord document;
        document.LikeStrCheck = c.Check;
        document.LikeString = c.Text;
        // Copied before the overrides are applied, so the comparison also catches a change to a
        // field other than the two set below.
        OptionRecord expected = document;
        expected.LikeStrCheck = true;
        expected.LikeString = c.Forbidden;
        ParseCommandLine(c.Args).Overrides.ApplyTo(document);
        EXPECT_EQ(document, expected) << c.Args.front() << " over \"" << c.Text << '"';
    }
    // The help names the characters that the option adds.
    std::string spaced;
    // Built from the constant and not written out, so the help text has to follow when the set of
    // characters changes. A space goes before each character but the first.
    for (const char c : LookalikeCharacters)
        spaced += std::string(spaced.empty() ? "" : " ") + c;
    EXPECT_NE(std::string(HelpText()).find("--no-lookalikes      forbid the look-alike characters " + spaced),
              std::string::npos);
}

TEST(CommandLine, OneSettingsDocumentAmongTheOptions)
{
    // After -- the next argument is a document name, even --help, and the request stays Generate.
    // A single dash is a document name as well and not an option.
    const struct
    {
        std::vector<std::string> Args;
        std::string Document;
    } cases[] = {
        {{"rules.SvT"}, "rules.SvT"},
        {{"-n", "3", "規則 1.SvT", "-l", "5"}, "規則 1.SvT"},
        {{"--", "-rules.SvT"}, "-rules.SvT"},
        {{"-l", "5", "--", "--help"}, "--help"},
        {{"-"}, "-"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.Args);
        EXPECT_EQ(line.Request, CommandLine::Action::Generate) << c.Document;
        // ASSERT and not EXPECT, because a line below dereferences the optional and must not run
        // when it is empty.
        ASSERT_TRUE(line.Document) << c.Document;
        EXPECT_EQ(*line.Document, c.Document);
    }
}

TEST(CommandLine, SavingWritesPasswordsOnlyWhenACountIsGiven)
{
    // Saving alone asks for no passwords, so the usual default of 1 becomes 0. With a count, -o
    // and --eol are accepted too; without one they are refused further down.
    EXPECT_EQ(ParseCommandLine({"--save", "a.SvT"}).Passwords(), 0);
    EXPECT_EQ(ParseCommandLine({"--save", "a.SvT", "-n", "1"}).Passwords(), 1);
    EXPECT_EQ(ParseCommandLine({"-n4", "--save", "a.SvT", "-o", "out.txt", "--eol", "cr"}).Passwords(), 4);
    EXPECT_EQ(ParseCommandLine({"-n", "4"}).Passwords(), 4);
}

TEST(CommandLine, EntropyWritesPasswordsOnlyWhenACountIsGiven)
{
    EXPECT_FALSE(ParseCommandLine({}).Entropy);
    EXPECT_TRUE(ParseCommandLine({"--entropy"}).Entropy);
    EXPECT_EQ(ParseCommandLine({"--entropy"}).Passwords(), 0);
    EXPECT_EQ(ParseCommandLine({"--entropy", "-n", "3", "-o", "out.txt", "--eol", "cr"}).Passwords(), 3);
}

// A command line and the full text of its refusal. Args needs at least one element, because a
// failure report reads the first and the last.
struct BadCase
{
    std::vector<std::string> Args;
    std::string Message;
};

// Each command line is refused with exactly its message.
void ExpectRefused(std::span<const BadCase> cases)
{
    for (const BadCase& c : cases) {
        try {
            ParseCommandLine(c.Args);
            // ADD_FAILURE does not leave the function, so the cases after an accepted one are
            // still tried.
            ADD_FAILURE() << "accepted " << c.Args[0] << " " << c.Args.back();
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

// A message quotes the option as it was typed, -l or --length, and the value as it came, bytes
// that are not UTF-8 included. A value out of range and one that is no number get the same text,
// and a number too long for an integer is refused like them and not wrapped around.
TEST(CommandLine, UsageErrorsNameTheOptionTheValueAndWhatIsAllowed)
{
    // Where two options each call for a count, one is named: with --entropy, --save and -o the
    // message speaks of --save. A byte escape such as \xff runs on to the first character that is
    // no hex digit, so a digit or a letter from a to f must not follow it directly in the same
    // literal.
    const BadCase cases[] = {
        {{"-l", "0"}, "invalid value '0' for -l (allowed: N or MIN-MAX, each 1..255)"},
        {{"--length", "300"}, "invalid value '300' for --length (allowed: N or MIN-MAX, each 1..255)"},
        {{"--length=3-256"}, "invalid value '3-256' for --length (allowed: N or MIN-MAX, each 1..255)"},
        {{"-l", "5-"}, "invalid value '5-' for -l (allowed: N or MIN-MAX, each 1..255)"},
        {{"-l", "1-2-3"}, "invalid value '1-2-3' for -l (allowed: N or MIN-MAX, each 1..255)"},
        {{"-l", " 8"}, "invalid value ' 8' for -l (allowed: N or MIN-MAX, each 1..255)"},
        {{"-n", "0"}, "invalid value '0' for -n (allowed: 1..999999)"},
        {{"--count", "1000000"}, "invalid value '1000000' for --count (allowed: 1..999999)"},
        {{"-n", "+5"}, "invalid value '+5' for -n (allowed: 1..999999)"},
        {{"-n", "99999999999999999999999"}, "invalid value '99999999999999999999999' for -n (allowed: 1..999999)"},
        {{"--require", "letter,foo"},
         "invalid value 'letter,foo' for --require (allowed: a comma list of letter, digit, symbol; or none)"},
        {{"--require", ""}, "invalid value '' for --require (allowed: a comma list of letter, digit, symbol; or none)"},
        {{"--require", "none,digit"},
         "invalid value 'none,digit' for --require (allowed: a comma list of letter, digit, symbol; or none)"},
        {{"--symbol-set", "!a"},
         "invalid value '!a' for --symbol-set (allowed: characters from !\"#$%&'()=^~\\|@`[]{};:<>?/*-+.,_ and space)"},
        {{"--letters", "mixed"}, "invalid value 'mixed' for --letters (allowed: upper, lower, both, off)"},
        {{"--digits", "yes"}, "invalid value 'yes' for --digits (allowed: on, off)"},
        {{"--eol", "dos"}, "invalid value 'dos' for --eol (allowed: crlf, cr, lf)"},
        {{"--bogus"}, "unknown option '--bogus' (see sorvatgen --help)"},
        {{"-x"}, "unknown option '-x' (see sorvatgen --help)"},
        {{"-n"}, "option -n needs a value (see sorvatgen --help)"},
        {{"--help=yes"}, "option --help takes no value, got 'yes'"},
        {{"--no-lookalikes=0O"}, "option --no-lookalikes takes no value, got '0O'"},
        {{"a.SvT", "-n", "2", "b.SvT"},
         "unexpected argument 'b.SvT' after the settings document 'a.SvT' (sorvatgen takes one document; see --help)"},
        {{""}, "invalid settings document name '' (allowed: a file name in UTF-8)"},
        {{"bad\xff.SvT"}, "invalid settings document name 'bad\xff.SvT' (allowed: a file name in UTF-8)"},
        {{"--save", ""}, "invalid value '' for --save (allowed: a file name in UTF-8)"},
        {{"--save=\x82\xa0.SvT"}, "invalid value '\x82\xa0.SvT' for --save (allowed: a file name in UTF-8)"},
        {{"--forbid", "\x95\x5c"}, "invalid value '\x95\x5c' for --forbid (allowed: characters in UTF-8)"},
        {{"--save", "a.SvT", "-o", "out.txt"}, "option -o needs -n when --save is given (see sorvatgen --help)"},
        {{"--eol=cr", "--save", "a.SvT"}, "option --eol needs -n when --save is given (see sorvatgen --help)"},
        {{"-o", ""}, "invalid value '' for -o (allowed: a file name)"},
        {{"--entropy", "--eol", "crlf"}, "option --eol needs -n when --entropy is given (see sorvatgen --help)"},
        {{"--entropy", "--save", "a.SvT", "-o", "out.txt"},
         "option -o needs -n when --save is given (see sorvatgen --help)"},
    };
    ExpectRefused(cases);
}
} // namespace

namespace {
TEST(CommandLine, SiteOptionsChooseTheSiteModeWithAPlainLength)
{
    CommandLine line = ParseCommandLine({"-l", "12", "--site", "example.com", "-n", "3"});
    EXPECT_EQ(line.Generator, CommandLine::Mode::Site);
    // The option that chose the mode, in the form in which the refusals below quote it.
    EXPECT_EQ(line.ModeOption, "--site");
    EXPECT_EQ(line.SiteDomain, "example.com");
    EXPECT_FALSE(line.SiteRules);
    // In the site mode -l fills Length with a single number; the rules mode carries it to the
    // record through the overrides.
    EXPECT_EQ(line.Length, 12);
    EXPECT_EQ(line.Passwords(), 3);

    line = ParseCommandLine({"--site-rules=minlength: 8", "--entropy"});
    EXPECT_EQ(line.Generator, CommandLine::Mode::Site);
    EXPECT_EQ(line.SiteRules, "minlength: 8");
    EXPECT_FALSE(line.Length);
    EXPECT_EQ(line.Passwords(), 0);

    line = ParseCommandLine({"--print-site-rules", "www.example.com"});
    EXPECT_EQ(line.Request, CommandLine::Action::PrintSiteRules);
    EXPECT_EQ(line.SiteDomain, "www.example.com");
    EXPECT_EQ(ParseCommandLine({"--list-sites"}).Request, CommandLine::Action::ListSites);

    // The rules mode keeps every length given, in order: the fixed length stays beside a later range.
    EXPECT_EQ(ParseCommandLine({"-l", "10", "-l", "5-8"}).Generator, CommandLine::Mode::Rules);
    // Both lengths reach the record: -l 10 sets FixNumber, then 5-8 sets NumOption to 1 and the
    // two ends and leaves the 10 alone. Keeping only the last -l would lose it.
    const OptionRecord record = Parsed({"-l", "10", "-l", "5-8"});
    const OptionRecord fixedThenRange = [] {
        OptionRecord r;
        r.FixNumber = 10;
        r.NumOption = 1;
        r.StartNumber = 5;
        r.EndNumber = 8;
        return r;
    }();
    EXPECT_EQ(record.FixNumber, fixedThenRange.FixNumber);
    EXPECT_EQ(record.NumOption, fixedThenRange.NumOption);
    EXPECT_EQ(record.StartNumber, fixedThenRange.StartNumber);
    EXPECT_EQ(record.EndNumber, fixedThenRange.EndNumber);
}

TEST(CommandLine, TheSiteModeTakesNoDocumentAndNoRuleOption)
{
    // Conflicts are found in either order, so they can be judged only after the last argument is
    // read. The case of --length=0 shows it: it stands before --site, yet its message gives the
    // site mode's allowed values and not 1..255. A range is refused here although the rules mode
    // takes it.
    const BadCase cases[] = {
        {{"work.SvT", "--site", "example.com"},
         "a settings document ('work.SvT') cannot be given with --site (see sorvatgen --help)"},
        {{"--site-rules", "minlength: 8", "work.SvT"},
         "a settings document ('work.SvT') cannot be given with --site-rules (see sorvatgen --help)"},
        {{"--letters", "upper", "--site", "example.com"},
         "option --letters cannot be given with --site (see sorvatgen --help)"},
        {{"--site", "example.com", "--forbid", "x"},
         "option --forbid cannot be given with --site (see sorvatgen --help)"},
        {{"--site", "example.com", "--save", "a.SvT"},
         "option --save cannot be given with --site (see sorvatgen --help)"},
        {{"--site", "example.com", "--site-rules", "minlength: 8"},
         "options --site and --site-rules cannot be given together (see sorvatgen --help)"},
        {{"--site", "example.com", "-l", "8-12"},
         "invalid value '8-12' for -l (allowed: N, within the lengths the rules allow)"},
        {{"--length=0", "--site", "example.com"},
         "invalid value '0' for --length (allowed: N, within the lengths the rules allow)"},
        {{"--site", ""}, "invalid value '' for --site (allowed: a domain in UTF-8)"},
        {{"--site-rules", "\xff"}, "invalid value '\xff' for --site-rules (allowed: password rules in UTF-8)"},
        {{"--print-site-rules"}, "option --print-site-rules needs a value (see sorvatgen --help)"},
    };
    ExpectRefused(cases);
}

// Printing a site's rules or the domains is the whole command: nothing beside it may be silently ignored.
TEST(CommandLine, PrintingSiteRulesOrDomainsTakesNothingElse)
{
    // The printing option leads the message wherever it stands, so -l 8 --list-sites is answered
    // in the name of --list-sites. When both printing options are given, the one typed first
    // leads. A settings document is quoted by its name, before or after the option.
    const BadCase cases[] = {
        {{"--print-site-rules", "apple.com", "--site", "aeon.co.jp"},
         "--print-site-rules cannot be combined with --site (see sorvatgen --help)"},
        {{"--site-rules", "minlength: 8", "--print-site-rules", "apple.com"},
         "--print-site-rules cannot be combined with --site-rules (see sorvatgen --help)"},
        {{"--print-site-rules", "apple.com", "--list-sites"},
         "--print-site-rules cannot be combined with --list-sites (see sorvatgen --help)"},
        {{"--list-sites", "--print-site-rules=apple.com"},
         "--list-sites cannot be combined with --print-site-rules (see sorvatgen --help)"},
        {{"--list-sites", "-n", "5"}, "--list-sites cannot be combined with -n (see sorvatgen --help)"},
        {{"--print-site-rules", "x", "--words", "3"},
         "--print-site-rules cannot be combined with --words (see sorvatgen --help)"},
        {{"-l", "8", "--list-sites"}, "--list-sites cannot be combined with -l (see sorvatgen --help)"},
        {{"--list-sites", "--entropy"}, "--list-sites cannot be combined with --entropy (see sorvatgen --help)"},
        {{"--list-sites", "-o", "sites.txt"}, "--list-sites cannot be combined with -o (see sorvatgen --help)"},
        {{"--print-site-rules", "x", "--save", "a.SvT"},
         "--print-site-rules cannot be combined with --save (see sorvatgen --help)"},
        {{"--print-site-rules", "x", "--no-lookalikes"},
         "--print-site-rules cannot be combined with --no-lookalikes (see sorvatgen --help)"},
        {{"--list-sites", "work.SvT"},
         "--list-sites cannot be combined with a settings document ('work.SvT') (see sorvatgen --help)"},
        {{"work.SvT", "--print-site-rules", "x"},
         "--print-site-rules cannot be combined with a settings document ('work.SvT') (see sorvatgen --help)"},
    };
    ExpectRefused(cases);

    // Alone, or given twice, each does its one thing; --help and --version answer whatever stands beside them.
    EXPECT_EQ(ParseCommandLine({"--list-sites", "--list-sites"}).Request, CommandLine::Action::ListSites);
    const CommandLine twice = ParseCommandLine({"--print-site-rules", "a.com", "--print-site-rules", "b.com"});
    EXPECT_EQ(twice.Request, CommandLine::Action::PrintSiteRules);
    EXPECT_EQ(twice.SiteDomain, "b.com");
    EXPECT_EQ(ParseCommandLine({"--list-sites", "--help"}).Request, CommandLine::Action::Help);
    // The request for help wins from the first place as well, over a pair that would otherwise be
    // refused.
    EXPECT_EQ(ParseCommandLine({"--help", "--print-site-rules", "x", "-n", "3"}).Request, CommandLine::Action::Help);
    EXPECT_EQ(ParseCommandLine({"--version", "--list-sites"}).Request, CommandLine::Action::Version);
}
} // namespace

namespace {
TEST(CommandLine, WordsChoosePassphrasesWithTheirOwnOptions)
{
    CommandLine line = ParseCommandLine({"--words", "6"});
    EXPECT_EQ(line.Generator, CommandLine::Mode::Words);
    EXPECT_EQ(line.Passphrase.WordCount, 6);
    EXPECT_EQ(line.Passphrase.Separator, "-");
    EXPECT_EQ(line.Passphrase.Case, WordCase::Lower);
    EXPECT_FALSE(line.Passphrase.Digit);
    EXPECT_FALSE(line.WordListFile);
    EXPECT_EQ(line.Passwords(), 1);

    // The word options may come before --words, so whether --words is missing can be decided only
    // at the end. 40 is the largest number of words allowed. The count of 5 holds although
    // --entropy is given.
    line = ParseCommandLine({"--separator= ", "--word-case", "upper", "--word-digit", "--words=40", "--wordlist",
                             "mine.txt", "-n", "5", "--eol", "crlf", "--entropy"});
    EXPECT_EQ(line.Generator, CommandLine::Mode::Words);
    EXPECT_EQ(line.Passphrase.WordCount, 40);
    EXPECT_EQ(line.Passphrase.Separator, " ");
    EXPECT_EQ(line.Passphrase.Case, WordCase::Upper);
    EXPECT_TRUE(line.Passphrase.Digit);
    EXPECT_EQ(line.WordListFile, "mine.txt");
    EXPECT_EQ(line.Passwords(), 5);
    EXPECT_EQ(line.LineEnding, LineEnding::CrLf);

    // Ten characters, not bytes; an empty separator with capitals to keep the words apart.
    EXPECT_EQ(ParseCommandLine({"--words", "3", "--separator", "・・・・・・・・・・"}).Passphrase.Separator,
              "・・・・・・・・・・");
    // An empty separator is accepted with title case, since the capitals show where a word starts.
    // With upper or the default lower case it is refused below.
    line = ParseCommandLine({"--words", "1", "--separator", "", "--word-case", "title"});
    EXPECT_EQ(line.Passphrase.Separator, "");
    EXPECT_EQ(line.Passphrase.Case, WordCase::Title);
}

// The separator can fail in two ways: bytes that are not UTF-8 or more than 10 characters bring
// the list of what is allowed, while a control or invisible character is reported by its code
// point, so E2 80 AE appears as U+202E. Echoing such a character could hide or turn part of the
// message itself.
TEST(CommandLine, WordsTakeNoDocumentNoRuleNoSiteAndNoLength)
{
    // Two modes are named in the order typed: --words and --site, but --site-rules and --words. A
    // --wordlist beside --site is reported as a conflict with --site, while --separator on its own
    // is told that it needs --words.
    const BadCase cases[] = {
        {{"--words", "6", "work.SvT"},
         "a settings document ('work.SvT') cannot be given with --words (see sorvatgen --help)"},
        {{"--letters", "upper", "--words", "6"},
         "option --letters cannot be given with --words (see sorvatgen --help)"},
        {{"--words", "6", "--save", "a.SvT"}, "option --save cannot be given with --words (see sorvatgen --help)"},
        {{"--words", "6", "--site", "example.com"},
         "options --words and --site cannot be given together (see sorvatgen --help)"},
        {{"--site-rules", "minlength: 8", "--words", "6"},
         "options --site-rules and --words cannot be given together (see sorvatgen --help)"},
        {{"--words", "6", "-l", "20"}, "option -l cannot be given with --words (see sorvatgen --help)"},
        {{"--separator", "-"}, "option --separator needs --words (see sorvatgen --help)"},
        {{"--word-digit", "-n", "3"}, "option --word-digit needs --words (see sorvatgen --help)"},
        {{"--site", "example.com", "--wordlist", "w.txt"},
         "option --wordlist cannot be given with --site (see sorvatgen --help)"},
        {{"--words", "0"}, "invalid value '0' for --words (allowed: 1..40)"},
        {{"--words=41"}, "invalid value '41' for --words (allowed: 1..40)"},
        {{"--words", "six"}, "invalid value 'six' for --words (allowed: 1..40)"},
        {{"--words", "6", "--word-case", "Title"},
         "invalid value 'Title' for --word-case (allowed: lower, title, upper)"},
        {{"--words", "6", "--separator", "12345678901"},
         "invalid value '12345678901' for --separator (allowed: up to 10 characters in UTF-8, no tab or line break)"},
        // A character that cannot be shown is named, not echoed.
        {{"--words", "6", "--separator", "\t"}, "invalid value for --separator: it holds U+0009, a control character"},
        {{"--words", "6", "--separator", "-\x1b[2J"},
         "invalid value for --separator: it holds U+001B, a control character"},
        {{"--words", "6", "--separator", "\xE2\x80\xAE"},
         "invalid value for --separator: it holds U+202E, a character that is invisible or turns the text's "
         "direction"},
        {{"--words", "6", "--separator", "-\xE2\x80\x8B"},
         "invalid value for --separator: it holds U+200B, a character that is invisible or turns the text's "
         "direction"},
        {{"--words", "6", "--separator", "\xEF\xBB\xBF"},
         "invalid value for --separator: it holds U+FEFF, a character that is invisible or turns the text's "
         "direction"},
        {{"--words", "6", "--separator", "\xff"},
         "invalid value '\xff' for --separator (allowed: up to 10 characters in UTF-8, no tab or line break)"},
        {{"--words", "6", "--wordlist", ""}, "invalid value '' for --wordlist (allowed: a file name in UTF-8)"},
        {{"--words", "6", "--word-digit=yes"}, "option --word-digit takes no value, got 'yes'"},
        {{"--words", "6", "--separator", ""},
         "an empty --separator keeps the words apart only with --word-case title (see sorvatgen --help)"},
        {{"--separator=", "--word-case", "upper", "--words", "6"},
         "an empty --separator keeps the words apart only with --word-case title (see sorvatgen --help)"},
    };
    ExpectRefused(cases);
}
} // namespace
