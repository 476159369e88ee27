#include "RulesCommand.h"

#include "cli/DocumentArgument.h"
#include "cli/HashOutput.h"
#include "cli/SecretOutput.h"
#include "engine/batch/BatchWriter.h"
#include "engine/password/PasswordGenerator.h"
#include "engine/password/PasswordSecrets.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/strength/Entropy.h"

RunOutcome RunRulesCommand(const CommandLine& line)
{
    OptionRecord record;
    try {
        record = RecordOf(line);
    } catch (const AppError& error) {
        return Stopped(Describe(error));
    }

    const GenerationSettings settings = ToGenerationSettings(record);
    ChaChaRandom random; // the process's one random source
    BatchWriter writer(settings, random);
    // Checked before saving, so that a command that cannot do all it was asked does nothing.
    if (line.Passwords() > 0 && !writer.CanDraw())
        return Stopped("no character can be drawn: every kind is off or every allowed character is forbidden");
    if (line.Passwords() > 0) {
        const auto longest = static_cast<std::size_t>(LengthsOf(EffectiveSettings(settings)).Longest);
        if (RunOutcome fits = CheckHashTakes(line, longest); !fits.Succeeded)
            return fits;
    }

    if (line.Save) {
        try {
            SaveDocumentArgument(*line.Save, record);
        } catch (const AppError& error) {
            return Stopped(Describe(error));
        }
    }
    if (line.Hash) {
        PasswordGenerator<ChaChaRandom> generator(settings, random);
        PasswordSecrets<ChaChaRandom> secrets(generator);
        return PrintEntropyAndWrite(line, EntropyLowerBound(settings), writer, &secrets);
    }
    return PrintEntropyAndWrite(line, EntropyLowerBound(settings), writer);
}
