#pragma once

#include "AppError.h"
#include "GenerationSettings.h"
#include "RandomSource.h"

#include <cstddef>
#include <string>

// A batch that could not be written. The kind lets a caller word the message itself; what() holds the window's
// wording.
class BatchWriteError : public AppError
{
public:
    enum class Kind
    {
        CannotCreate, // the file could not be created or opened
        WriteFailed,  // a write, the final flush or the close was refused (a full disk, a closed pipe, ...)
    };

    BatchWriteError(Kind kind, std::string path, int errorCode);

    Kind ErrorKind() const { return m_kind; }
    const std::string& Path() const { return m_path; }
    int ErrorCode() const { return m_errorCode; } // errno of the refused call

private:
    Kind m_kind;
    std::string m_path;
    int m_errorCode;
};

// Writes passwords one per line, each followed by the line ending of the given index (LineEnding.h; any other
// index writes nothing between them), through one large buffer: memory stays the same whatever the count. Every
// write and the close are checked; on failure the whole lines written so far stay and BatchWriteError is thrown.
class BatchWriter
{
public:
    BatchWriter(const GenerationSettings& settings, RandomSource& random);

    // False when every password would come out empty (no character can be drawn).
    bool CanDraw() const;

    // Creates or truncates path (a new file is readable by its owner only: it holds passwords) and writes count
    // passwords. Returns how many of them came out empty.
    std::size_t WriteFile(const std::string& path, std::size_t count, int lineEnding);

    // The same into a descriptor the caller opened and closes (standard output, a pipe); name is for messages.
    std::size_t WriteTo(int fd, const std::string& name, std::size_t count, int lineEnding);

    static constexpr std::size_t BufferSize = std::size_t{1} << 20;

private:
    std::size_t Write(int fd, const std::string& name, std::size_t count, int lineEnding, bool ownFile);

    GenerationSettings m_settings;
    RandomSource& m_random;
};
