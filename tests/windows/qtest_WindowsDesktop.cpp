// The window's registry work on Windows, through the window's own commands where it has one: the file association
// of the Tools menu, the About box's clean-up, and where the preferences file goes.
#include "app/about/About.h"
#include "platform/AssociationWindows.h"
#include "platform/PrefsLocation.h"
#include "tests/app/qtest_main_harness.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <algorithm>

namespace {

std::wstring Wide(const QString& text)
{
    return text.toStdWString();
}

// A key below HKEY_CURRENT_USER with its default value; none when the key is absent. A key without a default value
// reads as "(none)".
std::optional<QString> DefaultOf(const QString& key)
{
    const std::optional<RegistryKey> opened = RegistryKey::Open(HKEY_CURRENT_USER, Wide(key));
    if (!opened)
        return std::nullopt;
    const std::optional<std::wstring> value = opened->DefaultValue();
    return value ? QString::fromStdWString(*value) : QStringLiteral("(none)");
}

// The bytes the default value takes in the registry.
DWORD StoredSize(const QString& key)
{
    DWORD bytes = 0;
    // With a null buffer RegGetValueW reports only the size, in bytes and with the terminating
    // zero counted.
    RegGetValueW(HKEY_CURRENT_USER, Wide(key).c_str(), nullptr, RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr, nullptr, &bytes);
    return bytes;
}

// Makes a tree below root from paths: "A/B/" is a key, "A/B/v" a value v in key A/B.
void MakeTree(const QString& root, const QStringList& paths)
{
    // Each path needs at least one '/'. "A/B/v" is cut at its last slash into the key root\A\B and
    // the value v; "A/B/" leaves the value empty, so only the key is made. Missing parent keys are
    // made along the way.
    for (const QString& path : paths) {
        const qsizetype slash = path.lastIndexOf(u'/');
        const QString key = root + u'\\' + QString(path.left(slash)).replace(u'/', u'\\');
        const RegistryKey made = RegistryKey::Create(HKEY_CURRENT_USER, Wide(key));
        const QString value = path.mid(slash + 1);
        if (!value.isEmpty()) {
            HKEY handle = nullptr;
            RegOpenKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, KEY_SET_VALUE, &handle);
            // The size is in bytes: "x" and its terminating zero are two UTF-16 units, hence 4.
            // The data does not matter, since Tree lists names only.
            RegSetValueExW(handle, Wide(value).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(L"x"), 4);
            RegCloseKey(handle);
        }
    }
}

// The tree below root as sorted relative paths in the form MakeTree takes, keys with a trailing '/', a key's
// default value as "@".
QStringList Tree(const QString& root)
{
    QStringList out;
    // A lambda cannot call itself by name, so it is handed to itself as self. relative is empty at
    // the root and otherwise ends in '/', so names can be appended to it: "TarVix/" and "Sorvat"
    // give "TarVix/Sorvat/".
    const auto walk = [&](const auto& self, const QString& relative) -> void {
        const QString key = relative.isEmpty() ? root : root + u'\\' + QString(relative).replace(u'/', u'\\');
        // An absent key adds nothing, so a missing root and an empty one both give an empty list.
        const std::optional<RegistryKey> opened = RegistryKey::Open(HKEY_CURRENT_USER, Wide(key));
        if (!opened)
            return;
        HKEY handle = nullptr;
        RegOpenKeyExW(HKEY_CURRENT_USER, Wide(key).c_str(), 0, KEY_QUERY_VALUE, &handle);
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            // RegEnumValueW takes the buffer's size in characters here and overwrites it with the
            // name's length, so it has to be set again for each value. Names must be shorter than
            // 256 characters, since any failure ends the loop.
            DWORD length = 256;
            if (RegEnumValueW(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            // The default value has an empty name and is listed only when it has been set.
            out << relative + (length == 0 ? QStringLiteral("@") : QString::fromWCharArray(name, length));
        }
        RegCloseKey(handle);
        for (const std::wstring& sub : opened->SubkeyNames()) {
            const QString child = relative + QString::fromStdWString(sub) + u'/';
            out << child;
            self(self, child);
        }
    };
    walk(walk, QString());
    // The registry promises no order. Sorting by code unit makes lists comparable, so expected
    // lists have to be in that order too: '.' before '@', then capitals, then small letters.
    std::sort(out.begin(), out.end());
    return out;
}

// A key of the test's own below HKEY_CURRENT_USER\Software\SorvatTests, deleted with everything below it at the end.
class ScratchKey
{
public:
    // Clears the key at the start as well, so that what a killed run left behind cannot leak into
    // this one. It does not create the key; the test does that by writing below Path(). Tests that
    // use the same name share the same key.
    explicit ScratchKey(const QString& name) : m_name(name) { Drop(); }
    ~ScratchKey() { Drop(); }
    QString Path() const { return QStringLiteral("Software\\SorvatTests\\") + m_name; }

private:
    void Drop() const
    {
        // Without the parent key there is nothing to delete. The parent itself stays.
        if (const auto tests = RegistryKey::Open(HKEY_CURRENT_USER, L"Software\\SorvatTests"))
            tests->DeleteTree(Wide(m_name));
    }
    QString m_name;
};

// The key below Classes that describes the file type, and also the default value of .SvT that
// points to it.
const QString Type = QStringLiteral("Sorvat_Config_File");

} // namespace

