/*
 * Turns the program's arguments into one CommandLine value, throwing UsageError with a message for
 * the user at the first problem, and holds the help text. ParseCommandLine walks the arguments
 * from left to right, looks each option up in the Options table and passes its value to
 * ApplyOption, which checks it and stores it in the line. Whatever depends on other options
 * (lengths, hash cost, which kinds of option were given) is only collected during that walk.
 * CheckSingleAction, CheckMode and CheckHash judge it after the last argument, so such options may
 * come in any order. When an option is repeated, the later value generally replaces the earlier
 * one.
 */
#include "CommandLine.h"

#include "engine/batch/LineEnding.h"
#include "engine/passphrase/PassphraseSettings.h"
#include "engine/password/GenerationSettings.h"
#include "engine/password/SymbolTable.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace {
// Which options belong to which mode: a rule option changes the settings document's rules, so it has no meaning
// in another mode; an option of every mode works alike in all.
enum class Scope
{
    // Holds more than the options that suit every mode: --length is refused with --words by
    // CheckMode, the hashing and account options are tied to --hash by CheckHash, and the two
    // printing actions are kept alone by CheckSingleAction.
    Every,
    // ParseCommandLine collects these as spelled, and CheckMode refuses the first of them once
    // another mode is chosen, wherever on the line that happens.
    Rules,
    Mode,  // chooses a mode other than the rules
    Words, // a passphrase setting: only with --words
};

// One row of the option table. The names are views of string literals, which last as long as the
// program, so GivenOption can keep Long without copying the text.
struct KnownOption
{
    // Without the leading dashes. ParseCommandLine and ApplyOption compare against this same text,
    // so a renamed row has to be renamed there too.
    std::string_view Long;
    char Short; // 0: none
    // When true, the value comes from the same argument or else from the next one; when false, an
    // attached value is an error.
    bool TakesValue;
    // The default lets rows that belong to no particular mode leave the scope out.
    Scope Belongs = Scope::Every;
};

// A new option needs a row here and a branch in ApplyOption, unless ParseCommandLine handles it by
// itself as it does length and hash-cost. With a row alone it would be accepted and do nothing,
// since the chain in ApplyOption has no final else.
constexpr KnownOption Options[] = {
    {"count", 'n', true},
    {"output", 'o', true},
    {"eol", 0, true},
    {"length", 'l', true},
    {"letters", 0, true, Scope::Rules},
    {"digits", 0, true, Scope::Rules},
    {"symbols", 0, true, Scope::Rules},
    {"symbol-set", 0, true, Scope::Rules},
    {"require", 0, true, Scope::Rules},
    {"first-letter", 0, true, Scope::Rules},
    {"no-repeat", 0, true, Scope::Rules},
    {"forbid", 0, true, Scope::Rules},
    {"save", 0, true, Scope::Rules},
    {"no-lookalikes", 0, false, Scope::Rules},
    {"site", 0, true, Scope::Mode},
    {"site-rules", 0, true, Scope::Mode},
    {"words", 0, true, Scope::Mode},
    {"separator", 0, true, Scope::Words},
    {"word-case", 0, true, Scope::Words},
    {"word-digit", 0, false, Scope::Words},
    {"wordlist", 0, true, Scope::Words},
    {"list", 0, true, Scope::Words},
    {"kana", 0, false, Scope::Words},
    {"print-site-rules", 0, true},
    {"list-sites", 0, false},
    {"entropy", 0, false},
    {"hash", 0, true},
    {"hash-cost", 0, true},
    {"jobs", 0, true},
    {"users", 0, true},
    {"handout", 0, true},
    {"quiet", 0, false},
    {"help", 'h', false},
    {"version", 'V', false},
};

// Declared as never returning, which lets callers use an optional's value right after the check
// and lets ParseSwitch end without a return. The value is echoed as typed, so ApplySeparator words
// its own message for characters that should not be printed.
[[noreturn]] void Reject(std::string_view option, std::string_view value, std::string_view allowed)
{
    throw UsageError("invalid value '" + std::string(value) + "' for " + std::string(option) +
                     " (allowed: " + std::string(allowed) + ")");
}

