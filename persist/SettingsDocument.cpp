#include "SettingsDocument.h"

#include "DocumentKeys.h"
#include "ProfileEdit.h"

namespace {

template <class... F> struct Overload : F...
{
    using F::operator()...;
};
template <class... F> Overload(F...) -> Overload<F...>;

} // namespace

QString SymbolSwitchesToText(const SymbolSwitches& marks)
{
    QString text;
    text.reserve(static_cast<qsizetype>(marks.size()));
    for (const bool on : marks)
        text += on ? u'1' : u'0';
    return text;
}

SymbolSwitches SymbolSwitchesFromText(const QString& text)
{
    SymbolSwitches marks{};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const auto at = static_cast<qsizetype>(i);
        marks[i] = at < text.size() && text[at] == u'1';
    }
    return marks;
}

OptionRecord ReadSettingsDocument(const QString& path, MissingFile missing)
{
    const ProfileEdit file(path, missing);
    const OptionRecord defaults;
    OptionRecord record;
    for (const DocumentKey& entry : DocumentKeyTable) {
        const QString section = QString::fromLatin1(entry.Section);
        const QString key = QString::fromLatin1(entry.Key);
        std::visit(
            Overload{
                [&](int OptionRecord::*field) { record.*field = file.ReadInt(section, key, defaults.*field); },
                [&](bool OptionRecord::*field) { record.*field = file.ReadFlag(section, key, defaults.*field); },
                [&](SymbolSwitches OptionRecord::*field) {
                    record.*field =
                        SymbolSwitchesFromText(file.ReadText(section, key, SymbolSwitchesToText(defaults.*field)));
                },
                [&](QString OptionRecord::*field) { record.*field = file.ReadText(section, key, defaults.*field); },
            },
            entry.Field);
    }
    return record;
}

void WriteSettingsDocument(const QString& path, const OptionRecord& record)
{
    const OptionRecord written = AsControlsHold(record);

    ProfileEdit file(path);
    for (const char* section : DocumentRemovedSections)
        file.RemoveSection(QString::fromLatin1(section));
    for (const DocumentKey& entry : DocumentKeyTable) {
        const QString section = QString::fromLatin1(entry.Section);
        const QString key = QString::fromLatin1(entry.Key);
        std::visit(Overload{
                       [&](int OptionRecord::*field) { file.WriteInt(section, key, written.*field); },
                       [&](bool OptionRecord::*field) { file.WriteFlag(section, key, written.*field); },
                       [&](SymbolSwitches OptionRecord::*field) {
                           file.WriteText(section, key, SymbolSwitchesToText(written.*field));
                       },
                       [&](QString OptionRecord::*field) { file.WriteText(section, key, written.*field); },
                   },
                   entry.Field);
    }
    file.Commit();
}