// Qt Test runs the private slots in order, and a slot with a _data partner once for each row. Some
// tests drive WindowsAssociation or the About box directly below a ScratchKey. Others go through
// the whole window of MainHarness, whose association is looked for below SorvatTests under the
// name of the harness's temporary folder.
class WindowsDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void associationWritesTheDesignedKeys();
    void associationStates_data();
    void associationStates();
    void refusedKeyStopsTheCommandInTheErrorHandler();
    void toolsMenuReflectsTheRegistry();
    void cleanUp_data();
    void cleanUp();
    void preferencesBesideTheProgramOrInAppData();
    void documentOfLinuxSavesBackTheSameRules();
};

void WindowsDesktopTest::associationWritesTheDesignedKeys()
{
    const ScratchKey scratch(QStringLiteral("designed"));
    const QString classes = scratch.Path() + QStringLiteral("\\Classes");
    // A folder with spaces: the command quotes the program and the document.
    WindowsAssociation association(classes, QStringLiteral("C:/Program Files/Sor vat/sorvat.exe"));
    // Building the object writes nothing; only SetAssociation does.
    QVERIFY(!association.IsInstalled());
    association.SetAssociation();
    QVERIFY(association.IsInstalled());

    // The program path is given with forward slashes, but the icon and the command have to hold
    // backslashes. The pairs are compared in the order of KeyTable.
    const QList<std::pair<QString, QString>> expected{
        {".SvT", Type},
        {Type, QStringLiteral("Sorvat設定ﾌｧｲﾙ")},
        {Type + "\\DefaultIcon", QStringLiteral("C:\\Program Files\\Sor vat\\sorvicon.dll, 1")},
        {Type + "\\shell\\open", QStringLiteral("Sorvatから開く(&O)")},
        {Type + "\\shell\\open\\command", QStringLiteral("\"C:\\Program Files\\Sor vat\\sorvat.exe\" -o \"%1\"")},
    };
    const auto table = association.KeyTable();
    QCOMPARE(QList(table.begin(), table.end()), expected);
    for (const auto& [key, value] : expected) {
        QCOMPARE(DefaultOf(classes + u'\\' + key), std::optional(value));
        // Stored with its terminating zero.
        QCOMPARE(StoredSize(classes + u'\\' + key), DWORD((value.size() + 1) * 2));
    }
    // The shell key exists only as the parent of open, so it gets no default value.
    QCOMPARE(DefaultOf(classes + u'\\' + Type + "\\shell"), std::optional(QStringLiteral("(none)")));
    QStringList keys{".SvT/",
                     ".SvT/@",
                     Type + "/",
                     Type + "/@",
                     Type + "/DefaultIcon/",
                     Type + "/DefaultIcon/@",
                     Type + "/shell/",
                     Type + "/shell/open/",
                     Type + "/shell/open/@",
                     Type + "/shell/open/command/",
                     Type + "/shell/open/command/@"};
    std::sort(keys.begin(), keys.end());
    // The full listing also catches keys and values written beyond the expected ones.
    QCOMPARE(Tree(classes), keys);
}

