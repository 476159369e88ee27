// Command line: arbitrary argument vectors for sorvatgen (the input's bytes, split at NUL), parsed and carried out in
// process. Each ends in success, a usage error with a message or a run error with a message, never a fault. Files
// named on the command line are taken into the scratch folder (the document, the output, the save) and counts are cut
// to a few dozen. A successful run wrote exactly the passwords asked for, each followed by the chosen line ending and
// each obeying the rules of the document with the options applied, and a save holds that record; a run that cannot
// draw a character writes nothing at all.
#include "cli/CommandLine.h"
#include "cli/RunCommand.h"
#include "engine/strength/Entropy.h"
#include "fuzz/support/PasswordRules.h"
#include "fuzz/support/Property.h"
#include "fuzz/support/RecordRules.h"
#include "fuzz/support/Scratch.h"
#include "persist/OptionRecord.h"
#include "persist/SettingsDocument.h"

#include <cstring>
#include <filesystem>

namespace {

// The documents a named document can be: one with every rule on, one that allows no character, one with odd values.
const char* const Documents[] = {
    ("[StringCount]\r\nNumOption=1\r\nStartNumber=20\r\nEndNumber=3\r\n[UsedPattern]\r\nMark=1\r\n"
     "[Need]\r\nAlphabet=1\r\nNumeric=1\r\nMark=1\r\n"
     "[ETC]\r\nFirstAlpha=1\r\nDoublet=1\r\nLikeStrCheck=1\r\nLikeString=Il1O0\r\n"),
    "[UsedPattern]\r\nAlphabet=0\r\nNumeric=0\r\nMark=1\r\n[UsedMark]\r\nUsedMark=\r\n",
    ("[StringCount]\r\nNumOption=5\r\nFixNumber=-300\r\n[UsedPattern]\r\nAlphabetOption=7\r\n"
     "[ETC]\r\nLikeStrCheck=1\r\nLikeString=abcdefghijklmnopqrstuvwxyz\r\nOther=kept\r\n"),
};

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    std::string current;
    for (std::size_t i = 0; i < size && arguments.size() < 32; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() && arguments.size() < 32)
        arguments.push_back(current);
    return arguments;
}

std::vector<std::string> Lines(const std::string& text, std::string_view ending)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(ending, start);
        Expect(end != std::string::npos, "the last password has no line ending");
        lines.push_back(text.substr(start, end - start));
        start = end + ending.size();
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CommandLine line;
    try {
        line = ParseCommandLine(Arguments(data, size));
    } catch (const UsageError& error) {
        Expect(std::strlen(error.what()) > 0, "a usage error without a message");
        return 0;
    }
    if (line.Request != CommandLine::Action::Generate) {
        Expect(std::strlen(HelpText()) > 0, "no help text");
        return 0;
    }

    // Hashes are slow by design and have tests of their own; here the passwords are checked, and no list of names or
    // hand-out outside the scratch folder is read or written.
    line.Hash.reset();
    line.Users.reset();
    line.Handout.reset();

    // Every file goes to the scratch folder; which document a name stands for depends on the name.
    const std::string document = ScratchPath("named.SvT");
    const std::string output = ScratchPath("passwords.txt");
    const std::string saved = ScratchPath("saved.SvT");
    for (const std::string& path : {document, output, saved})
        std::filesystem::remove(path);
    bool readable = true;
    const bool saveOverDocument = line.Save && line.Document && *line.Save == *line.Document;
    if (line.Document) {
        const std::size_t choice = line.Document->size() % 5;
        if (choice == 0) {
            readable = false; // missing
            line.Document = document;
        } else if (choice == 1) {
            readable = false; // a folder
            line.Document = ScratchFolder();
        } else {
            const char* text = Documents[choice - 2];
            WriteBytes(document, reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
            line.Document = document;
        }
    }
    if (line.Save)
        line.Save = saveOverDocument && readable ? document : saved;
    line.Output = output;
    if (line.Count && *line.Count > 40)
        line.Count = 40;

    // The other modes' secrets have targets of their own; here each run ends in a message or in as many lines as
    // asked for. A word list named goes to the scratch folder too, where it is missing.
    if (line.Generator != CommandLine::Mode::Rules) {
        if (line.WordListFile)
            line.WordListFile = ScratchPath("missing-list.txt");
        line.Entropy = false;
        const RunOutcome outcome = RunCommand(line);
        if (!outcome.Succeeded) {
            Expect(!outcome.Message.empty(), "a run error without a message");
            Expect(!std::filesystem::exists(output), "a stopped run wrote a file");
        } else if (line.Passwords() > 0) {
            Expect(Lines(ReadBytes(output), LineEndingBytes(line.LineEnding)).size() ==
                       static_cast<std::size_t>(line.Passwords()),
                   "not as many secrets as asked for");
        }
        return 0;
    }

    OptionRecord expected = line.Document && readable ? ReadSettingsDocument(document) : OptionRecord{};
    line.Overrides.ApplyTo(expected);
    const GenerationSettings rules = RulesOf(expected);
    const auto count = static_cast<std::size_t>(line.Passwords());
    // The strength figure would go to standard output on every run; it is worked out here instead.
    if (line.Entropy) {
        const double bits = EntropyLowerBound(ToGenerationSettings(expected));
        Expect(bits >= 0 && bits < 255 * 8, "a strength figure beyond what a password can hold");
        line.Entropy = false;
        if (count == 0 && !line.Save)
            return 0; // the figure was all it asked for
    }

    const RunOutcome outcome = RunCommand(line);
    if (!outcome.Succeeded) {
        Expect(!outcome.Message.empty(), "a run error without a message");
        if (readable) {
            Expect(count > 0 && !CanDrawAny(rules), "a run stops although it could write");
            Expect(!std::filesystem::exists(output) && !std::filesystem::exists(saved), "a stopped run wrote a file");
        }
        return 0;
    }
    Expect(readable, "a run succeeds with a document it cannot read");
    if (count > 0) {
        const std::vector<std::string> passwords = Lines(ReadBytes(output), LineEndingBytes(line.LineEnding));
        Expect(passwords.size() == count, "not as many passwords as asked for");
        for (const std::string& password : passwords) {
            const std::string broken = BrokenRule(rules, password);
            if (!broken.empty())
                PropertyBroken("'" + password + "': " + broken);
        }
    } else {
        Expect(!std::filesystem::exists(output), "passwords written although none were asked for");
    }
    if (line.Save) {
        // A line of the document cannot hold a line break; the save drops those of a forbidden text, which forbid no
        // password character anyway.
        OptionRecord storable = AsControlsHold(expected);
        std::erase_if(storable.LikeString, [](char c) { return c == '\r' || c == '\n'; });
        const OptionRecord stored = ReadSettingsDocument(*line.Save);
        Expect(stored == storable && HeldByControls(stored), "the save does not hold the rules");
    }
    return 0;
}
