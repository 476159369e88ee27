#pragma once

#include "engine/batch/FileReplacement.h"
#include "engine/secret/SecretMemory.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The one way a batch's lines reach their target, by one rule whatever the batch and the target: nothing of the
// batch shows there before the batch is whole. A regular file (or a missing one) gets the lines in a temporary file
// beside it, renamed over it at the end; a device, a FIFO or a descriptor, which nothing can take back, gets them
// only at the end, held meanwhile in locked memory. A batch stopped or failed before Finish leaves every target as it
// was. Lines are gathered in chunks of locked memory and never split across two, so that each write holds whole
// characters.
class PendingOutput
{
public:
    // The longest a line may be, and how much of a file's lines is written at a time.
    static constexpr std::size_t ChunkSize = std::size_t{1} << 20;

    // The file at path, replaced whole (readable by its owner only); a link stays and the file it names is replaced.
    // Throws AppError (CannotCreate) for a folder, or when the temporary file cannot be made.
    static PendingOutput ToFile(const std::string& path);
    // A descriptor the caller opened and closes; name is for messages.
    static PendingOutput ToDescriptor(int fd, const std::string& name);

    PendingOutput(PendingOutput&&) noexcept;
    ~PendingOutput();

    // At most how many bytes the batch will take, when known before its first line: a small batch then takes no
    // more memory than it needs, which for one password costs more than the password (memory is locked page by page).
    void Expect(std::size_t bytes) { m_expected = bytes; }

    // Room for size bytes (at most ChunkSize) in one piece, for a line to be made where it will lie; Advance then
    // keeps the first used of them. Throws AppError (WriteFailed) when a file's earlier lines cannot be written.
    char* Room(std::size_t size)
    {
        if (m_capacity - m_used < size) [[unlikely]]
            NextChunk(size);
        return m_data + m_used;
    }
    void Advance(std::size_t used) { m_used += used; }

    // Copies data after the lines so far, a piece of at most ChunkSize bytes never split.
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

    // The most one store of held lines takes.
    static constexpr std::size_t LargestHeldStore = std::size_t{64} << 20;

    // Lines held for the end, and how many bytes of it they fill.
    struct Store
    {
        std::unique_ptr<LockedBuffer> Buffer;
        std::size_t Used = 0;
    };

    PendingOutput(std::string name, int fd, std::string path);
    // Ends the chunk in hand (written to a file, or copied to the held lines) and makes room for size bytes.
    void NextChunk(std::size_t size);
    void Hold(const char* data, std::size_t size);
    // Everything that can fail short of the last step: a file's lines flushed to disk, a device opened. Throws
    // AppError.
    void Prepare();
    void WriteHeld();

    std::string m_name;
    int m_fd = -1;            // a descriptor to write at the end, or -1
    std::string m_devicePath; // a device or FIFO opened by Prepare, or empty
    OpenedDevice m_device;
    std::unique_ptr<FileReplacement> m_file;
    std::vector<Store> m_held;             // for a descriptor or a device: the lines of the chunks filled so far
    std::unique_ptr<LockedBuffer> m_chunk; // where lines are made
    char* m_data = nullptr;                // m_chunk's bytes
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
    std::size_t m_expected = ChunkSize;
};
