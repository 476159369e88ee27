// Runs the file-output command's writing step (what follows an accepted batch dialog) once and prints how long it
// took, so that it can be set beside sorvatgen writing the same batch.
//
//   fileout_batch_bench FILE COUNT LENGTH [crlf|cr|lf]
//
// The rules are those of a new document (letters of both cases, digits) at a fixed LENGTH; sorvatgen's defaults
// are the same, so `sorvatgen -n COUNT -l LENGTH --eol EOL -o FILE` writes a batch of the same shape.

#include "app/fileout/BatchOutput.h"
#include "engine/batch/LineEnding.h"
#include "engine/password/GenerationSettings.h"
#include "engine/random/ChaChaRandom.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE COUNT LENGTH [crlf|cr|lf]\n", argv[0]);
        return 2;
    }
    LineEnding eol = LineEnding::CrLf;
    if (argc > 4) {
        eol = LineEnding::None;
        for (const LineEndingEntry& entry : LineEndings)
            if (entry.Name == std::string_view(argv[4]))
                eol = entry.Ending;
    }
    GenerationSettings settings;
    settings.NumOption = LengthMode::Fixed;
    settings.FixNumber = std::atoi(argv[3]);

    ScriptedPrompts prompts;
    prompts.answers.push_back(Prompts::Button::Ok);
    ChaChaRandom random;
    QElapsedTimer clock;
    clock.start();
    const bool ok = WriteBatchFile(
        nullptr, prompts, {QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]), IndexOf(eol)}, settings, random);
    const qint64 ms = clock.elapsed();
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(prompts.errors.value(0)));
        return 1;
    }
    std::printf("%lld ms\n", static_cast<long long>(ms));
    return 0;
}
