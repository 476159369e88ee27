#pragma once

#include "engine/batch/LineEnding.h"
#include "engine/batch/PendingOutput.h"
#include "engine/hash/HashScheme.h"
#include "engine/secret/SecretSource.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Passwords with their hashes: the passwords are drawn one after another from the one source, exactly as a batch
// without hashes draws them, and hashed on several threads, the order kept. The scheme's library is checked against
// a known answer before the first password is drawn; passwords and hashes stay in locked buffers, wiped chunk by
// chunk. Nothing is written before the whole batch is made: a failure or a stop leaves every output as it was.
class HashedBatch
{
public:
    // jobs: threads that hash; 0: one per core. The source must outlive the batch.
    HashedBatch(SecretSource& secrets, const HashSettings& settings, unsigned jobs = 0);

    // Checked between hashes; once true, the batch ends in BatchStopped. May be set from a signal handler.
    void SetStopFlag(const std::atomic<bool>* stop) { m_stop = stop; }
    // Told, on the calling thread, how many hashes are done of how many, as they get done.
    void SetProgress(std::function<void(std::size_t done, std::size_t total)> progress)
    {
        m_progress = std::move(progress);
    }

    // count lines "password TAB hash".
    void WritePairs(PendingOutput& output, std::size_t count, LineEnding lineEnding);

    // One account per name: "name:hash" lines to hashes, "name:password" lines to handout, both or neither (as far
    // as PendingOutput::FinishTogether can take a step back).
    void WriteAccounts(const std::vector<std::string>& names, PendingOutput& hashes, PendingOutput& handout,
                       LineEnding lineEnding);

    // The threads a batch of count uses.
    unsigned Jobs(std::size_t count) const;

    // Passwords drawn and hashed at a time: room enough for all cores to keep busy, little enough to bound memory.
    static constexpr std::size_t ChunkSize = 1024;

private:
    // Draws and hashes count passwords, a chunk at a time, handing each (index, password, hash) to emit in order.
    using Emit = std::function<void(std::size_t index, std::string_view password, std::string_view hash)>;
    void Run(std::size_t count, const Emit& emit);

    SecretSource& m_secrets;
    HashSettings m_settings;
    unsigned m_jobs;
    const std::atomic<bool>* m_stop = nullptr;
    std::function<void(std::size_t, std::size_t)> m_progress;
};
