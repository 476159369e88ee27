#include "app/passphrase/PassphraseForm.h"
#include "app/passphrase/WordDrawBuilder.h"
#include "engine/random/ChaChaRandom.h"
#include "persist/WordListFile.h"
#include "platform/ClipboardEraser.h"
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <random>

// The passphrase dialog over a 16 MiB word list: the time from a keystroke in the separator field to the window's
// next paint, while the words for the new separator are built behind it (busy: keystrokes answered while a
// rebuild ran; rebuild_ms: from the last keystroke until its words were ready).
namespace {
// Distinct lower-case words of 9 letters, one per line, up to the largest list the dialog reads.
QString WriteBigList(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> letter('a', 'z');
    QByteArray text;
    text.reserve(MaxWordListFileSize);
    char word[10];
    word[9] = '\n';
    while (text.size() + 10 <= MaxWordListFileSize) {
        for (int i = 0; i < 9; ++i)
            word[i] = static_cast<char>(letter(random));
        text.append(word, 10);
    }
    file.write(text);
    return path;
}

// Counts the paints of a window's widgets.
class PaintWatch : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void WaitUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

void Type(QWidget* field, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
}

void KeystrokeToPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString list = WriteBigList(dir);
    QtPrompts prompts;
    ChaChaRandom random;
    ClipboardEraser clipboard;
    TfrmPassphrase dialog(prompts, random, clipboard, {PassphraseSettings{}, list});
    dialog.show();
    WaitUntil([&] { return !dialog.Builder().Busy(); });
    auto* separator = dialog.findChild<QLineEdit*>(QStringLiteral("txtSeparator"));
    separator->setFocus();
    separator->end(false);
    PaintWatch watch;
    for (QWidget* w : dialog.findChildren<QWidget*>())
        w->installEventFilter(&watch);

    // Each keystroke changes the separator, so each starts a rebuild of the 1.7 million words; the next comes
    // while that rebuild still runs, as when someone types on.
    QElapsedTimer sinceLast;
    for (auto _ : state) {
        const bool add = separator->text().size() == 1;
        QElapsedTimer clock;
        const int before = watch.paints;
        clock.start();
        sinceLast.start();
        Type(separator, add ? Qt::Key_Plus : Qt::Key_Backspace, add ? QStringLiteral("+") : QString());
        WaitUntil([&] { return watch.paints > before; });
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["busy"] += dialog.Builder().Busy() ? 1 : 0;
    }
    // From the last keystroke until its words are ready, for comparison.
    WaitUntil([&] { return !dialog.Builder().Busy(); });
    state.counters["rebuild_ms"] = static_cast<double>(sinceLast.nsecsElapsed()) / 1e6;
    state.counters["words"] = static_cast<double>(dialog.Draw() ? dialog.Draw()->Size() : 0);
    state.counters["builds"] = dialog.Builder().Builds();
}
BENCHMARK(KeystrokeToPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
