#pragma once

#include "cli/CommandLine.h"
#include "cli/RunOutcome.h"
#include "engine/batch/BatchWriter.h"

// The last step of every mode, once it has its secrets: the strength as "N.NN bits" on a line of its own when asked
// for (the whole output when no secret follows, else on standard error ahead of them), then the line's count of
// secrets to the output file or standard output. With --hash, the secrets come from hashed instead, each with its
// hash (the same secrets, drawn from the same source).
RunOutcome PrintEntropyAndWrite(const CommandLine& line, double bits, BatchWriter& writer,
                                SecretSource* hashed = nullptr);
