#pragma once

#include <QString>

struct GenerationSettings;
class Prompts;
class QWidget;
class RandomSource;

// What the batch dialog accepted.
struct BatchRequest
{
    QString FileName;
    int Count = 0;
    int CrlfIndex = 0; // the batch dialog's list index
};

// Writes the passwords under the busy cursor, replacing the file only when every line is written. Failures go to the
// error handler with the file as it was; only a batch that ended normally is followed by "終了しました。" (owned by
// owner). Returns whether it ended normally.
bool WriteBatchFile(QWidget* owner, Prompts& prompts, const BatchRequest& request, const GenerationSettings& settings,
                    RandomSource& random);

// The file-output command: shows the batch dialog over parent and, when the user accepts it, writes the batch with
// the given rules. The dialog is gone when this returns.
void RunBatchOutput(QWidget* parent, Prompts& prompts, const QString& prefsPath, const GenerationSettings& settings,
                    RandomSource& random);
