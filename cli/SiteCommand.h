#pragma once

#include "cli/CommandLine.h"
#include "cli/RunOutcome.h"

// The site mode: passwords that a site's rules accept, the rules taken from the shipped database by domain or
// given as a text.
RunOutcome RunSiteCommand(const CommandLine& line);

// --print-site-rules: the database's text for a domain (or its nearest parent), on a line of its own.
RunOutcome PrintSiteRules(const std::string& domain);

// --list-sites: every domain of the database, one per line.
RunOutcome ListSites();
