#pragma once

#include <array>
#include <cstddef>

// Memory that holds passwords: wiped as soon as the work is done, so that nothing of a password lingers in freed
// memory, and, for the large buffers, kept out of swap where the system allows it.

// Overwrites size bytes at data with zeros in a way the compiler cannot leave out.
void WipeSecret(void* data, std::size_t size);

// A fixed scratch array for one secret, wiped when it goes out of scope.
template <class T, std::size_t N> class SecretArray
{
public:
    SecretArray() = default;
    ~SecretArray() { WipeSecret(m_data.data(), sizeof m_data); }
    SecretArray(const SecretArray&) = delete;
    SecretArray& operator=(const SecretArray&) = delete;

    T* data() { return m_data.data(); }
    const T* data() const { return m_data.data(); }
    static constexpr std::size_t size() { return N; }
    T& operator[](std::size_t i) { return m_data[i]; }

private:
    std::array<T, N> m_data{};
};

// A buffer for many secrets at once (a batch's output), in pages of its own: locked in memory where the system
// allows it (a refusal, as under a low RLIMIT_MEMLOCK, is not an error: the buffer works the same), left out of
// core dumps, and wiped when freed.
class LockedBuffer
{
public:
    explicit LockedBuffer(std::size_t size);
    ~LockedBuffer();
    LockedBuffer(const LockedBuffer&) = delete;
    LockedBuffer& operator=(const LockedBuffer&) = delete;

    char* data() { return m_data; }
    std::size_t size() const { return m_size; }
    bool Locked() const { return m_locked; }
    // False where the system keeps no such mark or refused it; the process writes no core dump anyway.
    bool ExcludedFromDumps() const { return m_excludedFromDumps; }
    // Wipes the whole buffer now, keeping it for more work.
    void Wipe() { WipeSecret(m_data, m_size); }

private:
    std::size_t m_size;
    std::size_t m_mappedSize; // whole pages: the system marks and locks no less
    char* m_data;
    bool m_locked = false;
    bool m_excludedFromDumps = false;
};