// In these rows installed follows the .SvT key alone: it is true even when .SvT belongs to another
// type, and false when only the file type's key exists. An empty extensionAfter stands for an
// absent .SvT key. The othersAfter lists have to be sorted as Tree sorts them.
void WindowsDesktopTest::associationStates_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("set"); // set when true, remove when false
    QTest::addColumn<QString>("extensionAfter");
    QTest::addColumn<QStringList>("othersAfter");
    const QStringList neighbours{".txt/", "OtherType/", "OtherType/shell/"};
    QTest::newRow("absent: setting") << neighbours << false << true << Type << neighbours;
    QTest::newRow("another type's extension: setting takes it")
        << QStringList{".SvT/", "OtherType/", "OtherType/shell/"} << true << true << Type
        << QStringList{"OtherType/", "OtherType/shell/"};
    // Removal takes .SvT although its default value names OtherType, and takes our type's key with
    // its subkeys. OtherType itself stays.
    QTest::newRow("another type's extension: removing deletes it and ours only")
        << QStringList{".SvT/", ".txt/", "OtherType/", "OtherType/shell/", Type + "/", Type + "/shell/"} << true
        << false << QString() << neighbours;
    QTest::newRow("extension without the type: removal deletes the extension alone")
        << QStringList{".SvT/"} + neighbours << true << false << QString() << neighbours;
    QTest::newRow("type without the extension: not installed")
        << QStringList{Type + "/"} << false << true << Type << QStringList{};
}

void WindowsDesktopTest::associationStates()
{
    QFETCH(QStringList, before);
    QFETCH(bool, installed);
    QFETCH(bool, set);
    QFETCH(QString, extensionAfter);
    QFETCH(QStringList, othersAfter);
    const ScratchKey scratch(QStringLiteral("states"));
    const QString classes = scratch.Path() + QStringLiteral("\\Classes");
    MakeTree(classes, before);
    // MakeTree sets no default values, so a .SvT key from the row is pointed at the other type
    // here. The key was just made, so the result of Open can be used directly.
    if (before.contains(".SvT/"))
        RegistryKey::Open(HKEY_CURRENT_USER, Wide(classes + "\\.SvT"))->SetDefaultValue(L"OtherType");

    WindowsAssociation association(classes, QStringLiteral("C:\\Sorvat\\sorvat.exe"));
    QCOMPARE(association.IsInstalled(), installed);
    if (set)
        association.SetAssociation();
    else
        association.RemoveAssociation();

    // value_or turns an absent key into the empty text of the table. A key that is there without a
    // default value would read "(none)" and so not match.
    QCOMPARE(DefaultOf(classes + "\\.SvT").value_or(QString()), extensionAfter);
    QStringList others;
    // Our own two trees are left out, as their contents are checked elsewhere. What remains must
    // be exactly the neighbours, so a key deleted or added by mistake shows.
    for (const QString& path : Tree(classes))
        if (!path.startsWith(".SvT/") && !path.startsWith(Type + "/"))
            others << path;
    QCOMPARE(others, othersAfter);
    QCOMPARE(association.IsInstalled(), set);
}

