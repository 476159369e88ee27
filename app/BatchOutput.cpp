#include "BatchOutput.h"

#include "BatchWriter.h"
#include "BusyCursor.h"
#include "CommandGuard.h"
#include "FileOut.h"
#include "GenerationSettings.h"
#include "LineEnding.h"
#include "NativePath.h"
#include "Prompts.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <exception>
#include <optional>

bool WriteBatchFile(QWidget* owner, Prompts& prompts, const BatchRequest& request, const GenerationSettings& settings,
                    RandomSource& random)
{
    std::size_t empty = 0;
    std::optional<QString> failure;
    {
        const BusyCursor busy;
        try {
            BatchWriter writer(settings, random);
            empty = writer.WriteFile(NativePath(request.FileName), static_cast<std::size_t>(std::max(request.Count, 0)),
                                     LineEndingFromIndex(request.CrlfIndex));
        } catch (const std::exception& e) {
            failure = FailureMessage(e);
        }
    }
    if (failure) {
        prompts.ShowError(owner, *failure);
        return false;
    }
    // One beep for the whole batch: a beep per empty line would keep the program sounding long after the write.
    if (empty > 0)
        prompts.Beep();

    prompts.ShowMessage(owner, Prompts::Notice(QStringLiteral("Sorvat"),
                                               QCoreApplication::translate("BatchOutput", "終了しました。"),
                                               Prompts::Icon::Information));
    return true;
}

void RunBatchOutput(QWidget* parent, Prompts& prompts, const QString& prefsPath, const GenerationSettings& settings,
                    RandomSource& random)
{
    TfrmFileOut dialog(prompts, prefsPath, parent);
    dialog.exec();
    if (!dialog.Accepted)
        return;
    WriteBatchFile(&dialog, prompts, {dialog.OutFileName, dialog.OutCount, dialog.CrlfIndex}, settings, random);
}
