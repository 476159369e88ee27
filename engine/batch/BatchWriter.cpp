#include "BatchWriter.h"

#include "common/AppError.h"
#include "common/FileCalls.h"
#include "engine/batch/DescriptorWrite.h"
#include "engine/batch/FileReplacement.h"
#include "engine/password/PasswordGenerator.h"
#include "engine/random/ChaChaRandom.h"
#include "engine/secret/SecretMemory.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <unistd.h>

namespace {

class Output
{
public:
    Output(int fd, const std::string& name) : m_fd(fd), m_name(name) {}

    void WriteAll(const char* data, std::size_t size) { WriteAllTo(m_fd, m_name, data, size); }

private:
    int m_fd;
    const std::string& m_name;
};

// Any maker of secrets with Generate(char*): the main window's generator, inlined for the production source, or a
// SecretSource of another mode.
template <class Secrets>
std::size_t WriteSecrets(Secrets& secrets, std::size_t maxLength, Output& output, std::size_t count,
                         std::string_view lineEnding)
{
    // Locked where the system allows, wiped when the batch is done or fails. No larger than the batch needs: a
    // buffer is zeroed and locked page by page, which would cost a one-password run more than all its other work.
    const std::size_t lineRoom = maxLength + lineEnding.size();
    const std::size_t size = count <= BatchWriter::BufferSize / lineRoom ? std::max(count, std::size_t{1}) * lineRoom
                                                                         : BatchWriter::BufferSize;
    LockedBuffer buffer(size);
    std::size_t used = 0;
    std::size_t empty = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (size - used < lineRoom) {
            output.WriteAll(buffer.data(), used);
            used = 0;
        }
        const std::size_t length = secrets.Generate(buffer.data() + used);
        empty += length == 0;
        used += length;
        for (const char c : lineEnding)
            buffer.data()[used++] = c;
    }
    output.WriteAll(buffer.data(), used);
    return empty;
}
} // namespace

BatchWriter::BatchWriter(const GenerationSettings& settings, RandomSource& random)
    : m_settings(settings), m_random(&random)
{
}

BatchWriter::BatchWriter(SecretSource& secrets) : m_secrets(&secrets)
{
    // Room for the longest secret and the longest line ending, with a whole buffer to spare for the lines before.
    if (secrets.MaxLength() > BufferSize / 2)
        throw std::invalid_argument("a secret longer than the batch buffer");
}

bool BatchWriter::CanDraw() const
{
    return m_secrets || PasswordGenerator<RandomSource>(m_settings, *m_random).CanDraw();
}

std::size_t BatchWriter::WriteFile(const std::string& path, std::size_t count, LineEnding lineEnding)
{
    const std::string target = FollowLinks(path);
    // A device or a FIFO cannot be replaced, and holds nothing to keep: it takes the lines as they come.
    if (const FileKind kind = KindOf(target); kind != FileKind::Missing && kind != FileKind::Regular)
        return WriteStraight(path, count, lineEnding);
    FileReplacement file(path, target);
    const std::size_t empty = Write(file.Descriptor(), path, count, lineEnding);
    file.Commit();
    return empty;
}

std::size_t BatchWriter::WriteStraight(const std::string& path, std::size_t count, LineEnding lineEnding)
{
    const int fd = OpenToWrite(path);
    if (fd < 0)
        throw AppError(AppError::Kind::CannotCreate, path, errno);
    std::size_t empty = 0;
    try {
        empty = Write(fd, path, count, lineEnding);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 && errno != EINTR)
        throw AppError(AppError::Kind::WriteFailed, path, errno);
    return empty;
}

std::size_t BatchWriter::WriteTo(int fd, const std::string& name, std::size_t count, LineEnding lineEnding)
{
    return Write(fd, name, count, lineEnding);
}

std::size_t BatchWriter::Write(int fd, const std::string& name, std::size_t count, LineEnding lineEnding)
{
    Output output(fd, name);
    const std::string_view ending = LineEndingBytes(lineEnding);
    if (m_secrets)
        return WriteSecrets(*m_secrets, m_secrets->MaxLength(), output, count, ending);
    return WithConcreteSource(*m_random, [&](auto& source) {
        PasswordGenerator<std::remove_reference_t<decltype(source)>> generator(m_settings, source);
        return WriteSecrets(generator, MaxPasswordLength, output, count, ending);
    });
}
