#pragma once

#include "cli/SettingsOverrides.h"
#include "engine/batch/LineEnding.h"
#include "engine/hash/HashScheme.h"
#include "engine/passphrase/PassphraseSettings.h"
#include "persist/BuiltInWordList.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be run: the message is one line naming the option, the value and what is allowed.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine
{
    enum class Action
    {
        Generate,
        Help,
        Version,
        PrintSiteRules, // the database's text for SiteDomain
        ListSites,      // the database's domains
    };

    // Where the passwords come from: the rules of a settings document, or another mode chosen by its option, which
    // takes no document and no rule option.
    enum class Mode
    {
        Rules,
        Site,  // a site's rules in the passwordrules language: SiteDomain from the database, or SiteRules
        Words, // passphrases of Passphrase's settings over WordListFile's words (none: the built-in List)
    };

    Action Request = Action::Generate;
    Mode Generator = Mode::Rules;
    std::string ModeOption;                // the option that chose the mode, as spelled
    std::optional<std::string> SiteDomain; // --site, --print-site-rules
    std::optional<std::string> SiteRules;  // --site-rules
    std::optional<int> Length;             // -l N outside the rules mode: checked against that mode's bounds
    PassphraseSettings Passphrase;         // --words and its options
    std::optional<std::string> WordListFile;
    std::optional<BuiltInList> List;     // --list; none: English, or the file's words
    bool Kana = false;                   // --kana: each passphrase's words again, in hiragana, on the next line
    std::optional<std::string> Document; // the settings document the rules start from; none: a new document's
    std::optional<long> Count;           // 1..999999; none: one password, or none at all when saving
    std::optional<std::string> Output;   // none: standard output
    ::LineEnding LineEnding = ::LineEnding::Lf;
    bool LineEndingGiven = false; // --eol was given: it rules standard output too
    std::optional<std::string> Save; // write the resulting rules as a settings document here
    bool Entropy = false;            // print the strength of the resulting rules
    SettingsOverrides Overrides;

    // Hashes beside the passwords, and accounts: names in, name:hash and name:password out.
    std::optional<HashSettings> Hash;   // --hash SCHEME, --hash-cost N
    unsigned Jobs = 0;                  // --jobs N: threads that hash; 0: one per core
    std::optional<std::string> Users;   // --users FILE, "-" for standard input
    std::optional<std::string> Handout; // --handout FILE: the name:password lines
    bool Quiet = false;                 // --quiet: no progress line
    std::vector<std::string> UserNames; // the names of Users, read by the run before anything is drawn

    // How many passwords to write: 0 when the command line only saves or prints the strength.
    long Passwords() const
    {
        return Count ? *Count : (Users ? static_cast<long>(UserNames.size()) : (Save || Entropy ? 0 : 1));
    }
};

inline constexpr long MaxCount = 999999;
inline constexpr long MaxJobs = 256;

// The arguments after the program name. Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
const char* HelpText();