// A whole number made of digits only, within lo..hi; nullopt otherwise.
std::optional<long> ParseNumber(std::string_view text, long lo, long hi)
{
    long value = 0;
    // from_chars would accept a leading minus sign, so the first character has to be a digit: "-5"
    // and "" both stop here.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    // A number too large for long is reported through error rather than wrapped around.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text refuses trailing characters: for "12x" the parse
    // succeeds with 12 but stops at the x. Leading zeros pass, so "007" is 7.
    if (error != std::errc{} || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// Document names and forbidden texts are handed to Qt, which reads bytes as UTF-8; anything else would come out
// as a different name or text.
bool IsUtf8(std::string_view text)
{
    return InvalidUtf8At(text) == std::string_view::npos;
}

// Only the exact lower-case words count; "ON", "yes" or an empty value is rejected.
bool ParseSwitch(std::string_view option, std::string_view value)
{
    if (value == "on")
        return true;
    if (value == "off")
        return false;
    Reject(option, value, "on, off");
}

// Built from SymbolTable, so the message in ApplySymbolSet lists the same characters that its
// lookup is meant to accept.
std::string AllSymbolsText()
{
    std::string text;
    for (const SymbolEntry& entry : SymbolTable) {
        // A space in the middle of the list would be overlooked, so it is left out here and named
        // in words at the end.
        if (entry.Character != ' ')
            text.push_back(entry.Character);
    }
    return text + " and space";
}

// Runs from CheckMode, once per -l in the order given, and only in the rules mode. Each form
// writes only its own numbers: after "-l 12 -l 8-16" the mode is Range with 8 and 16, while
// FixNumber still holds 12.
void ApplyLength(SettingsOverrides& o, std::string_view option, std::string_view value)
{
    constexpr std::string_view allowed = "N or MIN-MAX, each 1..255";
    const long maxLength = static_cast<long>(MaxPasswordLength);
    // The first dash alone decides between the two forms. "-16" is thus a range with an empty
    // lower bound and "8-" one with an empty upper bound, and ParseNumber refuses the empty half
    // of either.
    const std::size_t dash = value.find('-');
    if (dash == std::string_view::npos) {
        const auto n = ParseNumber(value, 1, maxLength);
        if (!n)
            Reject(option, value, allowed);
        o.NumOption = CodeOf(LengthMode::Fixed);
        o.FixNumber = static_cast<int>(*n);
        return;
    }
    const auto lo = ParseNumber(value.substr(0, dash), 1, maxLength);
    const auto hi = ParseNumber(value.substr(dash + 1), 1, maxLength);
    if (!lo || !hi)
        Reject(option, value, allowed);
    // The bounds are stored as typed, without being sorted: "16-12" gives StartNumber 16 and
    // EndNumber 12, since the option allows either order.
    o.NumOption = CodeOf(LengthMode::Range);
    o.StartNumber = static_cast<int>(*lo);
    o.EndNumber = static_cast<int>(*hi);
}

// One option drives two settings: whether letters are used at all, and their case.
void ApplyLetters(SettingsOverrides& o, std::string_view option, std::string_view value)
{
    constexpr std::pair<std::string_view, LetterCase> cases[] = {
        {"upper", LetterCase::Upper}, {"lower", LetterCase::Lower}, {"both", LetterCase::Both}};
    for (const auto& [word, letterCase] : cases) {
        if (value == word) {
            // Naming a case also turns letters on, so "--letters off --letters upper" ends with
            // them on.
            o.Alphabet = true;
            o.AlphabetOption = CodeOf(letterCase);
            return;
        }
    }
    if (value != "off")
        Reject(option, value, "upper, lower, both, off");
    // AlphabetOption is left untouched, so the case chosen earlier survives while letters are off.
    o.Alphabet = false;
}

// The value replaces the whole set of allowed symbols rather than adding to it. A symbol listed
// twice does no harm, and an empty value leaves every switch off.
void ApplySymbolSet(SettingsOverrides& o, std::string_view option, std::string_view value)
{
    // The braces start all switches at false; only the characters named in the value are turned
    // on.
    SymbolSwitches used{};
    for (const char c : value) {
        const SymbolEntry* entry = FindSymbol(c);
        if (!entry)
            Reject(option, value, "characters from " + AllSymbolsText());
        // Index counts from 1 while the switches count from 0, hence the subtraction: the entry
        // with Index 1 sets used[0].
        used[static_cast<std::size_t>(entry->Index - 1)] = true;
    }
    o.UsedMark = used;
}

// Splits the value at commas and turns on one requirement per item. For "letter,digit" the first
// pass finds the comma at 6 and takes "letter", then the rest is "digit", where no comma is found
// and the loop ends.
void ApplyRequire(SettingsOverrides& o, std::string_view option, std::string_view value)
{
    constexpr std::string_view allowed = "a comma list of letter, digit, symbol; or none";
    // All three are cleared first so that the list is complete in itself: a kind it does not name
    // is no longer required, whatever was set before.
    o.NeedAlphabet = false;
    o.NeedNumeric = false;
    o.NeedMark = false;
    // Accepted only as the whole value; "letter,none" fails in the loop below, where "none" is not
    // a kind.
    if (value == "none")
        return;
    std::string_view rest = value;
    for (;;) {
        const std::size_t comma = rest.find(',');
        // Without a comma the count is npos, and substr then takes all that is left. An empty
        // item, as in "letter," or an empty value, matches no kind and is rejected.
        const std::string_view kind = rest.substr(0, comma);
        if (kind == "letter")
            o.NeedAlphabet = true;
        else if (kind == "digit")
            o.NeedNumeric = true;
        else if (kind == "symbol")
            o.NeedMark = true;
        else
            Reject(option, value, allowed);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
}

// An empty separator is not settled here, because whether it is allowed depends on --word-case,
// which may come later on the line; CheckMode decides that.
void ApplySeparator(PassphraseSettings& settings, std::string_view option, std::string_view value)
{
    // Stored before it is checked, because CheckPassphraseSettings judges the settings as a whole.
    // If it finds a fault, the exception ends the parse and the stored text is never used.
    settings.Separator = std::string(value);
    const PassphraseSettingsFault fault = CheckPassphraseSettings(settings);
    // Named, not shown: the character would vanish from the message, turn it around or drive the terminal.
    if (fault == PassphraseSettingsFault::SeparatorHasControl ||
        fault == PassphraseSettingsFault::SeparatorHasInvisible) {
        const bool control = fault == PassphraseSettingsFault::SeparatorHasControl;
        // The position comes from the search that matches the fault, so the character named in the
        // message is the one that caused the refusal.
        const char32_t c =
            DecodeUtf8(value, control ? ControlCharacterAt(value) : InvisibleCharacterAt(value)).CodePoint;
        throw UsageError(
            "invalid value for " + std::string(option) + ": it holds " + CodePointName(c) +
            (control ? ", a control character" : ", a character that is invisible or turns the text's direction"));
    }
    if (fault != PassphraseSettingsFault::None)
        Reject(option, value, "up to 10 characters in UTF-8, no tab or line break");
}

// The names of a table's entries, for the message that lists what is allowed.
template <class Table> std::string NamesOf(const Table& table)
{
    std::string names;
    for (const auto& entry : table)
        names += (names.empty() ? "" : ", ") + std::string(entry.Name);
    return names;
}

// The allowed names in the message come from the WordCases table itself, so a case added there is
// listed without a change here.
void ApplyWordCase(PassphraseSettings& settings, std::string_view option, std::string_view value)
{
    const auto wordCase = WordCaseFromName(value);
    if (!wordCase)
        Reject(option, value, NamesOf(WordCases));
    settings.Case = *wordCase;
}

// Records only the choice of list. Whether it clashes with --wordlist, or allows --kana, is for
// CheckMode to say once every option is known.
void ApplyList(CommandLine& line, std::string_view option, std::string_view value)
{
    const auto list = BuiltInListFromName(value);
    if (!list)
        Reject(option, value, NamesOf(BuiltInLists));
    line.List = *list;
}

// Starts from the scheme's default settings, and CheckHash puts the given cost on top later. A
// second --hash therefore replaces the first one completely.
void ApplyHash(CommandLine& line, std::string_view option, std::string_view value)
{
    const auto scheme = HashSchemeFromName(value);
    if (!scheme) {
        std::string names;
        for (const HashSchemeEntry& entry : HashSchemes)
            names += (names.empty() ? "" : ", ") + std::string(entry.Name);
        Reject(option, value, names);
    }
    line.Hash = DefaultHashSettings(*scheme);
}

// The last --hash-cost on the line, kept as text because its range is unknown until the scheme is;
// Spelled is for the error message.
struct GivenCost
{
    std::string Spelled;
    std::string Value;
};

// The options of hashes and accounts, once the whole line is read: the cost is in the terms of the scheme named,
// and accounts need both their files.
void CheckHash(CommandLine& line, const std::optional<GivenCost>& cost, const std::vector<std::string>& hashOptions)
{
    // The options that mean nothing without a hash are refused rather than ignored, and the first
    // one given is named.
    if (!line.Hash) {
        if (!hashOptions.empty())
            throw UsageError("option " + hashOptions.front() + " needs --hash (see sorvatgen --help)");
        return;
    }
    // Without --hash-cost the default set by ApplyHash stays.
    if (cost) {
        const HashSchemeEntry& entry = EntryOf(line.Hash->Scheme);
        // The same number can be right for one scheme and wrong for another: with bcrypt's 4..31 a
        // cost of 12 passes, while sha512crypt, which starts at 1000, refuses it. That is why
        // "--hash-cost 12 --hash bcrypt" works in this order too.
        const auto n = ParseNumber(cost->Value, static_cast<long>(entry.MinCost), static_cast<long>(entry.MaxCost));
        if (!n)
            Reject(cost->Spelled, cost->Value,
                   std::to_string(entry.MinCost) + ".." + std::to_string(entry.MaxCost) + " for " +
                       std::string(entry.Name));
        line.Hash->Cost = static_cast<unsigned long>(*n);
    }
    if (line.Kana)
        throw UsageError("option --kana cannot be given with --hash: the hash is of the romaji alone (see sorvatgen "
                         "--help)");
    // These two checks together make --users and --handout a pair: past them, either both are set
    // or neither is.
    if (line.Users && !line.Handout)
        throw UsageError("option --users needs --handout FILE, where the passwords are written (see sorvatgen --help)");
    if (line.Handout && !line.Users)
        throw UsageError("option --handout needs --users (see sorvatgen --help)");
    // One password is made per user name, so a separate count could contradict the list.
    if (line.Users && line.Count)
        throw UsageError("option -n cannot be given with --users: the count is the number of names (see sorvatgen "
                         "--help)");
    // The name:hash lines and the name:password lines are separate outputs, so one name for both
    // would have them compete for a single file.
    if (line.Handout && line.Output && *line.Handout == *line.Output)
        throw UsageError("--handout and -o name the same file '" + *line.Handout + "'");
}

// --help and --version answer whatever else the command line holds.
void SetRequest(CommandLine& line, CommandLine::Action request)
{
    // Between the two printing actions the later one wins here, but CheckSingleAction then refuses
    // the pair, so that choice never takes effect.
    if (line.Request != CommandLine::Action::Help && line.Request != CommandLine::Action::Version)
        line.Request = request;
}

// Handles one option: name is the table's long name, used to choose the branch, and spelled is
// what the user typed, such as "-n", used only in messages. Each branch checks the value before
// storing it or hands it to a helper that throws on a bad one. It must not rely on options still
// to come; rules between options belong in the Check functions.
void ApplyOption(CommandLine& line, std::string_view name, std::string_view spelled, std::string_view value)
{
    SettingsOverrides& o = line.Overrides;
    if (name == "count") {
        // The range in the message is written out by hand, so it has to be changed together with
        // MaxCount, as does the help text.
        const auto n = ParseNumber(value, 1, MaxCount);
        if (!n)
            Reject(spelled, value, "1..999999");
        line.Count = *n;
    } else if (name == "output") {
        if (value.empty())
            Reject(spelled, value, "a file name");
        line.Output = std::string(value);
    } else if (name == "eol") {
        for (const LineEndingEntry& entry : LineEndings) {
            if (value == entry.Name) {
                line.LineEnding = entry.Ending;
                // Recorded apart from the ending itself, so that an explicit "--eol lf" can be
                // told from no --eol at all.
                line.LineEndingGiven = true;
                return;
            }
        }
        Reject(spelled, value, "crlf, cr, lf");
    } else if (name == "letters") {
        ApplyLetters(o, spelled, value);
    } else if (name == "digits") {
        o.Numeric = ParseSwitch(spelled, value);
    } else if (name == "symbols") {
        o.Mark = ParseSwitch(spelled, value);
    } else if (name == "symbol-set") {
        ApplySymbolSet(o, spelled, value);
    } else if (name == "require") {
        ApplyRequire(o, spelled, value);
    } else if (name == "first-letter") {
        o.FirstAlpha = ParseSwitch(spelled, value);
    } else if (name == "no-repeat") {
        o.Doublet = ParseSwitch(spelled, value);
    } else if (name == "forbid") {
        // An empty value only turns the filter off: the text stays in the document, as unchecking the box does.
        o.LikeStrCheck = !value.empty();
        // LikeString is written only for a non-empty value: after "--forbid abc --forbid=" the
        // filter is off while the text is still "abc".
        if (!value.empty()) {
            if (!IsUtf8(value))
                Reject(spelled, value, "characters in UTF-8");
            o.LikeString = std::string(value);
        }
    } else if (name == "no-lookalikes") {
        // A flag of its own rather than an edit of LikeString, so a later --forbid, which replaces
        // that text, does not undo it.
        o.ForbidLookalikes = true;
    } else if (name == "save") {
        if (value.empty() || !IsUtf8(value))
            Reject(spelled, value, "a file name in UTF-8");
        line.Save = std::string(value);
    } else if (name == "site" || name == "site-rules") {
        if (value.empty() || !IsUtf8(value))
            Reject(spelled, value, name == "site" ? "a domain in UTF-8" : "password rules in UTF-8");
        // Both options select the same mode; CheckMode refuses them together, so only one of
        // SiteDomain and SiteRules is filled in a line that passes.
        line.Generator = CommandLine::Mode::Site;
        (name == "site" ? line.SiteDomain : line.SiteRules) = std::string(value);
    } else if (name == "words") {
        const auto n = ParseNumber(value, MinWordCount, MaxWordCount);
        if (!n)
            Reject(spelled, value, std::to_string(MinWordCount) + ".." + std::to_string(MaxWordCount));
        // The word options do not set the mode themselves, so --separator or --list without
        // --words still counts as the rules mode and is refused in CheckMode.
        line.Generator = CommandLine::Mode::Words;
        line.Passphrase.WordCount = static_cast<int>(*n);
    } else if (name == "separator") {
        ApplySeparator(line.Passphrase, spelled, value);
    } else if (name == "word-case") {
        ApplyWordCase(line.Passphrase, spelled, value);
    } else if (name == "word-digit") {
        line.Passphrase.Digit = true;
    } else if (name == "wordlist") {
        if (value.empty() || !IsUtf8(value))
            Reject(spelled, value, "a file name in UTF-8");
        line.WordListFile = std::string(value);
    } else if (name == "list") {
        ApplyList(line, spelled, value);
    } else if (name == "kana") {
        line.Kana = true;
    } else if (name == "print-site-rules") {
        if (value.empty() || !IsUtf8(value))
            Reject(spelled, value, "a domain in UTF-8");
        SetRequest(line, CommandLine::Action::PrintSiteRules);
        // Shares the field with --site but leaves Generator alone. The two cannot overwrite each
        // other unnoticed, since CheckSingleAction refuses any option beside this one.
        line.SiteDomain = std::string(value);
    } else if (name == "list-sites") {
        SetRequest(line, CommandLine::Action::ListSites);
    } else if (name == "entropy") {
        line.Entropy = true;
    } else if (name == "hash") {
        ApplyHash(line, spelled, value);
    } else if (name == "jobs") {
        const auto n = ParseNumber(value, 1, MaxJobs);
        if (!n)
            Reject(spelled, value, "1.." + std::to_string(MaxJobs));
        line.Jobs = static_cast<unsigned>(*n);
    } else if (name == "users" || name == "handout") {
        // A lone "-" passes here for --users as well; it is stored as typed, to be understood
        // later as standard input.
        if (value.empty())
            Reject(spelled, value, name == "users" ? "a file name, or - for standard input" : "a file name");
        (name == "users" ? line.Users : line.Handout) = std::string(value);
    } else if (name == "quiet") {
        line.Quiet = true;
    } else if (name == "help") {
        // Set directly rather than through SetRequest, so help replaces a printing action already
        // requested, and the later of --help and --version wins.
        line.Request = CommandLine::Action::Help;
    } else if (name == "version") {
        line.Request = CommandLine::Action::Version;
    }
}

// Matches the whole name only, so an abbreviation such as "out" for "output" is unknown. Gives
// null when nothing matches, which ParseCommandLine turns into an error.
const KnownOption* FindLong(std::string_view name)
{
    for (const KnownOption& option : Options) {
        if (option.Long == name)
            return &option;
    }
    return nullptr;
}

const KnownOption* FindShort(char c)
{
    for (const KnownOption& option : Options) {
        // Rows without a short form hold 0, so they are skipped; otherwise a c of 0 would match
        // the first of them.
        if (option.Short != 0 && option.Short == c)
            return &option;
    }
    return nullptr;
}

// Called for each argument that is not an option or an option's value; the second such argument is
// an error.
void SetDocument(CommandLine& line, std::string_view name)
{
    if (line.Document) {
        throw UsageError("unexpected argument '" + std::string(name) + "' after the settings document '" +
                         *line.Document + "' (sorvatgen takes one document; see --help)");
    }
    // An empty argument, as from an unset shell variable in quotes, arrives here and is refused
    // instead of counting as no document.
    if (name.empty() || !IsUtf8(name))
        throw UsageError("invalid settings document name '" + std::string(name) + "' (allowed: a file name in UTF-8)");
    line.Document = std::string(name);
}

// Long identifies the option, so "-o" and "--output" compare equal, while Spelled repeats the
// user's own form in messages.
struct GivenOption
{
    std::string_view Long;
    std::string Spelled;
};

// Printing a site's rules or the list of sites is the whole command: any other option or a document would be
// silently ignored, so it is refused, naming the action first given and the first option beside it.
void CheckSingleAction(const CommandLine& line, const std::vector<GivenOption>& given)
{
    // With --help or --version on the line the request is one of those, so this rule does not
    // apply.
    if (line.Request != CommandLine::Action::PrintSiteRules && line.Request != CommandLine::Action::ListSites)
        return;
    const auto isAction = [](const GivenOption& o) { return o.Long == "print-site-rules" || o.Long == "list-sites"; };
    // The search cannot fail: the request gets here only through one of these two options, and
    // ParseCommandLine adds each option to given before applying it.
    const GivenOption& action = *std::find_if(given.begin(), given.end(), isAction);
    for (const GivenOption& other : given) {
        // Compares names rather than positions, so the action itself and a repeat of it pass,
        // while "--list-sites --print-site-rules DOMAIN" is refused as two different actions.
        if (other.Long != action.Long) {
            throw UsageError(action.Spelled + " cannot be combined with " + other.Spelled + " (see sorvatgen --help)");
        }
    }
    if (line.Document) {
        throw UsageError(action.Spelled + " cannot be combined with a settings document ('" + *line.Document +
                         "') (see sorvatgen --help)");
    }
}

// A mode other than the rules takes neither a document nor a rule option; the site mode takes a plain length,
// checked against its rules' bounds when it runs, and passphrases have none.
void CheckMode(CommandLine& line, const std::vector<std::string>& ruleOptions, const std::vector<std::string>& modes,
               const std::vector<std::string>& wordOptions,
               const std::vector<std::pair<std::string, std::string>>& lengths)
{
    // Comes before the split by mode because two modes can fail here, each with its own message:
    // the rules mode lacks --words, whereas the site mode excludes the option altogether.
    if (line.Generator != CommandLine::Mode::Words && !wordOptions.empty()) {
        if (line.Generator == CommandLine::Mode::Rules)
            throw UsageError("option " + wordOptions.front() + " needs --words (see sorvatgen --help)");
        throw UsageError("option " + wordOptions.front() + " cannot be given with " + line.ModeOption +
                         " (see sorvatgen --help)");
    }
    // The default mode, with ModeOption unset. Documents and rule options are at home here, so
    // only the lengths remain to be applied.
    if (line.Generator == CommandLine::Mode::Rules) {
        for (const auto& [spelled, value] : lengths)
            ApplyLength(line.Overrides, spelled, value);
        return;
    }
    // ModeOption is the mode option given last, so any different entry is a conflict: "--words 5
    // --site a" names --words and --site. Repeating the same option passes, and its last value
    // counts.
    for (const std::string& other : modes) {
        if (other != line.ModeOption) {
            throw UsageError("options " + other + " and " + line.ModeOption +
                             " cannot be given together (see sorvatgen --help)");
        }
    }
    if (line.Document) {
        throw UsageError("a settings document ('" + *line.Document + "') cannot be given with " + line.ModeOption +
                         " (see sorvatgen --help)");
    }
    if (!ruleOptions.empty()) {
        throw UsageError("option " + ruleOptions.front() + " cannot be given with " + line.ModeOption +
                         " (see sorvatgen --help)");
    }
    if (line.Generator == CommandLine::Mode::Words) {
        if (!lengths.empty())
            throw UsageError("option " + lengths.front().first +
                             " cannot be given with --words (see sorvatgen --help)");
        if (line.List && line.WordListFile)
            throw UsageError("options --list and --wordlist cannot be given together (see sorvatgen --help)");
        // List is optional, and an empty optional is unequal to Japanese, so --kana with no --list
        // at all is refused as well.
        if (line.Kana && line.List != BuiltInList::Japanese)
            throw UsageError(
                "option --kana needs --list ja: only its words are written in kana (see sorvatgen --help)");
        // Only capitals can mark where a word ends; the word list decides whether they do (see the run).
        if (line.Passphrase.Separator.empty() && line.Passphrase.Case != WordCase::Title) {
            throw UsageError("an empty --separator keeps the words apart only with --word-case title (see sorvatgen "
                             "--help)");
        }
        return;
    }
    // Only the site mode gets this far. Every -l is checked, even one that a later -l replaces.
    for (const auto& [spelled, value] : lengths) {
        // ParseNumber takes digits only, so a range such as "12-16" fails here, although the rules
        // mode would accept it.
        const auto n = ParseNumber(value, 1, static_cast<long>(MaxPasswordLength));
        if (!n)
            Reject(spelled, value, "N, within the lengths the rules allow");
        line.Length = static_cast<int>(*n);
    }
}
} // namespace

// Takes the arguments without the program's name, since the first element is already read as an
// option or document. Throws UsageError instead of returning a partly filled line. The views used
// inside point into arguments, so whatever is kept for later is copied into strings.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    std::string passwordOption;           // an option that only matters when passwords are written, as spelled
    std::vector<std::string> ruleOptions; // as spelled
    std::vector<std::string> modeOptions; // as spelled, each once
    std::vector<std::string> wordOptions; // as spelled
    std::vector<std::pair<std::string, std::string>> lengths; // each -l, as spelled, and its value
    std::vector<GivenOption> given;                           // every option but --help and --version, in order
    std::optional<GivenCost> hashCost;                        // applied once the scheme is known
    std::vector<std::string> hashOptions;                     // options that need --hash, as spelled
    // Set by "--"; every later argument is then a document name, even one that starts with a dash.
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        // A lone "-" is treated as a document name too. The test for an empty argument has to come
        // before arg[0] is examined.
        if (optionsEnded || arg.empty() || arg == "-" || arg[0] != '-') {
            SetDocument(line, arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const KnownOption* known = nullptr;
        std::string spelled;
        // Optional rather than an empty view, so that "--separator=" gives an empty value while
        // "--separator" goes on to take the next argument.
        std::optional<std::string_view> attached; // --name=value, -nVALUE
        if (arg.starts_with("--") && arg.size() > 2) {
            // Only the first equals sign splits the argument: "--forbid==a" has the value "=a".
            // Without one, substr up to npos keeps the whole argument as the name.
            const std::size_t equals = arg.find('=');
            spelled = std::string(arg.substr(0, equals));
            known = FindLong(std::string_view(spelled).substr(2));
            if (equals != std::string_view::npos)
                attached = arg.substr(equals + 1);
        } else if (arg.size() >= 2 && arg[0] == '-' && arg[1] != '-') {
            spelled = std::string(arg.substr(0, 2));
            known = FindShort(arg[1]);
            // Whatever follows the letter is its value, so "-n5" means 5. Short options cannot be
            // bundled: "-hV" reads as -h with the value "V" and is refused because -h takes none.
            if (arg.size() > 2)
                attached = arg.substr(2);
        }
        // Also catches an option known only by its other form, such as "-count", which is read as
        // the short option "-c".
        if (!known)
            throw UsageError("unknown option '" + spelled + "' (see sorvatgen --help)");
        std::string_view value;
        if (known->TakesValue) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < arguments.size()) {
                // Advancing i consumes the next argument, so it is not read again as an option or
                // document. It is taken whatever it looks like, which is what allows "--users -"
                // and "--separator -".
                value = arguments[++i];
            } else {
                throw UsageError("option " + spelled + " needs a value (see sorvatgen --help)");
            }
        } else if (attached) {
            throw UsageError("option " + spelled + " takes no value, got '" + std::string(*attached) + "'");
        }
        if (known->Long != "help" && known->Long != "version")
            given.push_back({known->Long, spelled});
        // Only the last of these is kept, since the check at the end needs a single name for its
        // message.
        if (known->Long == "output" || known->Long == "eol" || known->Long == "hash")
            passwordOption = spelled;
        if (known->Long == "hash-cost" || known->Long == "jobs" || known->Long == "users" || known->Long == "handout")
            hashOptions.push_back(spelled);
        // Leaves the loop early because the value cannot be checked yet; ApplyOption has no branch
        // for it.
        if (known->Long == "hash-cost") {
            hashCost = GivenCost{spelled, std::string(value)};
            continue;
        }
        if (known->Belongs == Scope::Rules)
            ruleOptions.push_back(spelled);
        if (known->Belongs == Scope::Words)
            wordOptions.push_back(spelled);
        if (known->Belongs == Scope::Mode) {
            // The list feeds only the conflict check in CheckMode, which compares spellings, so a
            // repeat would add nothing.
            if (std::find(modeOptions.begin(), modeOptions.end(), spelled) == modeOptions.end())
                modeOptions.push_back(spelled);
            line.ModeOption = spelled;
        }
        if (known->Long == "length") {
            // Applied once the mode is known: a range is for the rules only.
            lengths.emplace_back(spelled, std::string(value));
            continue;
        }
        ApplyOption(line, known->Long, spelled, value);
    }
    // Run first, so a stray option beside a printing action is reported as such: "--list-sites
    // --kana" says the two cannot be combined rather than that --kana needs --words.
    CheckSingleAction(line, given);
    CheckMode(line, ruleOptions, modeOptions, wordOptions, lengths);
    CheckHash(line, hashCost, hashOptions);
    // With --save or --entropy no password is written unless -n or --users asks for some, which
    // would leave -o, --eol or --hash without effect. So "--save a.SvT -o out.txt" is refused, and
    // adding "-n 5" makes it valid. When both --save and --entropy are given, the message names
    // --save.
    if ((line.Save || line.Entropy) && !line.Count && !line.Users && !passwordOption.empty()) {
        throw UsageError("option " + passwordOption + " needs -n when " + (line.Save ? "--save" : "--entropy") +
                         " is given (see sorvatgen --help)");
    }
    return line;
}

