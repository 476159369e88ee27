#include "WordsCommand.h"

#include "cli/HashOutput.h"
#include "cli/SecretOutput.h"
#include "cli/StandardText.h"
#include "engine/passphrase/PassphraseGenerator.h"
#include "engine/passphrase/PassphraseReadingSecrets.h"
#include "engine/passphrase/PassphraseSecrets.h"
#include "engine/passphrase/WordDraw.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/strength/PassphraseStrength.h"
#include "engine/text/Utf8.h"
#include "persist/WordListFile.h"

#include <optional>

namespace {
std::string ListName(const CommandLine& line)
{
    if (line.WordListFile)
        return "the word list " + *line.WordListFile;
    return line.List == BuiltInList::Japanese ? "the built-in Japanese word list" : "the built-in word list";
}

std::string Where(const WordListError& error)
{
    return "line " + std::to_string(error.Line()) + " (byte offset " + std::to_string(error.Byte()) + ")";
}
} // namespace

std::string DescribeWordListError(const std::string& listName, const WordListError& error)
{
    switch (error.ErrorKind()) {
    case WordListError::Kind::NotUtf8:
        return listName + " is not UTF-8 text: " + Where(error);
    case WordListError::Kind::ControlCharacter:
        return listName + " holds a control character: " + Where(error);
    case WordListError::Kind::InvisibleCharacter:
        return listName + " holds " + CodePointName(error.CodePoint()) +
               ", a character that is invisible or turns the text's direction: " + Where(error);
    case WordListError::Kind::WordTooLong:
        return listName + " holds a word longer than " + std::to_string(MaxWordLength) + " characters: " + Where(error);
    case WordListError::Kind::TooFewWords:
        break;
    }
    const std::size_t left = error.Remaining();
    return listName + " leaves " + std::to_string(left) + (left == 1 ? " word" : " words") +
           " to draw from (repeats, words that hold the separator and, with --word-digit, words that end in a "
           "digit, or hold one when the separator does, are left out); a passphrase needs at least 2";
}

RunOutcome RunWordsCommand(const CommandLine& line)
{
    const std::string listName = ListName(line);
    const BuiltInList builtIn = line.List.value_or(BuiltInList::English);
    std::optional<WordList> list;
    try {
        list = line.WordListFile ? ReadWordListFile(*line.WordListFile) : BuiltInWordList(builtIn);
    } catch (const AppError& error) {
        return Stopped(Describe(error));
    } catch (const WordListError& error) {
        return Stopped(DescribeWordListError(listName, error));
    }
    const PassphraseSettings& settings = line.Passphrase;
    const std::optional<WordList> kana = line.Kana ? BuiltInReadings(builtIn) : std::nullopt;
    const WordDraw words = kana ? WordDraw(*list, settings, *kana) : WordDraw(*list, settings);
    if (words.Size() < 2)
        return Stopped(DescribeWordListError(listName, WordListError::TooFewWords(words.Size())));
    if (!words.WordsStayApart()) {
        return Stopped("an empty --separator would run the words of " + listName + " together: the word on line " +
                           std::to_string(words.RunTogetherLine()) +
                           " does not start with its only capital; give a separator",
                       true);
    }

    ChaChaRandom random; // the process's one random source
    PassphraseGenerator<ChaChaRandom> generator(words, settings, random);
    if (RunOutcome fits = CheckHashTakes(line, generator.MaxLength()); !fits.Succeeded)
        return fits;
    PassphraseSecrets plain(generator);
    // With the kana, each passphrase and its reading are one secret of two lines; a hash (never with the kana) is of
    // the passphrase alone.
    PassphraseReadingSecrets withKana(generator, LineEndingBytes(SecretsLineEnding(line)));
    BatchWriter writer(kana ? static_cast<SecretSource&>(withKana) : plain);
    return PrintEntropyAndWrite(line, PassphraseBits(words, settings), writer, &plain);
}
