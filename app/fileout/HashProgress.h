#pragma once

#include <functional>

class HashedBatch;
class QWidget;

// Runs work (which writes with batch) on a thread of its own while a modal progress window over owner shows how
// many hashes are done and offers to cancel, which stops the batch at its next password with nothing written.
// Returns once the work has ended; its failure, BatchStopped after a cancel included, is thrown here, on the
// window's thread.
void RunWithHashProgress(QWidget* owner, HashedBatch& batch, int total, const std::function<void()>& work);
