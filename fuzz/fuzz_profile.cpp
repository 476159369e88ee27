// Profile text: arbitrary bytes as an INI file. Every read (values, integers, flags, key lists) returns; then a few
// writes, through the one-call-at-a-time accessor or a single committed edit, and a fresh reader must give exactly
// the values written, every key list as it was with the new keys after it, and every section and key the writes
// did not touch with its old value. The input's last bytes choose the writes; the rest is the file.
#include "fuzz/support/Property.h"
#include "fuzz/support/Scratch.h"
#include "persist/ProfileEdit.h"
#include "persist/ProfileFile.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <vector>

namespace {

// Names the program writes, and a few of another kind: non-ASCII, blanks inside, letter case changed.
const char* const KnownNames[] = {
    "StringCount", "NumOption",  "FixNumber", "UsedPattern", "Alphabet",  "Need",    "UsedMark",   "ETC", "LikeString",
    "Main",        "Make2Copy",  "MRU",       "0",           "9",         "FileOut", "InitialDir", "Lot", "CRLF",
    "etc",         "likestring", "名前",      "Ｋｅｙ",      "two words", "x",       "Fuzz",       "Key",
};

// Value pieces: blanks and quotes at either end, the characters the format gives a meaning, text in and out of
// Shift-JIS, half-width katakana (whose Shift-JIS bytes can look like UTF-8), a replacement character.
const char* const ValuePieces[] = {
    "",
    " ",
    "\t",
    "\"",
    "'",
    "a",
    "=",
    ";",
    "[",
    "]",
    "\\",
    "~",
    "日本語",
    "ﾂ",
    "｡",
    "ｱ",
    "ﾃｽ",
    "ｼﾞ",
    "¥",
    "０",
    "€",
    "😀",
    "¡",
    "\xEF\xBF\xBD",
    "Z:\\フォルダ\\",
    "1",
    "-7",
    "0x1F",
    "TRUE",
};

// The fuzzer keeps its names and values as Qt text: the toolkit's comparison and decoders are the independent
// measure the reader is held to.
bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::string S(const QString& text)
{
    return text.toStdString();
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QStringList Q(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << Q(text);
    return list;
}

// The section names a reader could see, found without the reader: lines that start with "[" in either encoding.
QStringList SectionsIn(const QByteArray& bytes)
{
    QStringList names;
    QStringDecoder sjis("Shift_JIS", QStringConverter::Flag::Stateless);
    for (const QString& text : {QString::fromUtf8(bytes), QString(sjis.decode(bytes))}) {
        for (QString line : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
            line = line.left(line.indexOf(QChar(u'\0')) < 0 ? line.size() : line.indexOf(QChar(u'\0')));
            line = line.trimmed();
            if (!line.startsWith(u'['))
                continue;
            const qsizetype close = line.indexOf(u']');
            const QString name = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

// A name as the program writes them: no blanks at its ends, nothing the format would read as structure.
bool Writable(const QString& name, bool section)
{
    if (name.isEmpty() || name != name.trimmed() || name.contains(u'\r') || name.contains(u'\n') ||
        name.contains(QChar(u'\0')) || name.contains(u'\t'))
        return false;
    if (section)
        return !name.contains(u']');
    return !name.contains(u'=') && !name.startsWith(u'[') && !name.startsWith(u';');
}

struct Entry
{
    QString Section, Key, Value;
};

struct Snapshot
{
    std::vector<Entry> Entries;
    std::vector<std::pair<QString, QStringList>> Keys; // per section, as listed
};

Snapshot ReadAll(const std::string& path, const QStringList& sections)
{
    const ProfileEdit reader(path);
    const ProfileFile single(path);
    Snapshot snapshot;
    const QString absent = QStringLiteral("\x01absent");
    for (const QString& section : sections) {
        const QStringList keys = Q(reader.ListKeys(S(section)));
        if (snapshot.Keys.empty()) {
            // The one-call-at-a-time accessor reads the same file the same way.
            std::vector<std::string> listed;
            single.ListKeys(S(section), listed);
            Expect(Q(listed) == keys, "the two accessors list different keys");
            Expect(single.ReadText(S(section), "Key", "?") == reader.ReadText(S(section), "Key", "?"),
                   "the two accessors read different values");
        }
        snapshot.Keys.emplace_back(section, keys);
        for (const QString& key : keys) {
            const std::string raw = reader.ReadText(S(section), S(key), S(absent));
            const QString value = Q(raw);
            Expect(value != absent, "a listed key has no value");
            const int number = reader.ReadInt(S(section), S(key), 7);
            Expect(reader.ReadFlag(S(section), S(key), true) == (reader.ReadInt(S(section), S(key), 1) != 0),
                   "a flag is not its number");
            bool plain = false;
            const int decimal = value.toInt(&plain);
            // Qt skips leading white space and a U+FEFF and takes a '+'; the profile functions take none of them: the
            // comparison holds for a value that starts with a digit or a minus sign. The raw bytes decide, since
            // QString::fromUtf8 drops a leading byte order mark.
            const bool numeric = !raw.empty() && (raw.front() == '-' || (raw.front() >= '0' && raw.front() <= '9'));
            if (plain && numeric)
                Expect(number == decimal, "a plain decimal reads as another number");
            snapshot.Entries.push_back({section, key, value});
        }
    }
    return snapshot;
}

QString PickName(FuzzedDataProvider& in, const QStringList& found, bool section)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        QString name;
        if (!found.isEmpty() && in.ConsumeBool())
            name = found.at(in.ConsumeIntegralInRange<qsizetype>(0, found.size() - 1));
        else
            name = QString::fromUtf8(in.PickValueInArray(KnownNames));
        if (Writable(name, section))
            return name;
    }
    return section ? QStringLiteral("Fuzz") : QStringLiteral("Key");
}

QString PickValue(FuzzedDataProvider& in)
{
    QString value;
    const int pieces = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < pieces; ++i)
        value += QString::fromUtf8(in.PickValueInArray(ValuePieces));
    return value;
}

enum class Kind
{
    Text,
    Int,
    Flag,
    Remove
};

struct Write
{
    Kind What;
    QString Section, Key, Text; // Text: what a reader must give back
    int Number = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    // The writes come from the end of the input, so that a seed file keeps nearly all of its text.
    const int writeCount = in.ConsumeIntegralInRange(1, 4);
    const bool oneCallAtATime = in.ConsumeBool();
    std::vector<std::uint8_t> plan;
    for (int i = 0; i < 24 && in.remaining_bytes() > 0; ++i)
        plan.push_back(in.ConsumeIntegral<std::uint8_t>());
    const std::vector<std::uint8_t> file = in.ConsumeRemainingBytes<std::uint8_t>();

    const std::string pathBytes = ScratchPath("profile.ini");
    WriteBytes(pathBytes, file.data(), file.size());
    const std::string& path = pathBytes;

    QStringList sections = SectionsIn(QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())));
    for (const char* known : KnownNames)
        sections << QString::fromUtf8(known);
    const Snapshot before = ReadAll(path, sections);

