#pragma once

#include "engine/hash/HashScheme.h"

#include <QString>

#include <optional>

struct GenerationSettings;
class Prompts;
class QWidget;
class RandomSource;

// What the batch dialog accepted.
struct BatchRequest
{
    BatchRequest(QString fileName, int count, int crlfIndex, std::optional<HashScheme> hash = {})
        : FileName(std::move(fileName)), Count(count), CrlfIndex(crlfIndex), Hash(hash)
    {
    }

    QString FileName;
    int Count = 0;
    int CrlfIndex = 0;              // the batch dialog's list index
    std::optional<HashScheme> Hash; // a hash beside each password, at its library's default cost
};

// Writes the passwords under the busy cursor, replacing the file only when every line is written. Failures go to the
// error handler with the file as it was; only a batch that ended normally is followed by "終了しました。" (owned by
// owner). Returns whether it ended normally. With a hash, each line is the password, a tab and its hash, made on
// every core under a progress window that can cancel (cancelled: nothing written, nothing said).
bool WriteBatchFile(QWidget* owner, Prompts& prompts, const BatchRequest& request, const GenerationSettings& settings,
                    RandomSource& random);

// The file-output command: shows the batch dialog over parent and, when the user accepts it, writes the batch with
// the given rules. The dialog is gone when this returns.
void RunBatchOutput(QWidget* parent, Prompts& prompts, const QString& prefsPath, const GenerationSettings& settings,
                    RandomSource& random);
