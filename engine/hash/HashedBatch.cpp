/*
 * Draws passwords and hashes them a chunk at a time, then hands each pair in index order to a
 * callback that appends lines to the outputs. Within a chunk the calling thread first draws every
 * password; then it and the helper threads take indexes from a shared counter, each index with its
 * own slots. Once the helpers have joined, the calling thread emits the lines. A failed hash or a
 * stop wipes the chunk and throws, so the outputs' last step runs only after every chunk is
 * through.
 */
#include "HashedBatch.h"

#include "engine/hash/HashError.h"
#include "engine/hash/KnownAnswers.h"
#include "engine/hash/PasswordHasher.h"
#include "engine/secret/SecretMemory.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

HashedBatch::HashedBatch(SecretSource& secrets, const HashSettings& settings, unsigned jobs)
    : m_secrets(secrets), m_settings(settings), m_jobs(jobs)
{
}

unsigned HashedBatch::Jobs(std::size_t count) const
{
    const unsigned wanted = m_jobs != 0 ? m_jobs : std::max(1u, std::thread::hardware_concurrency());
    // No more threads than a chunk has passwords, and one even for an empty batch: with 8 wanted,
    // 3 passwords give 3 threads and 5000 give 8.
    return static_cast<unsigned>(std::clamp<std::size_t>(std::min<std::size_t>(count, ChunkSize), 1, wanted));
}

void HashedBatch::Run(std::size_t count, const Emit& emit)
{
    const unsigned jobs = Jobs(count);
    // Every hasher made and the library checked before the first draw: a missing or broken library stops the
    // batch before any work.
    std::vector<std::unique_ptr<PasswordHasher>> hashers;
    // One hasher per thread, because hashing overwrites the hasher's own scratch memory.
    for (unsigned i = 0; i < jobs; ++i)
        hashers.push_back(std::make_unique<PasswordHasher>(m_settings));
    CheckKnownAnswer(m_settings.Scheme);

    const std::size_t chunk = std::min(count, ChunkSize);
    // The extra byte is for the terminating zero set after each draw, which libcrypt needs to find
    // the password's end.
    const std::size_t passwordRoom = m_secrets.MaxLength() + 1;
    constexpr std::size_t hashRoom = MaxHashLength + 1;
    LockedBuffer passwords(std::max<std::size_t>(chunk, 1) * passwordRoom);
    LockedBuffer hashes(std::max<std::size_t>(chunk, 1) * hashRoom);
    std::vector<std::size_t> passwordLengths(chunk);
    std::vector<std::size_t> hashLengths(chunk);
    std::atomic<std::size_t> done{0};
    const auto stopped = [this] { return m_stop && m_stop->load(std::memory_order_relaxed); };

    // The last chunk may be short: 2500 passwords go as 1024, 1024 and 452.
    for (std::size_t start = 0; start < count; start += chunk) {
        const std::size_t n = std::min(chunk, count - start);
        for (std::size_t i = 0; i < n; ++i) {
            char* slot = passwords.data() + i * passwordRoom;
            passwordLengths[i] = m_secrets.Generate(slot);
            slot[passwordLengths[i]] = '\0';
        }

        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        std::exception_ptr failure;
        std::mutex failureLock;
        const auto work = [&](PasswordHasher& hasher, bool reports) {
            try {
                for (;;) {
                    if (failed.load(std::memory_order_relaxed) || stopped())
                        return;
                    // Each index goes to one thread only, so the slots and lengths need no lock.
                    const std::size_t i = next.fetch_add(1);
                    if (i >= n)
                        return;
                    hashLengths[i] = hasher.Hash(passwords.data() + i * passwordRoom, passwordLengths[i],
                                                 hashes.data() + i * hashRoom);
                    const std::size_t total = done.fetch_add(1) + 1;
                    if (reports && m_progress)
                        m_progress(total, count);
                }
            } catch (...) {
                // Only the first exception is kept for the calling thread; one that escaped a
                // helper's function would end the process.
                const std::lock_guard<std::mutex> lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                failed = true;
            }
        };
        {
            // The calling thread hashes too, and alone reports progress.
            std::vector<std::jthread> helpers;
            for (unsigned j = 1; j < jobs; ++j)
                helpers.emplace_back(work, std::ref(*hashers[j]), false);
            // The helpers join as the vector leaves this scope, so the code below reads failure,
            // lengths and hashes without a lock.
            work(*hashers[0], true);
        }
        if (failure) {
            passwords.Wipe();
            hashes.Wipe();
            std::rethrow_exception(failure);
        }
        // A stop set after the chunk's last hash counts too: its finished pairs are dropped.
        if (stopped()) {
            passwords.Wipe();
            hashes.Wipe();
            throw BatchStopped();
        }
        // Helpers may finish after the calling thread's last report, so the chunk's full total is
        // told here.
        if (m_progress)
            m_progress(done.load(), count);
        for (std::size_t i = 0; i < n; ++i) {
            emit(start + i, {passwords.data() + i * passwordRoom, passwordLengths[i]},
                 {hashes.data() + i * hashRoom, hashLengths[i]});
        }
        passwords.Wipe();
        hashes.Wipe();
    }
}

void HashedBatch::WritePairs(PendingOutput& output, std::size_t count, LineEnding lineEnding)
{
    const std::string_view ending = LineEndingBytes(lineEnding);
    Run(count, [&](std::size_t, std::string_view password, std::string_view hash) {
        output.Append(password.data(), password.size());
        output.Append("\t", 1);
        output.Append(hash.data(), hash.size());
        output.Append(ending.data(), ending.size());
    });
    // Reached only when Run returns; an exception passes it by and leaves the output unfinished.
    output.Finish();
}

void HashedBatch::WriteAccounts(const std::vector<std::string>& names, PendingOutput& hashes, PendingOutput& handout,
                                LineEnding lineEnding)
{
    const std::string_view ending = LineEndingBytes(lineEnding);
    Run(names.size(), [&](std::size_t index, std::string_view password, std::string_view hash) {
        // The index runs over the whole batch, not the chunk, so it picks the name directly.
        const std::string& name = names[index];
        hashes.Append(name.data(), name.size());
        hashes.Append(":", 1);
        hashes.Append(hash.data(), hash.size());
        hashes.Append(ending.data(), ending.size());
        handout.Append(name.data(), name.size());
        handout.Append(":", 1);
        handout.Append(password.data(), password.size());
        handout.Append(ending.data(), ending.size());
    });
    // With the hashes and the hand-out both on held lines (standard output and a device), the hashes go first.
    PendingOutput::FinishTogether(hashes, handout);
}
