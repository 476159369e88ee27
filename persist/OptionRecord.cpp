#include "OptionRecord.h"

#include <algorithm>

GenerationSettings ToGenerationSettings(const OptionRecord& record)
{
    const auto length = [](int value) { return std::clamp(value, 1, 255); };
    GenerationSettings settings;
    settings.NumOption = record.NumOption != 0 ? 1 : 0;
    settings.FixNumber = length(record.FixNumber);
    settings.StartNumber = length(record.StartNumber);
    settings.EndNumber = length(record.EndNumber);
    settings.Alphabet = record.Alphabet;
    settings.AlphabetOption = (record.AlphabetOption == 0 || record.AlphabetOption == 1) ? record.AlphabetOption : 2;
    settings.Numeric = record.Numeric;
    settings.Mark = record.Mark;
    settings.UsedMark = record.UsedMark;
    // A need switch or the first-letter rule counts only while its box is enabled, that is while its kind is on.
    settings.NeedAlphabet = record.Alphabet && record.NeedAlphabet;
    settings.NeedNumeric = record.Numeric && record.NeedNumeric;
    settings.NeedMark = record.Mark && record.NeedMark;
    settings.FirstAlpha = record.Alphabet && record.FirstAlpha;
    settings.Doublet = record.Doublet;
    settings.LikeStrCheck = record.LikeStrCheck;
    settings.LikeString = record.LikeString.toStdString();
    return settings;
}
