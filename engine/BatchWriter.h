#pragma once

#include "GenerationSettings.h"
#include "LineEnding.h"
#include "RandomSource.h"
#include "SecretSource.h"

#include <cstddef>
#include <string>

// Writes secrets one per line, each followed by the line ending, through one large buffer: memory stays the same
// whatever the count. Every write and the close are checked; on failure the whole lines written so far stay and
// AppError is thrown (CannotCreate or WriteFailed, the path or name, errno).
class BatchWriter
{
public:
    // The passwords of the main window's rules.
    BatchWriter(const GenerationSettings& settings, RandomSource& random);
    // The secrets of any other mode; the source must outlive the writer, and a secret with its line ending must fit
    // the buffer (std::invalid_argument otherwise).
    explicit BatchWriter(SecretSource& secrets);

    // False when every password would come out empty (no character can be drawn).
    bool CanDraw() const;

    // Creates or truncates path (a new file is readable by its owner only: it holds passwords) and writes count
    // passwords. Returns how many of them came out empty.
    std::size_t WriteFile(const std::string& path, std::size_t count, LineEnding lineEnding);

    // The same into a descriptor the caller opened and closes (standard output, a pipe); name is for messages.
    std::size_t WriteTo(int fd, const std::string& name, std::size_t count, LineEnding lineEnding);

    static constexpr std::size_t BufferSize = std::size_t{1} << 20;

private:
    std::size_t Write(int fd, const std::string& name, std::size_t count, LineEnding lineEnding, bool ownFile);

    GenerationSettings m_settings;
    RandomSource* m_random = nullptr;
    SecretSource* m_secrets = nullptr;
};
