#include "PendingOutput.h"

#include "common/AppError.h"
#include "common/FileCalls.h"
#include "engine/batch/DescriptorWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <unistd.h>
#include <utility>

PendingOutput::PendingOutput(std::string name, int fd, std::string path)
    : m_name(std::move(name)), m_fd(fd), m_devicePath(std::move(path))
{
}

PendingOutput::PendingOutput(PendingOutput&&) noexcept = default;
PendingOutput::~PendingOutput() = default;

PendingOutput PendingOutput::ToFile(const std::string& path)
{
    const std::string target = FollowLinks(path);
    const FileKind kind = KindOf(target);
    // Refused now rather than after the lines are made.
    if (kind == FileKind::Folder)
        throw AppError(AppError::Kind::CannotCreate, path, EISDIR);
    // A device or a FIFO cannot be replaced: it is opened and written only once every line is made.
    if (kind == FileKind::Device)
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
        const std::size_t piece = std::min(size, ChunkSize);
        std::memcpy(Room(piece), data, piece);
        Advance(piece);
        data += piece;
        size -= piece;
    }
}

void PendingOutput::NextChunk(std::size_t size)
{
    if (size > ChunkSize)
        throw std::length_error("a line longer than a chunk of batch output");
    if (m_used > 0) {
        if (m_file)
            WriteAllTo(m_file->Descriptor(), m_name, m_data, m_used);
        else
            Hold(m_data, m_used);
        m_used = 0;
    }
    // The same chunk takes the next lines, so that they are made in memory the cache holds; the first one no larger
    // than the batch is expected to take. It is wiped when the output goes.
    if (!m_chunk || m_chunk->size() < size) {
        m_chunk = std::make_unique<LockedBuffer>(m_chunk ? ChunkSize : std::clamp(m_expected, size, ChunkSize));
        m_data = m_chunk->data();
        m_capacity = m_chunk->size();
    }
}

void PendingOutput::Hold(const char* data, std::size_t size)
{
    // Each store twice as large as the last, up to a bound: memory is locked a call a store, and each call costs the
    // system far more than the pages it locks. A chunk's lines go whole into one store.
    if (m_held.empty() || m_held.back().Buffer->size() - m_held.back().Used < size) {
        const std::size_t wanted =
            m_held.empty() ? size : std::clamp(2 * m_held.back().Buffer->size(), size, LargestHeldStore);
        m_held.push_back({std::make_unique<LockedBuffer>(wanted), 0});
    }
    Store& store = m_held.back();
    std::memcpy(store.Buffer->data() + store.Used, data, size);
    store.Used += size;
}

void PendingOutput::Prepare()
{
    if (m_file) {
        if (m_used > 0)
            WriteAllTo(m_file->Descriptor(), m_name, m_data, m_used);
        m_used = 0;
        m_file->Flush();
    } else if (!m_devicePath.empty()) {
        m_device.Open(m_devicePath, m_name);
    }
}

void PendingOutput::Finish()
{
    Prepare();
    if (m_file)
        m_file->Commit();
    else
        WriteHeld();
}

void PendingOutput::WriteHeld()
{
    const int fd = m_devicePath.empty() ? m_fd : m_device.Open(m_devicePath, m_name);
    for (Store& store : m_held) {
        WriteAllTo(fd, m_name, store.Buffer->data(), store.Used);
        // Wiped and freed while its lines are still at hand in the cache.
        store.Buffer.reset();
    }
    m_held.clear();
    // The last lines, never copied to a store.
    if (m_used > 0)
        WriteAllTo(fd, m_name, m_data, m_used);
    m_used = 0;
    if (!m_devicePath.empty())
        m_device.Close(m_name);
}

void PendingOutput::FinishTogether(PendingOutput& first, PendingOutput& second)
{
    // Whatever can fail before the first step fails with neither output touched: a device that will not open too.
    first.Prepare();
    second.Prepare();
    // The steps in the order that keeps a way back longest: a rename that can be undone (its old file kept under a
    // second name here), then a rename that cannot (a file system without hard links), then held lines. A failure
    // after a final step leaves that step done; the failure is still what the caller hears, never success.
    const auto finality = [](PendingOutput& output) { return !output.m_file ? 2 : output.m_file->KeepOld() ? 0 : 1; };
    const int firstFinality = finality(first);
    const int secondFinality = finality(second);
    PendingOutput* outputs[] = {&first, &second};
    if (secondFinality < firstFinality)
        std::swap(outputs[0], outputs[1]);
    std::size_t done = 0;
    try {
        for (; done < std::size(outputs); ++done)
            outputs[done]->Finish();
    } catch (...) {
        while (done > 0) {
            if (PendingOutput* output = outputs[--done]; output->m_file)
                output->m_file->Undo();
        }
        throw;
    }
    for (PendingOutput* output : outputs) {
        if (output->m_file)
            output->m_file->DropOld();
    }
}

PendingOutput::OpenedDevice::OpenedDevice(OpenedDevice&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

PendingOutput::OpenedDevice::~OpenedDevice()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int PendingOutput::OpenedDevice::Open(const std::string& path, const std::string& name)
{
    if (m_fd < 0) {
        m_fd = OpenToWrite(path);
        if (m_fd < 0)
            throw AppError(AppError::Kind::CannotCreate, name, errno);
    }
    return m_fd;
}

void PendingOutput::OpenedDevice::Close(const std::string& name)
{
    if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR)
        throw AppError(AppError::Kind::WriteFailed, name, errno);
}
