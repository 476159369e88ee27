#include "engine/secret/SecretMemory.h"

#include <sodium.h>

#include <algorithm>
#include <new>
#include <windows.h>

namespace {
std::size_t WholePages(std::size_t size)
{
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    return (std::max(size, std::size_t{1}) + page - 1) / page * page;
}

// Pages of its own rather than the heap: a lock applies to whole pages, which a heap block neither starts on nor owns
// alone. Zeroed by the system.
char* MapPages(std::size_t size)
{
    void* pages = ::VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!pages)
        throw std::bad_alloc();
    return static_cast<char*>(pages);
}
} // namespace

void WipeSecret(void* data, std::size_t size)
{
    sodium_memzero(data, size);
}

// Windows writes no core file of a process on its own; a locked page stays out of the page file.
LockedBuffer::LockedBuffer(std::size_t size)
    : m_size(size), m_mappedSize(WholePages(size)), m_data(MapPages(m_mappedSize))
{
    m_locked = ::VirtualLock(m_data, m_mappedSize) != 0;
}

LockedBuffer::~LockedBuffer()
{
    WipeSecret(m_data, m_size);
    if (m_locked)
        ::VirtualUnlock(m_data, m_mappedSize);
    ::VirtualFree(m_data, 0, MEM_RELEASE);
}