    FuzzedDataProvider choose(plan.data(), plan.size());
    QStringList foundKeys;
    for (const Entry& e : before.Entries)
        foundKeys << e.Key;
    std::vector<Write> writes;
    for (int i = 0; i < writeCount; ++i) {
        Write w;
        w.What = static_cast<Kind>(choose.ConsumeIntegralInRange(0, 3));
        w.Section = PickName(choose, sections, true);
        w.Key = PickName(choose, foundKeys, false);
        switch (w.What) {
        case Kind::Text:
            w.Text = PickValue(choose);
            break;
        case Kind::Int:
            w.Number = choose.ConsumeIntegral<int>();
            w.Text = QString::number(w.Number);
            break;
        case Kind::Flag:
            w.Number = choose.ConsumeBool();
            w.Text = w.Number ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case Kind::Remove:
            break;
        }
        writes.push_back(w);
    }

    // SORVAT_FUZZ_TRACE=1 prints the writes, for reading a found input.
    if (std::getenv("SORVAT_FUZZ_TRACE")) {
        for (const Write& w : writes)
            std::fprintf(stderr, "%s %d [%s] %s = '%s'\n", oneCallAtATime ? "one call" : "one edit", int(w.What),
                         w.Section.toUtf8().constData(), w.Key.toUtf8().constData(), w.Text.toUtf8().constData());
    }
    const auto apply = [](auto& target, const Write& w) {
        switch (w.What) {
        case Kind::Text:
            target.WriteText(S(w.Section), S(w.Key), S(w.Text));
            break;
        case Kind::Int:
            target.WriteInt(S(w.Section), S(w.Key), w.Number);
            break;
        case Kind::Flag:
            target.WriteFlag(S(w.Section), S(w.Key), w.Number != 0);
            break;
        case Kind::Remove:
            target.RemoveSection(S(w.Section));
            break;
        }
    };
    if (oneCallAtATime) {
        ProfileFile target(path);
        for (const Write& w : writes)
            apply(target, w);
    } else {
        ProfileEdit target(path);
        for (const Write& w : writes)
            apply(target, w);
        target.Commit();
    }

