#include "PendingOutput.h"

#include "common/AppError.h"
#include "engine/BatchWriter.h"
#include "engine/DescriptorWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PendingOutput::PendingOutput(std::string name, int fd, std::string path)
    : m_name(std::move(name)), m_fd(fd), m_devicePath(std::move(path))
{
}

PendingOutput::PendingOutput(PendingOutput&&) noexcept = default;
PendingOutput::~PendingOutput() = default;

PendingOutput PendingOutput::ToFile(const std::string& path)
{
    const std::string target = FollowLinks(path);
    struct stat info
    {
    };
    // A device or a FIFO cannot be replaced: it is opened and written only once every line is made.
    const bool exists = ::stat(target.c_str(), &info) == 0;
    // Refused now rather than after the hashes are made.
    if (exists && S_ISDIR(info.st_mode))
        throw AppError(AppError::Kind::CannotCreate, path, EISDIR);
    if (exists && !S_ISREG(info.st_mode))
        return PendingOutput(path, -1, path);
    PendingOutput output(path, -1, {});
    output.m_file = std::make_unique<FileReplacement>(path, target);
    return output;
}

PendingOutput PendingOutput::ToDescriptor(int fd, const std::string& name)
{
    return PendingOutput(name, fd, {});
}

void PendingOutput::Append(const char* data, std::size_t size)
{
    while (size > 0) {
        if (!m_chunk)
            m_chunk = std::make_unique<LockedBuffer>(BatchWriter::BufferSize);
        const std::size_t part = std::min(size, m_chunk->size() - m_used);
        std::memcpy(m_chunk->data() + m_used, data, part);
        m_used += part;
        data += part;
        size -= part;
        if (m_used == m_chunk->size())
            FlushChunk();
    }
}

void PendingOutput::FlushChunk()
{
    if (!m_chunk || m_used == 0)
        return;
    if (m_file) {
        WriteAllTo(m_file->Descriptor(), m_name, m_chunk->data(), m_used);
        m_chunk->Wipe();
    } else {
        m_held.push_back(std::move(m_chunk));
        m_heldSizes.push_back(m_used);
    }
    m_used = 0;
}

void PendingOutput::Prepare()
{
    FlushChunk();
    if (m_file)
        m_file->Flush();
}

void PendingOutput::Finish()
{
    Prepare();
    if (m_file) {
        m_file->Commit();
        return;
    }
    int fd = m_fd;
    if (fd < 0) {
        fd = ::open(m_devicePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            throw AppError(AppError::Kind::CannotCreate, m_name, errno);
    }
    try {
        for (std::size_t i = 0; i < m_held.size(); ++i)
            WriteAllTo(fd, m_name, m_held[i]->data(), m_heldSizes[i]);
    } catch (...) {
        if (fd != m_fd)
            ::close(fd);
        throw;
    }
    m_held.clear();
    if (fd != m_fd && ::close(fd) != 0 && errno != EINTR)
        throw AppError(AppError::Kind::WriteFailed, m_name, errno);
}
