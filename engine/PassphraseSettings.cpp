#include "PassphraseSettings.h"

#include "Utf8.h"

std::optional<WordCase> WordCaseFromName(std::string_view name)
{
    for (const WordCaseEntry& entry : WordCases) {
        if (entry.Name == name)
            return entry.Case;
    }
    return std::nullopt;
}

std::string_view NameOf(WordCase wordCase)
{
    for (const WordCaseEntry& entry : WordCases) {
        if (entry.Case == wordCase)
            return entry.Name;
    }
    return {};
}

PassphraseSettingsFault CheckPassphraseSettings(const PassphraseSettings& settings)
{
    if (settings.WordCount < MinWordCount || settings.WordCount > MaxWordCount)
        return PassphraseSettingsFault::WordCountOutOfRange;
    const std::string_view separator = settings.Separator;
    if (InvalidUtf8At(separator) != std::string_view::npos)
        return PassphraseSettingsFault::SeparatorNotUtf8;
    if (CodePointCount(separator) > MaxSeparatorLength)
        return PassphraseSettingsFault::SeparatorTooLong;
    if (ControlCharacterAt(separator) != std::string_view::npos)
        return PassphraseSettingsFault::SeparatorHasControl;
    return PassphraseSettingsFault::None;
}
