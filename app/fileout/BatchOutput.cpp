#include "BatchOutput.h"

#include "app/CommandGuard.h"
#include "app/fileout/FileOut.h"
#include "app/fileout/HashProgress.h"
#include "engine/batch/BatchWriter.h"
#include "engine/batch/LineEnding.h"
#include "engine/batch/PendingOutput.h"
#include "engine/hash/HashError.h"
#include "engine/hash/HashedBatch.h"
#include "engine/password/GenerationSettings.h"
#include "engine/password/PasswordGenerator.h"
#include "engine/password/PasswordSecrets.h"
#include "engine/random/ChaChaRandom.h"
#include "platform/BusyCursor.h"
#include "platform/NativePath.h"
#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <type_traits>

namespace {
QString HashFailure(const HashError& error)
{
    switch (error.ErrorKind()) {
    case HashError::Kind::LibraryMissing:
        return QCoreApplication::translate("BatchOutput",
                                           "パスワードのハッシュを作れません。libcrypt を読み込めません：%1")
            .arg(QString::fromLocal8Bit(error.Detail().c_str()));
    case HashError::Kind::Failed:
        return QCoreApplication::translate("BatchOutput", "パスワードのハッシュを作れません：%1")
            .arg(QString::fromLocal8Bit(std::strerror(error.ErrorNumber())));
    case HashError::Kind::Mismatch:
        return QCoreApplication::translate("BatchOutput",
                                           "作ったハッシュがパスワードと一致しません。ファイルは書き出していません。");
    case HashError::Kind::KnownAnswer:
        return QCoreApplication::translate("BatchOutput",
                                           "%1 のライブラリが既知のパスワードとソルトに誤ったハッシュを返しました。"
                                           "ライブラリが壊れているおそれがあります。ファイルは書き出していません。")
            .arg(QString::fromStdString(error.Detail()));
    case HashError::Kind::TooLong:
        break;
    case HashError::Kind::EmptyPassword:
        return QCoreApplication::translate(
            "BatchOutput",
            "使える文字がないため、パスワードが空になります。空のパスワードのハッシュは書き出しません。");
    }
    return QCoreApplication::translate(
        "BatchOutput", "bcrypt はパスワードの先頭 72 バイトしか使いません。文字数を 72 以下にしてください。");
}

// Drawn from the same source by the same generator as a batch without hashes: the passwords do not change because
// hashes are asked for. Returns false when cancelled.
bool WriteHashedFile(QWidget* owner, const BatchRequest& request, const GenerationSettings& settings,
                     RandomSource& random)
{
    return WithConcreteSource(random, [&](auto& source) {
        using Source = std::remove_reference_t<decltype(source)>;
        PasswordGenerator<Source> generator(settings, source);
        PasswordSecrets<Source> secrets(generator);
        HashedBatch batch(secrets, DefaultHashSettings(*request.Hash));
        const auto count = static_cast<std::size_t>(std::max(request.Count, 0));
        try {
            RunWithHashProgress(owner, batch, request.Count, [&] {
                PendingOutput output = PendingOutput::ToFile(NativePath(request.FileName));
                batch.WritePairs(output, count, LineEndingFromIndex(request.CrlfIndex));
            });
        } catch (const BatchStopped&) {
            return false;
        }
        return true;
    });
}

// The hashed batch: checked before any work, then written under its progress window. False when it failed (the
// user is told) or was cancelled.
bool WriteHashed(QWidget* owner, Prompts& prompts, const BatchRequest& request, const GenerationSettings& settings,
                 RandomSource& random)
{
    const auto longest = static_cast<std::size_t>(LengthsOf(EffectiveSettings(settings)).Longest);
    std::optional<QString> failure;
    if (!HashTakesLength(*request.Hash, longest))
        failure = HashFailure(HashError(HashError::Kind::TooLong, 0, longest));
    bool written = false;
    if (!failure) {
        try {
            written = WriteHashedFile(owner, request, settings, random);
        } catch (const HashError& e) {
            failure = HashFailure(e);
        } catch (const std::exception& e) {
            failure = FailureMessage(e);
        }
    }
    if (failure)
        prompts.ShowError(owner, *failure);
    return written;
}

// The batch without hashes. False when it failed (the user is told).
bool WritePlain(QWidget* owner, Prompts& prompts, const BatchRequest& request, const GenerationSettings& settings,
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
    return true;
}
} // namespace

bool WriteBatchFile(QWidget* owner, Prompts& prompts, const BatchRequest& request, const GenerationSettings& settings,
                    RandomSource& random)
{
    const bool written = request.Hash ? WriteHashed(owner, prompts, request, settings, random)
                                      : WritePlain(owner, prompts, request, settings, random);
    if (!written)
        return false;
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
    std::optional<HashScheme> hash;
    if (dialog.HashIndex > 0 && dialog.HashIndex <= static_cast<int>(HashSchemes.size()))
        hash = HashSchemes[static_cast<std::size_t>(dialog.HashIndex - 1)].Scheme;
    WriteBatchFile(&dialog, prompts, {dialog.OutFileName, dialog.OutCount, dialog.CrlfIndex, hash}, settings, random);
}
