#include "SecretMemory.h"

#include <sodium.h>

#include <algorithm>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {
std::size_t WholePages(std::size_t size)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (std::max(size, std::size_t{1}) + page - 1) / page * page;
}

// A mapping of its own rather than the heap: the marks below apply to whole pages, which a heap block neither
// starts on nor owns alone, and the pages go back to the system unmarked when the buffer is freed. Zeroed by the
// system.
char* MapPages(std::size_t size)
{
    void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<char*>(pages);
}

bool ExcludeFromDumps([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size)
{
#if defined(MADV_DONTDUMP)
    return ::madvise(data, size, MADV_DONTDUMP) == 0;
#else
    return false;
#endif
}
} // namespace

void WipeSecret(void* data, std::size_t size)
{
    sodium_memzero(data, size);
}

LockedBuffer::LockedBuffer(std::size_t size)
    : m_size(size), m_mappedSize(WholePages(size)), m_data(MapPages(m_mappedSize))
{
    m_excludedFromDumps = ExcludeFromDumps(m_data, m_mappedSize);
    m_locked = ::mlock(m_data, m_mappedSize) == 0;
}

LockedBuffer::~LockedBuffer()
{
    WipeSecret(m_data, m_size);
    if (m_locked)
        ::munlock(m_data, m_mappedSize);
    ::munmap(m_data, m_mappedSize);
}
