#include "RunCommand.h"

#include "RulesCommand.h"
#include "SiteCommand.h"
#include "WordsCommand.h"

RunOutcome RunCommand(const CommandLine& line)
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
