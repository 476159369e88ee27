/*
 * Maps word cases to and from their names through the one table WordCases, and reports the first
 * fault found in passphrase settings. Whether an empty separator suits the words is left to the
 * generator's constructor, which knows the draw.
 */
#include "PassphraseSettings.h"

#include "engine/text/Utf8.h"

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
    // Code points are counted, so ten kana of three bytes each, 30 bytes, still pass. The UTF-8
    // check comes first so that this count and the searches below work on well-formed text.
    if (CodePointCount(separator) > MaxSeparatorLength)
        return PassphraseSettingsFault::SeparatorTooLong;
    if (ControlCharacterAt(separator) != std::string_view::npos)
        return PassphraseSettingsFault::SeparatorHasControl;
    if (SeparatorInvisible(separator) != 0)
        return PassphraseSettingsFault::SeparatorHasInvisible;
    return PassphraseSettingsFault::None;
}

char32_t SeparatorInvisible(std::string_view separator)
{
    const std::size_t at = InvisibleCharacterAt(separator);
    return at == std::string_view::npos ? 0 : DecodeUtf8(separator, at).CodePoint;
}
