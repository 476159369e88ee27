#pragma once

#include "cli/CommandLine.h"
#include "persist/OptionRecord.h"

#include <string>

// Reads the settings document at path (UTF-8). Asked for by name, a missing file is an error, not a new document.
// Throws AppError when the file is missing or cannot be read.
OptionRecord ReadDocumentArgument(const std::string& path);

// Writes record as the settings document at path (UTF-8). Throws AppError when the write is refused.
void SaveDocumentArgument(const std::string& path, const OptionRecord& record);

// The record a command line stands for: its document's (a new document's when it names none) with the rule options
// applied. Throws AppError.
OptionRecord RecordOf(const CommandLine& line);