void WindowsDesktopTest::refusedKeyStopsTheCommandInTheErrorHandler()
{
    MainHarness h;
    h.Start();
    // A non-volatile key cannot be made below a volatile one: the file type's key refuses its subkeys.
    const QString classes =
        QStringLiteral("Software\\SorvatTests\\") + QDir(h.dir.path()).dirName() + QStringLiteral("\\Classes");
    RegistryKey::Create(HKEY_CURRENT_USER, Wide(classes));
    HKEY volatileKey = nullptr;
    // The key is made before the command runs, so the command finds it already there and can still
    // set its default value; only creating DefaultIcon below it fails.
    QCOMPARE(RegCreateKeyExW(HKEY_CURRENT_USER, Wide(classes + u'\\' + Type).c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr),
             LSTATUS(ERROR_SUCCESS));
    RegCloseKey(volatileKey);

    QAction* item = h.Action("mnuExtension");
    // The menu item is brought up to date when the menu is about to open, so the signal is sent by
    // hand before the item is triggered.
    emit h.w->Menu().mnuTool->aboutToShow();
    item->trigger();
    // The harness's prompts collect messages instead of showing them, so the test does not block
    // on a dialog.
    QCOMPARE(h.prompts.errors, QStringList{QStringLiteral("'' の設定に失敗しました")});
    // The keys before the refused one stay, the later ones are not written; the cursor is normal again.
    QCOMPARE(DefaultOf(classes + "\\.SvT"), std::optional(Type));
    QCOMPARE(DefaultOf(classes + u'\\' + Type), std::optional(QStringLiteral("Sorvat設定ﾌｧｲﾙ")));
    QVERIFY(!DefaultOf(classes + u'\\' + Type + "\\DefaultIcon"));
    QVERIFY(!DefaultOf(classes + u'\\' + Type + "\\shell\\open"));
    // Null means that each override cursor set during the command was also restored, on the
    // failing path too.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// One menu item does both jobs: its caption and its effect follow the registry as read when the
// menu opens.
void WindowsDesktopTest::toolsMenuReflectsTheRegistry()
{
    MainHarness h;
    h.Start();
    const QString classes =
        QStringLiteral("Software\\SorvatTests\\") + QDir(h.dir.path()).dirName() + QStringLiteral("\\Classes");
    QAction* item = h.Action("mnuExtension");
    emit h.w->Menu().mnuTool->aboutToShow();
    QCOMPARE(item->text(), SetAssociationCaption());
    item->trigger();
    QVERIFY(h.prompts.errors.isEmpty());
    // The command names the program by its own path, as the shell starts it.
    QCOMPARE(DefaultOf(classes + u'\\' + Type + "\\shell\\open\\command"),
             std::optional(u'"' + QDir::toNativeSeparators(h.dir.filePath("bin/sorvat.exe")) + "\" -o \"%1\""));

    // Another program's change between two openings of the menu shows at the next.
    RegistryKey::Open(HKEY_CURRENT_USER, Wide(classes))->DeleteTree(L".SvT");
    emit h.w->Menu().mnuTool->aboutToShow();
    QCOMPARE(item->text(), SetAssociationCaption());
    // A bare .SvT key, without a default value, is enough to turn the caption to removal.
    MakeTree(classes, {".SvT/"});
    emit h.w->Menu().mnuTool->aboutToShow();
    QCOMPARE(item->text(), RemoveAssociationCaption());
    // Removes the type's key as well, which still stands from the first trigger.
    item->trigger();
    QVERIFY(!DefaultOf(classes + "\\.SvT"));
    QVERIFY(!DefaultOf(classes + u'\\' + Type));
}

// The vendor key goes with the program's key unless it has another subkey. The after lists name
// parent keys that before leaves out, because MakeTree creates them and Tree lists them.
void WindowsDesktopTest::cleanUp_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("after");
    const QStringList neighbour{"Other/", "Other/value"};
    QTest::newRow("absent: nothing is created") << neighbour << true << neighbour;
    QTest::newRow("alone: vendor goes too")
        << QStringList{"TarVix/Sorvat/Main/Make2Copy", "TarVix/Sorvat/value"} + neighbour << true << neighbour;
    QTest::newRow("siblings keep the vendor")
        << QStringList{"TarVix/Sorvat/value", "TarVix/Other/value", "TarVix/vendor"} << true
        << QStringList{"TarVix/", "TarVix/Other/", "TarVix/Other/value", "TarVix/vendor"};
    // Values do not count as siblings: TarVix has no subkey left, so it is deleted together with
    // its value.
    QTest::newRow("vendor values alone do not keep it")
        << QStringList{"TarVix/Sorvat/", "TarVix/vendor"} << true << QStringList{};
    // Registry names match without regard to case, as the design's "Tarvix" relies on.
    QTest::newRow("names match in any case") << QStringList{"tarvix/SORVAT/value"} + neighbour << true << neighbour;
    QTest::newRow("answer No changes nothing") << QStringList{"TarVix/Sorvat/value"} << false
                                               << QStringList{"TarVix/", "TarVix/Sorvat/", "TarVix/Sorvat/value"};
}

