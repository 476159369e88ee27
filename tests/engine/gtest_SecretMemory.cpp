// Memory for secrets: wiped for real, and a locked buffer that works whether or not the system lets it lock and that
// a core dump leaves out.
#include "engine/secret/SecretMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The flags of the mapping that holds address, from /proc/self/smaps, one per element; none when no mapping does.
std::vector<std::string> VmFlagsAt(const void* address)
{
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long start = 0;
        unsigned long end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2) {
            inside = start <= where && where < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            std::istringstream words(line.substr(8));
            return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        }
    }
    return {};
}

bool LeftOutOfCoreDumps(const void* address)
{
    const std::vector<std::string> flags = VmFlagsAt(address);
    return std::find(flags.begin(), flags.end(), "dd") != flags.end();
}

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

// A core dump, were one written despite the process's settings, would hold none of the buffer's bytes: every page
// from the first byte to the last carries the "do not dump" mark, whatever the size.
TEST(SecretMemory, LockedBufferIsLeftOutOfCoreDumps)
{
    for (const std::size_t size : {std::size_t{100}, std::size_t{5000}, std::size_t{1} << 20}) {
        LockedBuffer buffer(size);
        EXPECT_TRUE(buffer.ExcludedFromDumps()) << size;
        EXPECT_TRUE(LeftOutOfCoreDumps(buffer.data())) << size;
        EXPECT_TRUE(LeftOutOfCoreDumps(buffer.data() + size - 1)) << size;
    }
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