// Returns a string literal, which the caller must not free. Ranges, defaults and names are typed
// in by hand, so a change to the Options table or to a limit such as MaxCount or MaxJobs has to be
// repeated here. Being a raw string, the text takes quotes and the backslash of the symbol list as
// they are, but it would end early at a closing parenthesis directly followed by a double quote.
const char* HelpText()
{
    return R"(Usage: sorvatgen [OPTIONS] [DOCUMENT]
Writes random passwords (or passphrases, see --words), one per line. The rules are those of the settings
document DOCUMENT (a .SvT file saved by Sorvat), or of a new document when none is named; each rule option
replaces one rule of it.

  -n, --count N            passwords to write, 1..999999 (default 1; with --save or --entropy, none unless -n is
                           given)
  -o, --output FILE        write to FILE (default: standard output); a file is replaced whole, readable by its
                           owner only, and only once every line is written: on a failure it stays as it was
      --eol crlf|cr|lf     line ending after every password, the last included (default lf)
      --save FILE          write the rules (the document's with the options applied) as a settings document;
                           an existing FILE keeps its other sections, so FILE may be DOCUMENT itself
      --entropy            print the strength of the rules as "N.NN bits" (a lower bound on the entropy of the
                           passwords); no password unless -n is given, and then the figure goes to standard error
  -h, --help               show this help
  -V, --version            show the version

Rules (a new document's rule in brackets):
  -l, --length N | MIN-MAX fixed length N, or a length range whose bounds may come in either order, 1..255;
                           the other mode's numbers stay as they are (fixed, 8)
      --letters upper|lower|both|off   letters and their case; off keeps the case for later (both)
      --digits on|off                  (on)
      --symbols on|off                 (off)
      --symbol-set CHARS   the allowed symbols, a subset of !"#$%&'()=^~\|@`[]{};:<>?/*-+.,_ and space (all 33)
      --require KINDS      comma list of letter,digit,symbol, or none: kinds that must occur; a kind counts
                           only while it is on (none)
      --first-letter on|off            the first character is a letter, while letters are on (off)
      --no-repeat on|off               no character twice in a row (off)
      --forbid CHARS       forbidden characters; an empty value turns the filter off and keeps the text (off)
      --no-lookalikes      forbid the look-alike characters 0 O 1 l I | as well: those the forbidden text lacks are
                           added to its end and the filter is turned on; combines with --forbid in any order

Site rules (instead of a document and its rule options):
      --site DOMAIN        passwords that the site's rules accept, from the database of sites' password rules;
                           "accounts.example.co.jp" is looked up, then "example.co.jp", then "co.jp"
      --site-rules RULES   the same for rules given in the passwordrules language, e.g.
                           "minlength: 8; maxlength: 16; required: upper; required: digit; allowed: lower"
  -l, --length N           with either: the length, within the rules' minlength..maxlength
                           (default 20 within them, at most 255)
      --print-site-rules DOMAIN        print the database's rules for DOMAIN (alone: no other option)
      --list-sites                     print every domain of the database (alone: no other option)

Passphrases (instead of a document and its rule options):
      --words N            passphrases of N words, 1..40, each drawn from the EFF long word list (7,776 words)
      --list en|ja         the built-in list: en, the EFF's (the default), or ja, 2,048 common Japanese words
                           written in romaji (modified Hepburn, ASCII only: "sakura-kitsune-hashiru")
      --kana               with --list ja: after each passphrase, a line with the same words in hiragana, the
                           same separator and digit ("さくら-きつね-はしる"), to remember it by; not with --hash
      --separator TEXT     what stands between the words, up to 10 characters (-); empty only with --word-case
                           title and a list whose every word starts with its only capital
      --word-case lower|title|upper    the letter case of the words (lower)
      --word-digit         a digit 0-9 after one of the words, chosen at random
      --wordlist FILE      draw from FILE instead: UTF-8 text, one word per line; blanks around a word and a
                           leading dice number ("11111 word") are left out, and so are repeats
      Only words that could make a passphrase read two ways are not drawn: those that hold the separator and,
      with --word-digit, those that end in a digit (or hold one, when the separator does). With --entropy the
      strength is exact.

Hashes and accounts (with any of the above):
      --hash yescrypt|sha512crypt|bcrypt|argon2id
                           after each password a tab and its hash ($y$, $6$, $2b$, $argon2id$), as /etc/shadow,
                           chpasswd -e and htpasswd files take them; the scheme's library is first checked
                           against a known answer, and nothing is written before every hash is made. bcrypt reads
                           72 bytes at most: a longer password is refused
      --hash-cost N        the cost in the scheme's own terms: yescrypt 1..11 (5), sha512crypt rounds
                           1000..999999999 (5000), bcrypt 4..31 (5), argon2id operations 1..4294967295 (2; 64 MiB
                           of memory, 256 MiB from 3, 1 GiB from 4, as libsodium's presets pair them)
      --jobs N             hash on N threads, 1..256 (default: one per core); the order stays the same
      --users FILE         accounts: one user name per line (- reads standard input), each a name useradd takes
                           (letters, digits, _ . -, no - first, at most 32, an optional final $); -n is the
                           number of names. Writes name:hash lines (for chpasswd -e) to standard output or -o
      --handout FILE       with --users: the name:password lines, readable by the owner only; the two files are
                           written both or neither
      --quiet              no progress line (shown on a terminal's standard error when hashing takes over 1 s)
      Ctrl-C stops the hashing; nothing is written then.

Examples:
  sorvatgen -n 5 -l 12-16 --symbols on --require letter,digit
  sorvatgen work.SvT -n 100 -o passwords.txt     100 passwords by the rules of work.SvT
  sorvatgen work.SvT -l 20 --save work.SvT       change one rule of work.SvT; no password is written
  sorvatgen --entropy -l 16 --symbols on         how strong 16 characters with symbols are
  sorvatgen --site apple.com -n 3                three passwords that apple.com accepts
  sorvatgen --words 6 --word-case title --word-digit -n 3
  sorvatgen --words 5 --list ja --kana           Japanese words in romaji, then in kana
  sorvatgen --users names.txt --hash yescrypt --handout handout.txt | chpasswd -e

Exit status: 0 on success; 1 when the document cannot be read, the save is refused, no character can be
drawn, no rules are known for the site, the site's rules cannot be met, the word list cannot be read or leaves
fewer than two words, the user list is refused, a hash cannot be made, or writing fails; 2 on a usage error
(malformed --site-rules among them, an empty --separator under which the words of the list would run together,
any other option beside --print-site-rules or --list-sites, and passwords longer than --hash bcrypt reads);
130 when Ctrl-C stopped the hashing.
)";
}
