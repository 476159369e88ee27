#include "SecretOutput.h"

#include "cli/HashOutput.h"
#include "cli/StandardText.h"
#include "engine/strength/Entropy.h"

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace {
RunOutcome PrintEntropy(double bits, bool secretsFollow)
{
    char line[64];
    std::snprintf(line, sizeof line, "%.2f bits\n", ShownBits(bits, 2));
    return Print(secretsFollow ? stderr : stdout, line);
}

RunOutcome WriteSecrets(const CommandLine& line, BatchWriter& writer, std::size_t count)
{
    try {
        if (line.Output)
            writer.WriteFile(*line.Output, count, SecretsLineEnding(line));
        else
            writer.WriteTo(STDOUT_FILENO, "standard output", count, SecretsLineEnding(line));
    } catch (const AppError& error) {
        return Stopped(Describe(error));
    }
    return {};
}
} // namespace

RunOutcome PrintEntropyAndWrite(const CommandLine& line, double bits, BatchWriter& writer, SecretSource* hashed)
{
    const auto count = static_cast<std::size_t>(line.Passwords());
    if (line.Entropy) {
        if (RunOutcome printed = PrintEntropy(bits, count > 0); !printed.Succeeded)
            return printed;
    }
    if (count == 0)
        return {};
    if (line.Hash) {
        if (!hashed)
            throw std::logic_error("--hash without the secrets to hash");
        return WriteHashed(line, *hashed);
    }
    return WriteSecrets(line, writer, count);
}
