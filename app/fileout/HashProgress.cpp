#include "HashProgress.h"

#include "engine/hash/HashedBatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

void RunWithHashProgress(QWidget* owner, HashedBatch& batch, int total, const std::function<void()>& work)
{
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> finished{false};
    batch.SetStopFlag(&stop);
    batch.SetProgress([&done](std::size_t count, std::size_t) { done = count; });

    QProgressDialog progress(owner);
    progress.setObjectName(QStringLiteral("dlgHashProgress"));
    progress.setWindowTitle(QCoreApplication::translate("BatchOutput", "ファイル出力"));
    progress.setLabelText(QCoreApplication::translate("BatchOutput", "パスワードのハッシュを計算しています..."));
    progress.setCancelButtonText(QCoreApplication::translate("BatchOutput", "キャンセル"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setRange(0, total);
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] {
        stop = true;
        progress.setLabelText(QCoreApplication::translate("BatchOutput", "取り消しています..."));
    });

    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });

    // The thread is polled, not signalled: nothing of Qt is touched from it.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        progress.setValue(static_cast<int>(done.load()));
        if (finished)
            loop.quit();
    });
    poll.start(50);
    progress.show();
    loop.exec();
    worker.join();
    batch.SetStopFlag(nullptr);
    batch.SetProgress({});
    if (failure)
        std::rethrow_exception(failure);
}
