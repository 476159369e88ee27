#include "RunCommand.h"

#include "cli/HashOutput.h"
#include "cli/RulesCommand.h"
#include "cli/SiteCommand.h"
#include "cli/WordsCommand.h"

namespace {
RunOutcome RunMode(const CommandLine& line)
{
    switch (line.Generator) {
    case CommandLine::Mode::Site:
        return RunSiteCommand(line);
    case CommandLine::Mode::Words:
        return RunWordsCommand(line);
    case CommandLine::Mode::Rules:
        break;
    }
    return RunRulesCommand(line);
}
} // namespace

RunOutcome RunCommand(const CommandLine& given)
{
    // The names come first: a list that is refused leaves everything undrawn and unsaved.
    CommandLine line = given;
    if (RunOutcome read = ReadUserNames(line); !read.Succeeded)
        return read;
    return RunMode(line);
}
