#include "SettingsDocument.h"

#include "persist/DocumentKeys.h"
#include "persist/ProfileEdit.h"

namespace {

template <class... F> struct Overload : F...
{
    using F::operator()...;
};
template <class... F> Overload(F...) -> Overload<F...>;

} // namespace

std::string SymbolSwitchesToText(const SymbolSwitches& marks)
{
    std::string text;
    text.reserve(marks.size());
    for (const bool on : marks)
        text += on ? '1' : '0';
    return text;
}

SymbolSwitches SymbolSwitchesFromText(std::string_view text)
{
    SymbolSwitches marks{};
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] = i < text.size() && text[i] == '1';
    return marks;
}

OptionRecord ReadSettingsDocument(const std::string& path, MissingFile missing)
{
    const ProfileEdit file(path, missing);
    const OptionRecord defaults;
    OptionRecord record;
    for (const DocumentKey& entry : DocumentKeyTable) {
        const std::string_view section = entry.Section;
        const std::string_view key = entry.Key;
        std::visit(
            Overload{
                [&](int OptionRecord::*field) { record.*field = file.ReadInt(section, key, defaults.*field); },
                [&](bool OptionRecord::*field) { record.*field = file.ReadFlag(section, key, defaults.*field); },
                [&](SymbolSwitches OptionRecord::*field) {
                    record.*field =
                        SymbolSwitchesFromText(file.ReadText(section, key, SymbolSwitchesToText(defaults.*field)));
                },
                [&](std::string OptionRecord::*field) { record.*field = file.ReadText(section, key, defaults.*field); },
            },
            entry.Field);
    }
    return record;
}

void WriteSettingsDocument(const std::string& path, const OptionRecord& record)
{
    const OptionRecord written = AsControlsHold(record);

    ProfileEdit file = ProfileEdit::ToSave(path);
    for (const char* section : DocumentRemovedSections)
        file.RemoveSection(section);
    for (const DocumentKey& entry : DocumentKeyTable) {
        const std::string_view section = entry.Section;
        const std::string_view key = entry.Key;
        std::visit(Overload{
                       [&](int OptionRecord::*field) { file.WriteInt(section, key, written.*field); },
                       [&](bool OptionRecord::*field) { file.WriteFlag(section, key, written.*field); },
                       [&](SymbolSwitches OptionRecord::*field) {
                           file.WriteText(section, key, SymbolSwitchesToText(written.*field));
                       },
                       [&](std::string OptionRecord::*field) { file.WriteText(section, key, written.*field); },
                   },
                   entry.Field);
    }
    file.Commit();
}
