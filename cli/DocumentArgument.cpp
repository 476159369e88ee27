#include "DocumentArgument.h"

#include "persist/SettingsDocument.h"

OptionRecord ReadDocumentArgument(const std::string& path)
{
    // Asked for by name, a missing document is an error, not a new document.
    return ReadSettingsDocument(path, MissingFile::Refused);
}

void SaveDocumentArgument(const std::string& path, const OptionRecord& record)
{
    WriteSettingsDocument(path, record);
}

OptionRecord RecordOf(const CommandLine& line)
{
    OptionRecord record = line.Document ? ReadDocumentArgument(*line.Document) : OptionRecord{};
    line.Overrides.ApplyTo(record);
    return record;
}
