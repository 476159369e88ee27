#include "DocumentArgument.h"

#include "SettingsDocument.h"

#include <QFile>

OptionRecord ReadDocumentArgument(const std::string& path)
{
    // Asked for by name, a missing document is an error, not a new document.
    return ReadSettingsDocument(QFile::decodeName(path.c_str()), MissingFile::Refused);
}

void SaveDocumentArgument(const std::string& path, const OptionRecord& record)
{
    WriteSettingsDocument(QFile::decodeName(path.c_str()), record);
}

OptionRecord RecordOf(const CommandLine& line)
{
    OptionRecord record = line.Document ? ReadDocumentArgument(*line.Document) : OptionRecord{};
    line.Overrides.ApplyTo(record);
    return record;
}
