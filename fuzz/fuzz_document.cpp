// Settings document: arbitrary bytes read as a document give a record; saving that record and reading it again
// gives the same record, as the option controls hold it (a length mode of 0 or 1, a case option of 0, 1 or 2, lengths
// as a three-digit field shows them), and
// saving the same record over the saved file leaves it byte for byte as it was. The record turned into generation
// settings gives passwords that obey the rules of the record itself, checked without the generator's code.
#include "engine/password/PasswordGenerator.h"
#include "engine/random/ChaChaRandom.h"
#include "fuzz/support/PasswordRules.h"
#include "fuzz/support/Property.h"
#include "fuzz/support/RecordRules.h"
#include "fuzz/support/Scratch.h"
#include "fuzz/support/ScriptedSource.h"
#include "persist/OptionRecord.h"
#include "persist/SettingsDocument.h"

#include <functional>

namespace {

void CheckPassword(const OptionRecord& record, const std::string& password, const char* source)
{
    const std::string broken = BrokenRule(RulesOf(record), password);
    if (!broken.empty())
        PropertyBroken(std::string(source) + ": '" + password + "': " + broken);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string pathBytes = ScratchPath("document.SvT");
    WriteBytes(pathBytes, data, size);
    const std::string& path = pathBytes;

    const OptionRecord read = ReadSettingsDocument(path);
    WriteSettingsDocument(path, read);
    const OptionRecord again = ReadSettingsDocument(path);
    if (!(again == AsControlsHold(read)))
        PropertyBroken("a saved record reads back as another");
    Expect(HeldByControls(again), "a saved record holds what no option control can show");
    // The first save over a file moves the rewritten sections behind ETC; from then on a save of the same record
    // leaves the file as it is.
    WriteSettingsDocument(path, again);
    const std::string saved = ReadBytes(path);
    WriteSettingsDocument(path, again);
    Expect(ReadBytes(path) == saved, "saving the same record again changes the file");

    const GenerationSettings settings = ToGenerationSettings(read);
    const auto seed = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), size));
    ChaChaRandom stream(seed);
    PasswordGenerator<ChaChaRandom> generator(settings, stream);
    for (int i = 0; i < 3; ++i)
        CheckPassword(read, generator.Generate(), "production stream");
    ScriptedSource plain({}, seed);
    CheckPassword(read, GeneratePassword(settings, plain), "one draw at a time");
    return 0;
}
