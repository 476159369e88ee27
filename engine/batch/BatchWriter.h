#pragma once

#include "engine/batch/LineEnding.h"
#include "engine/batch/PendingOutput.h"
#include "engine/password/GenerationSettings.h"
#include "engine/random/RandomSource.h"
#include "engine/secret/SecretSource.h"

#include <cstddef>
#include <string>

// A batch without hashes: secrets one per line, each followed by the line ending, made where they will lie in the
// batch output (PendingOutput), by its one rule: nothing reaches the target before the whole batch is made. Every
// write, the flush to disk and the close are checked; a failure throws AppError (CannotCreate or WriteFailed, the
// path or name, errno).
class BatchWriter
{
public:
    // The passwords of the main window's rules.
    BatchWriter(const GenerationSettings& settings, RandomSource& random);
    // The secrets of any other mode; the source must outlive the writer, and a secret with its line ending must fit
    // a chunk of the output (std::invalid_argument otherwise).
    explicit BatchWriter(SecretSource& secrets);

    // False when every password would come out empty (no character can be drawn).
    bool CanDraw() const;

    // Writes count passwords to the file at path, all or nothing: a regular file (or a missing one) is replaced only
    // once every line is written and on disk, by a new file readable by its owner only (it holds passwords); on any
    // failure, an exception from the source included, it is exactly as it was. A symbolic link stays and the file it
    // names is replaced. A device or a FIFO gets the lines once they are all made. Returns how many passwords came
    // out empty.
    std::size_t WriteFile(const std::string& path, std::size_t count, LineEnding lineEnding);

    // The same into a descriptor the caller opened and closes (standard output, a pipe); name is for messages.
    std::size_t WriteTo(int fd, const std::string& name, std::size_t count, LineEnding lineEnding);

    static constexpr std::size_t BufferSize = PendingOutput::ChunkSize;

private:
    std::size_t Write(PendingOutput& output, std::size_t count, LineEnding lineEnding);

    GenerationSettings m_settings;
    RandomSource* m_random = nullptr;
    SecretSource* m_secrets = nullptr;
};
