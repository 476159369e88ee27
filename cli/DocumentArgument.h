#pragma once

#include "CommandLine.h"
#include "OptionRecord.h"

#include <stdexcept>
#include <string>

// A settings document named on the command line that cannot be read. The message is one line naming the file.
class DocumentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the settings document at path (UTF-8). The document reader never fails and takes a missing or
// unreadable file for a new document; asked for by name, such a file is an error, so it is checked first.
// Throws DocumentError.
OptionRecord ReadDocumentArgument(const std::string& path);

// Writes record as the settings document at path (UTF-8). Throws AppError when the write is refused.
void SaveDocumentArgument(const std::string& path, const OptionRecord& record);

// The record a command line stands for: its document's (a new document's when it names none) with the rule options
// applied. Throws DocumentError.
OptionRecord RecordOf(const CommandLine& line);