    // What a fresh reader must see: for each section, the keys in order and the value of every key.
    const ProfileEdit after(path);
    const QString absent = QStringLiteral("\x01absent");
    for (const auto& [section, keysBefore] : before.Keys) {
        QStringList expected = keysBefore;
        for (const Write& w : writes) {
            if (!SameName(w.Section, section))
                continue;
            if (w.What == Kind::Remove) {
                expected.clear();
            } else if (std::none_of(expected.begin(), expected.end(),
                                    [&](const QString& k) { return SameName(k, w.Key); })) {
                expected << w.Key;
            }
        }
        if (Q(after.ListKeys(S(section))) != expected)
            PropertyBroken("the keys of [" + section.toStdString() + "] are not the old ones and then the new ones");
    }
    for (const Entry& e : before.Entries) {
        const bool touched = std::any_of(writes.begin(), writes.end(), [&](const Write& w) {
            return SameName(w.Section, e.Section) && (w.What == Kind::Remove || SameName(w.Key, e.Key));
        });
        if (!touched && Q(after.ReadText(S(e.Section), S(e.Key), S(absent))) != e.Value)
            PropertyBroken("[" + e.Section.toStdString() + "] " + e.Key.toStdString() + " lost its value '" +
                           e.Value.toStdString() + "'");
    }
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const Write& w = writes[i];
        if (w.What == Kind::Remove)
            continue;
        // The last write to a key counts, unless its section was removed after it.
        const bool later = std::any_of(writes.begin() + std::ptrdiff_t(i) + 1, writes.end(), [&](const Write& v) {
            return SameName(v.Section, w.Section) && (v.What == Kind::Remove || SameName(v.Key, w.Key));
        });
        if (later)
            continue;
        const QString read = Q(after.ReadText(S(w.Section), S(w.Key), S(absent)));
        if (read != w.Text)
            PropertyBroken("[" + w.Section.toStdString() + "] " + w.Key.toStdString() + " written as '" +
                           w.Text.toStdString() + "' reads back as '" + read.toStdString() + "'");
        if (w.What == Kind::Int)
            Expect(after.ReadInt(S(w.Section), S(w.Key), 0) == w.Number, "a written number reads back as another");
        if (w.What == Kind::Flag)
            Expect(after.ReadFlag(S(w.Section), S(w.Key), w.Number == 0) == (w.Number != 0), "a written flag flips");
    }
    return 0;
}
