// Memory for secrets: wiped for real, and a locked buffer that works whether or not the system lets it lock.
#include "SecretMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SecretMemory, WipeZeroesEveryByteAndNoMore)
{
    char bytes[16];
    std::memset(bytes, 'x', sizeof bytes);
    WipeSecret(bytes + 2, 12);
    EXPECT_EQ(std::string(bytes, 2), "xx");
    EXPECT_TRUE(std::all_of(bytes + 2, bytes + 14, [](char c) { return c == 0; }));
    EXPECT_EQ(std::string(bytes + 14, 2), "xx");
}

TEST(SecretMemory, LockedBufferIsUsableAndWipedOnDemand)
{
    LockedBuffer buffer(1 << 20);
    ASSERT_EQ(buffer.size(), std::size_t{1} << 20);
    std::memset(buffer.data(), 'p', buffer.size());
    buffer.Wipe();
    EXPECT_TRUE(std::all_of(buffer.data(), buffer.data() + buffer.size(), [](char c) { return c == 0; }));
}

// Where locking is refused (no lockable memory at all), the buffer still works: a refusal is not an error.
TEST(SecretMemory, ARefusedLockIsNotAnError)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_MEMLOCK, &none) != 0)
            ::_exit(3);
        int status = 0;
        try {
            LockedBuffer buffer(1 << 16);
#if !defined(__SANITIZE_ADDRESS__) // AddressSanitizer turns mlock into a no-op that succeeds
            if (::geteuid() != 0 && buffer.Locked())
                status |= 1; // an ordinary user cannot lock past a zero limit
#endif
            std::memset(buffer.data(), 'p', buffer.size());
            buffer.Wipe();
            if (buffer.data()[100] != 0)
                status |= 2;
        } catch (...) {
            status |= 4;
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: locked past the limit, 2: not wiped, 3: no limit set, 4: threw";
}

} // namespace