void WindowsDesktopTest::cleanUp()
{
    QFETCH(QStringList, before);
    QFETCH(bool, yes);
    QFETCH(QStringList, after);
    const ScratchKey scratch(QStringLiteral("cleanup"));
    const QString software = scratch.Path() + QStringLiteral("\\Software");
    RegistryKey::Create(HKEY_CURRENT_USER, Wide(software));
    MakeTree(software, before);

    ScriptedPrompts prompts;
    // The answer has to be queued before the click, because the question is asked while the click
    // is handled.
    prompts.answers.push_back(yes ? Prompts::Button::Yes : Prompts::Button::No);
    // The dialog is given the scratch key in place of the user's real Software key, so the
    // deletion stays inside the test's own tree.
    TfrmAbout about(prompts, KeyTree(software), QStringLiteral("C:/Sorvat/sorvat.INI"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The button is found by its object name; if it were renamed, findChild would return null.
    QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdRegDel")), Qt::LeftButton);

    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().text,
             QStringLiteral("レジストリに書き込まれているSorvatの情報を削除します。\r\nよろしいですか？"));
    // Compares the whole tree, so deleting too much fails as surely as deleting too little.
    QCOMPARE(Tree(software), after);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(prompts.errors.isEmpty());
}

void WindowsDesktopTest::preferencesBesideTheProgramOrInAppData()
{
    QTemporaryDir dir;
    const QString beside = dir.filePath(QStringLiteral("sorvat.INI"));
    // A folder that can be written in keeps the file beside the program, and the path comes back
    // unchanged.
    QCOMPARE(ChoosePrefsLocation(beside), beside);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()); // the probe leaves nothing

    // A folder the program cannot write in (here: one that is not there): the user's roaming folder.
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY(!appData.isEmpty());
    // Has to be asked before the call below, which creates the folder when it is missing.
    const bool hadFolder = QFileInfo(appData + "/Sorvat").isDir();
    // Only the file name is carried over: "gone/Sorvat2.INI" becomes "Sorvat/Sorvat2.INI" below
    // APPDATA.
    QCOMPARE(ChoosePrefsLocation(dir.filePath(QStringLiteral("gone/Sorvat2.INI"))),
             appData + QStringLiteral("/Sorvat/Sorvat2.INI"));
    QVERIFY(QFileInfo(appData + "/Sorvat").isDir());
    // Removes the folder only if this test caused it. rmdir deletes empty folders only, so files
    // in it would keep it in place.
    if (!hadFolder)
        QDir(appData).rmdir(QStringLiteral("Sorvat"));
}

// Works on a copy, so the original document is never written to. The rules read from the original
// at the start are the measure for the saved copy.
void WindowsDesktopTest::documentOfLinuxSavesBackTheSameRules()
{
    const QFile original(QStringLiteral(SORVAT_DOCUMENT));
    const OptionRecord rules = ReadSettingsDocument(NativePath(original.fileName()));
    MainHarness h;
    const QString path = h.Path(QStringLiteral("日本語の規則.SvT"));
    QVERIFY(QFile::copy(original.fileName(), path));
    // Opened as Explorer opens it, changed and changed back, saved.
    h.Start({QStringLiteral("-o"), path});
    QVERIFY(h.prompts.errors.isEmpty());
    QCOMPARE(h.Caption(), path + QStringLiteral(" - Sorvat"));
    Click(h.Check("chkDoublet"));
    // The second click puts the option back, but the document still counts as modified, so the
    // save has work to do while the rules stay equal.
    Click(h.Check("chkDoublet"));
    QVERIFY(h.Modified());
    h.Action("actSave")->trigger();
    QVERIFY(h.prompts.errors.isEmpty());
    QVERIFY(!h.Modified());
    // What Linux's reader makes of it: the same rules, the Shift-JIS forbidden text included.
    QVERIFY(ReadSettingsDocument(NativePath(path)) == rules);
    // Compared once more by itself because QCOMPARE prints both texts when they differ, where
    // QVERIFY prints only the expression.
    QCOMPARE(ReadSettingsDocument(NativePath(path)).LikeString, rules.LikeString);
}

// Supplies main and runs the slots of the class. The moc output is included below because the
// class is declared in a source file, and it has to follow the declaration it refers to.
QTEST_MAIN(WindowsDesktopTest)
#include "qtest_WindowsDesktop.moc"
