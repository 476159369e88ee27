#include "CommandGuard.h"

#include "common/AppError.h"
#include "common/BoundedRead.h"
#include "platform/Prompts.h"

#include <QCoreApplication>

#include <cstring>

namespace {
QString AppErrorMessage(const AppError& error)
{
    const QString path = QString::fromStdString(error.Path());
    switch (error.ErrorKind()) {
    case AppError::Kind::CannotWrite:
        return QCoreApplication::translate("CommandGuard", "%1 に書き込めません").arg(path);
    case AppError::Kind::CannotCreate:
        return QCoreApplication::translate("CommandGuard", "ファイル %1 を作成できません").arg(path);
    case AppError::Kind::WriteFailed:
        return QCoreApplication::translate("CommandGuard", "ファイル %1 に書き込めません: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error.ErrorNumber())));
    case AppError::Kind::SettingFailed:
        return QCoreApplication::translate("CommandGuard", "'%1' の設定に失敗しました").arg(path);
    case AppError::Kind::CannotRead:
        return QCoreApplication::translate("CommandGuard", "ファイル %1 を読み込めません: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error.ErrorNumber())));
    case AppError::Kind::NotRegular:
        return QCoreApplication::translate("CommandGuard", "ファイル %1 を読み込めません: 通常のファイルではありません")
            .arg(path);
    case AppError::Kind::TooLarge:
        return QCoreApplication::translate("CommandGuard", "ファイル %1 を読み込めません: %2 を超える大きさです")
            .arg(path, QString::fromStdString(SizeText(error.Limit())));
    case AppError::Kind::TargetNotRegular:
        return QCoreApplication::translate("CommandGuard", "%1 に書き込めません: 通常のファイルではありません")
            .arg(path);
    }
    return path;
}
} // namespace

QString FailureMessage(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const AppError*>(&failure))
        return AppErrorMessage(*error);
    return QString::fromUtf8(failure.what());
}

bool RunCommand(Prompts& prompts, QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        prompts.ShowError(parent, FailureMessage(e));
    }
    return false;
}
