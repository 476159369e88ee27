#include "BatchWriter.h"

#include "engine/password/PasswordGenerator.h"
#include "engine/random/ChaChaRandom.h"

#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace {
// Any maker of secrets with Generate(char*): the main window's generator, inlined for the production source, or a
// SecretSource of another mode. Each secret is made where its line lies in the output.
template <class Secrets>
std::size_t WriteLines(Secrets& secrets, std::size_t maxLength, PendingOutput& output, std::size_t count,
                       std::string_view lineEnding)
{
    const std::size_t lineRoom = maxLength + lineEnding.size();
    output.Expect(count <= BatchWriter::BufferSize / lineRoom ? count * lineRoom : BatchWriter::BufferSize);
    std::size_t empty = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char* line = output.Room(lineRoom);
        const std::size_t length = secrets.Generate(line);
        empty += length == 0;
        std::size_t used = length;
        for (const char c : lineEnding)
            line[used++] = c;
        output.Advance(used);
    }
    return empty;
}
} // namespace

BatchWriter::BatchWriter(const GenerationSettings& settings, RandomSource& random)
    : m_settings(settings), m_random(&random)
{
}

BatchWriter::BatchWriter(SecretSource& secrets) : m_secrets(&secrets)
{
    // Room for the longest secret and the longest line ending, with a whole chunk to spare for the lines before.
    if (secrets.MaxLength() > BufferSize / 2)
        throw std::invalid_argument("a secret longer than the batch buffer");
}

bool BatchWriter::CanDraw() const
{
    return m_secrets || PasswordGenerator<RandomSource>(m_settings, *m_random).CanDraw();
}

std::size_t BatchWriter::WriteFile(const std::string& path, std::size_t count, LineEnding lineEnding)
{
    PendingOutput output = PendingOutput::ToFile(path);
    const std::size_t empty = Write(output, count, lineEnding);
    output.Finish();
    return empty;
}

std::size_t BatchWriter::WriteTo(int fd, const std::string& name, std::size_t count, LineEnding lineEnding)
{
    PendingOutput output = PendingOutput::ToDescriptor(fd, name);
    const std::size_t empty = Write(output, count, lineEnding);
    output.Finish();
    return empty;
}

std::size_t BatchWriter::Write(PendingOutput& output, std::size_t count, LineEnding lineEnding)
{
    const std::string_view ending = LineEndingBytes(lineEnding);
    if (m_secrets)
        return WriteLines(*m_secrets, m_secrets->MaxLength(), output, count, ending);
    return WithConcreteSource(*m_random, [&](auto& source) {
        PasswordGenerator<std::remove_reference_t<decltype(source)>> generator(m_settings, source);
        return WriteLines(generator, MaxPasswordLength, output, count, ending);
    });
}
