#pragma once

#include "engine/batch/FileReplacement.h"
#include "engine/secret/SecretMemory.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where a batch's lines go when nothing of them may show before the batch is whole: a regular file (or a missing
// one) through a replacement renamed over it at the end; a descriptor, a device or a FIFO gets the lines, held in
// locked memory meanwhile, only at the end. A batch stopped or failed before Finish leaves no trace.
class PendingOutput
{
public:
    // The file at path, replaced whole (readable by its owner only).
    static PendingOutput ToFile(const std::string& path);
    // A descriptor the caller opened and closes; name is for messages.
    static PendingOutput ToDescriptor(int fd, const std::string& name);

    PendingOutput(PendingOutput&&) noexcept;
    ~PendingOutput();

    // Throws AppError (WriteFailed) when a file's lines cannot be written.
    void Append(const char* data, std::size_t size);
    // The last step: the file renamed into place, or the held lines written. Throws AppError.
    void Finish();

    // Finishes both outputs or neither: when one fails, the other's file is put back as it was (or removed where
    // there was none) and the failure thrown (AppError). Lines held for a descriptor, a device or a FIFO cannot be
    // taken back once written, so they go last; with two of them only a failure of the first leaves both as they
    // were. A pipe whose reader is gone must fail the write, not end the process: the caller ignores SIGPIPE.
    static void FinishTogether(PendingOutput& first, PendingOutput& second);

private:
    // A device or a FIFO opened ahead of its lines; closed once they are written, or when the output goes.
    class OpenedDevice
    {
    public:
        OpenedDevice() = default;
        OpenedDevice(OpenedDevice&& other) noexcept;
        OpenedDevice& operator=(OpenedDevice&&) = delete;
        ~OpenedDevice();
        int Open(const std::string& path, const std::string& name);
        void Close(const std::string& name);

    private:
        int m_fd = -1;
    };

    PendingOutput(std::string name, int fd, std::string path);
    void FlushChunk();
    // Everything that can fail short of the last step: a file's lines flushed to disk, a device opened. Throws
    // AppError.
    void Prepare();
    void WriteHeld();

    std::string m_name;
    int m_fd = -1;            // a descriptor to write at the end, or -1
    std::string m_devicePath; // a device or FIFO opened by Prepare, or empty
    OpenedDevice m_device;
    std::unique_ptr<FileReplacement> m_file;
    std::vector<std::unique_ptr<LockedBuffer>> m_held; // filled chunks, for a descriptor or a device
    std::unique_ptr<LockedBuffer> m_chunk;
    std::size_t m_used = 0;
    std::vector<std::size_t> m_heldSizes;
};
