#include "SecretMemory.h"

#include <sodium.h>

void WipeSecret(void* data, std::size_t size)
{
    sodium_memzero(data, size);
}

LockedBuffer::LockedBuffer(std::size_t size) : m_data(std::make_unique<char[]>(size)), m_size(size)
{
    m_locked = sodium_mlock(m_data.get(), m_size) == 0;
}

LockedBuffer::~LockedBuffer()
{
    // sodium_munlock wipes before it unlocks.
    if (m_locked)
        sodium_munlock(m_data.get(), m_size);
    else
        WipeSecret(m_data.get(), m_size);
}
