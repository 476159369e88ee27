#include "app/AppPrefs.h"
#include "app/RecentFiles.h"
#include "common/AppError.h"
#include "persist/ProfileBytes.h"
#include "persist/ProfileFile.h"
#include "tests/app/PrefsTestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/stat.h>

namespace {

class AppPrefsTest : public TempFolderTest
{
protected:
    QString Ini() const { return PathOf("sorvat.INI"); }
};

TEST(PrefsFileNameTest, ExtensionOfTheFileNameIsReplacedOrAppended)
{
    struct
    {
        const char* executable;
        const char* ini;
    } const cases[] = {
        {"/usr/local/bin/sorvat", "/usr/local/bin/sorvat.INI"}, {"/opt/Sorvat/Sorvat.exe", "/opt/Sorvat/Sorvat.INI"},
        {"/opt/v1.2/sorvat", "/opt/v1.2/sorvat.INI"},           {"/opt/a.b/sorvat.run.bin", "/opt/a.b/sorvat.run.INI"},
        {"/home/u/ツール/パス.app", "/home/u/ツール/パス.INI"}, {"sorvat", "sorvat.INI"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrefsFileBeside(U(c.executable)), U(c.ini)) << c.executable;
}

TEST(FolderPartTest, UpToAndIncludingTheLastSeparator)
{
    struct
    {
        const char* path;
        const char* folder;
    } const cases[] = {
        {"/home/u/out.txt", "/home/u/"},
        {"/out.txt", "/"},
        {"out.txt", ""},
        {"", ""},
        {"dir/", "dir/"},
        {"/home/ユーザー/表.txt", "/home/ユーザー/"},
        {"rel/sub/x", "rel/sub/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderPart(U(c.path)), U(c.folder)) << c.path;
}

class ChooseIniPathTest : public AppPrefsTest
{
protected:
    void SetUp() override
    {
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_savedHome = qgetenv("HOME");
        m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("HOME", PathOf("home").toLocal8Bit());
    }
    void TearDown() override
    {
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_savedConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", m_savedHome);
    }

private:
    QByteArray m_savedConfig;
    QByteArray m_savedHome;
    bool m_hadConfig = false;
};

// The executable's folder as a sorted listing, to show that choosing created nothing in it.
QStringList Listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST_F(ChooseIniPathTest, ConfigFolderByTheVariableOrTheHomeDefault)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("bin"));
    struct
    {
        const char* variable; // nullptr: unset; a leading '/' stands for the scratch folder
        const char* executable;
        const char* ini;
    } const cases[] = {
        {"/config", "bin/sorvat", "config/sorvat/sorvat.INI"},
        {"/config", "bin/Sorvat.exe", "config/sorvat/Sorvat.INI"},
        {"/config", "missing/sorvat", "config/sorvat/sorvat.INI"},
        {nullptr, "bin/sorvat", "home/.config/sorvat/sorvat.INI"},
        {"", "bin/sorvat", "home/.config/sorvat/sorvat.INI"},
        {"relative/config", "bin/sorvat", "home/.config/sorvat/sorvat.INI"},
        {"./config", "bin/sorvat.run.bin", "home/.config/sorvat/sorvat.run.INI"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.variable ? c.variable : "(unset)";
        if (!c.variable)
            qunsetenv("XDG_CONFIG_HOME");
        else if (c.variable[0] == '/')
            qputenv("XDG_CONFIG_HOME", PathOf(c.variable + 1).toLocal8Bit());
        else
            qputenv("XDG_CONFIG_HOME", c.variable);
        const QStringList before = Listing(PathOf("bin"));

        const QString chosen = ChooseAppIniPath(PathOf(c.executable));
        EXPECT_EQ(chosen, PathOf(c.ini)) << shown << " " << c.executable;
        EXPECT_TRUE(QFileInfo(QFileInfo(chosen).path()).isDir()) << shown;
        EXPECT_EQ(Listing(PathOf("bin")), before) << shown;
    }
    EXPECT_FALSE(QFileInfo::exists(PathOf("relative"))) << "a relative variable is not followed";
}

TEST_F(ChooseIniPathTest, FirstWriteOfAFreshUserSucceeds)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("bin"));
    qunsetenv("XDG_CONFIG_HOME");
    const QString chosen = ChooseAppIniPath(PathOf("bin/sorvat"));
    WriteMainPrefs(chosen, MainPrefs{false, true});
    EXPECT_EQ(ReadMainPrefs(PathOf("home/.config/sorvat/sorvat.INI")), (MainPrefs{false, true}));
    EXPECT_THAT(Listing(PathOf("bin")), testing::IsEmpty());
}

TEST_F(ChooseIniPathTest, PortableFileBesideTheExecutableIsUsed)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("bin"));
    qputenv("XDG_CONFIG_HOME", PathOf("config").toLocal8Bit());
    WriteBytes(PathOf("bin/Sorvat.INI"), CrLf({"[Main]", "Make2Copy=0"}));
    EXPECT_EQ(ChooseAppIniPath(PathOf("bin/Sorvat.exe")), PathOf("bin/Sorvat.INI"));
    EXPECT_EQ(ChooseAppIniPath(PathOf("bin/Sorvat")), PathOf("bin/Sorvat.INI"));
    EXPECT_FALSE(QFileInfo::exists(PathOf("config/sorvat")));

    // Only a file of that name counts: another name, or a folder of that name, is no portable installation.
    EXPECT_EQ(ChooseAppIniPath(PathOf("bin/sorvat")), PathOf("config/sorvat/sorvat.INI"));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("bin/other.INI"));
    EXPECT_EQ(ChooseAppIniPath(PathOf("bin/other")), PathOf("config/sorvat/other.INI"));
}

TEST_F(ChooseIniPathTest, ReadOnlyFolderOfAnInstalledExecutable)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("bin"));
    QFile::setPermissions(PathOf("bin"), QFile::ReadOwner | QFile::ExeOwner);
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(PathOf("bin"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    qputenv("XDG_CONFIG_HOME", PathOf("config").toLocal8Bit());
    const QString chosen = ChooseAppIniPath(PathOf("bin/sorvat"));
    EXPECT_EQ(chosen, PathOf("config/sorvat/sorvat.INI"));
    WriteMainPrefs(chosen, MainPrefs{});
    EXPECT_EQ(ReadMainPrefs(chosen), MainPrefs{});
}

TEST_F(ChooseIniPathTest, ChosenOnceForTheRunningExecutable)
{
    qputenv("XDG_CONFIG_HOME", PathOf("config").toLocal8Bit());
    int argc = 1;
    char name[] = "persist_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    const QString& first = AppIniPath();
    EXPECT_EQ(first, PathOf("config/sorvat/") +
                         QFileInfo(PrefsFileBeside(QCoreApplication::applicationFilePath())).fileName());
    EXPECT_EQ(&AppIniPath(), &first);
    EXPECT_EQ(ExecutableFolder(), QCoreApplication::applicationDirPath() + u'/');
}

// Only the times the menu offers are read; anything else is "never".
TEST_F(AppPrefsTest, ClipboardClearTimeRoundTripsAndReadsOddValuesAsNever)
{
    for (const int seconds : ClipboardClearChoices) {
        WriteMainPrefs(Ini(), MainPrefs{true, false, seconds});
        EXPECT_EQ(ReadMainPrefs(Ini()).ClipboardClearSeconds, seconds);
    }
    for (const char* stored : {"7", "-10", "abc", "", "301"}) {
        WriteBytes(Ini(), QByteArray("[Main]\r\nClipboardClearSeconds=") + stored + "\r\n");
        EXPECT_EQ(ReadMainPrefs(Ini()).ClipboardClearSeconds, 0) << stored;
    }
}

TEST_F(AppPrefsTest, MainTogglesDefaultAndRoundTrip)
{
    EXPECT_EQ(ReadMainPrefs(Ini()), MainPrefs{});
    EXPECT_TRUE(MainPrefs{}.Make2Copy);
    EXPECT_FALSE(MainPrefs{}.AutoLoad);

    WriteBytes(Ini(), CrLf({"[Main]", "Make2Copy=0"}));
    EXPECT_EQ(ReadMainPrefs(Ini()), (MainPrefs{false, false, 0}));
    WriteBytes(Ini(), CrLf({"[main]", "autoload=5"}));
    EXPECT_EQ(ReadMainPrefs(Ini()), (MainPrefs{true, true, 0}));

    WriteBytes(Ini(), CrLf({"[MRU]", "0=/a.SvT", "[Main]", "AutoLoad=1", "Other=x"}));
    WriteMainPrefs(Ini(), MainPrefs{false, false, 0});
    EXPECT_EQ(ReadBytes(Ini()),
              CrLf({"[MRU]", "0=/a.SvT", "[Main]", "AutoLoad=0", "Other=x", "Make2Copy=0", "ClipboardClearSeconds=0"}));
}

TEST_F(AppPrefsTest, FileOutDefaultsApplyOnlyToMissingKeys)
{
    EXPECT_EQ(ReadFileOutPrefs(Ini(), "/opt/sorvat/"), (FileOutPrefs{"/opt/sorvat/", 0, 0}));

    WriteBytes(Ini(), CrLf({"[FileOut]", "InitialDir=", "Lot=12.9", "CRLF=7"}));
    EXPECT_EQ(ReadFileOutPrefs(Ini(), "/opt/sorvat/"), (FileOutPrefs{"", 12, 7}));
}

TEST_F(AppPrefsTest, FileOutRoundTripsFoldersOfAnyKind)
{
    for (const char* folder : {"/home/u/出力/", " /lead blank/", "/tmp/😀/", ""}) {
        const FileOutPrefs prefs{U(folder), 999999, 2};
        WriteFileOutPrefs(Ini(), prefs);
        EXPECT_EQ(ReadFileOutPrefs(Ini(), "dflt"), prefs) << folder;
    }
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[FileOut]", "InitialDir=", "Lot=999999", "CRLF=2"}));
}

// Preferences that cannot be read never keep the program from starting: every section reads as its defaults. Writing
// them is refused, so what the file holds is never lost.
TEST_F(AppPrefsTest, PrefsThatCannotBeReadGiveDefaultsAndAreNeverOverwritten)
{
    const QString fifo = PathOf("fifo.INI");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = PathOf("huge.INI");
    const QByteArray hugeBytes =
        CrLf({"[Main]", "Make2Copy=0", "[MRU]", "0=/a.SvT"}) + QByteArray(int(MaxProfileFileSize), ';');
    WriteBytes(huge, hugeBytes);
    for (const QString& path : {fifo, huge, QStringLiteral("/dev/zero")}) {
        EXPECT_EQ(ReadMainPrefs(path), MainPrefs{}) << path.toStdString();
        EXPECT_EQ(ReadFileOutPrefs(path, "/opt/"), (FileOutPrefs{"/opt/", 0, 0})) << path.toStdString();
        EXPECT_EQ(ReadSiteRulesPrefs(path), SiteRulesPrefs{}) << path.toStdString();
        EXPECT_EQ(ReadPassphrasePrefs(path), PassphrasePrefs{}) << path.toStdString();
        RecentFileList recent;
        recent.AddPath(QStringLiteral("/old.SvT"));
        recent.LoadFromPrefs(path);
        EXPECT_TRUE(recent.Paths().isEmpty()) << path.toStdString();

        EXPECT_THROW(WriteMainPrefs(path, MainPrefs{}), AppError) << path.toStdString();
        EXPECT_THROW(WriteFileOutPrefs(path, FileOutPrefs{}), AppError) << path.toStdString();
        EXPECT_THROW(WriteSiteRulesPrefs(path, SiteRulesPrefs{}), AppError) << path.toStdString();
        EXPECT_THROW(WritePassphrasePrefs(path, PassphrasePrefs{}), AppError) << path.toStdString();
        EXPECT_THROW(recent.SaveToPrefs(path), AppError) << path.toStdString();
    }
    EXPECT_EQ(ReadBytes(huge), hugeBytes);
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

TEST_F(AppPrefsTest, RefusedWriteRaisesTheMessage)
{
    const QString path = PathOf("missing/sorvat.INI");
    try {
        WriteMainPrefs(path, MainPrefs{});
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(IsWriteErrorFor(e, path));
    }
    EXPECT_THROW(WriteFileOutPrefs(path, FileOutPrefs{}), AppError);
}

} // namespace

// Rule texts hold quotes, brackets, blanks and characters beyond Shift-JIS; each comes back exactly.
TEST_F(AppPrefsTest, SiteRulesRoundTripTheirTextsExactly)
{
    EXPECT_EQ(ReadSiteRulesPrefs(Ini()), SiteRulesPrefs{});
    const SiteRulesPrefs cases[] = {
        {"apple.com", "minlength: 8; maxlength: 63; required: lower; allowed: ascii-printable;"},
        {"admiral.com", "required: [- !\"#$&'()*+,.:;<=>?@[^_`{|}~]]; allowed: lower, upper;"},
        {"dkb.de", " allowed: [-äüöÄÜÖß!$%&/()=?+#,.:]; "},
        {"\"quoted\"", "'single'"},
        {"", ""},
    };
    for (const SiteRulesPrefs& prefs : cases) {
        WriteSiteRulesPrefs(Ini(), prefs);
        EXPECT_EQ(ReadSiteRulesPrefs(Ini()), prefs) << prefs.Rules.toStdString();
    }
    WriteBytes(Ini(), CrLf({"[Main]", "Make2Copy=0"}));
    WriteSiteRulesPrefs(Ini(), SiteRulesPrefs{"a.com", "minlength: 8"});
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[Main]", "Make2Copy=0", "[SiteRules]", "Domain=a.com", "Rules=minlength: 8"}));
}

// The passphrase choices come back as kept, blanks and characters beyond Shift-JIS included; what the settings cannot
// take reads as the default, one value at a time.
TEST_F(AppPrefsTest, PassphraseChoicesRoundTripAndOddValuesReadAsDefaults)
{
    EXPECT_EQ(ReadPassphrasePrefs(Ini()), PassphrasePrefs{});
    const auto prefs = [](int count, const char* separator, WordCase wordCase, bool digit, const char* list,
                          BuiltInList builtIn = BuiltInList::English) {
        return PassphrasePrefs{PassphraseSettings{count, separator, wordCase, digit}, U(list), builtIn};
    };
    const PassphrasePrefs cases[] = {
        prefs(1, " ", WordCase::Title, true, "/home/u/単語/list.txt"),
        prefs(40, "", WordCase::Title, false, "", BuiltInList::Japanese),
        prefs(6, "\"•\" ", WordCase::Upper, false, " /lead blank.txt"),
        prefs(7, "・・・・・・・・・・", WordCase::Lower, true, "/tmp/😀.txt"),
    };
    for (const PassphrasePrefs& p : cases) {
        WritePassphrasePrefs(Ini(), p);
        EXPECT_EQ(ReadPassphrasePrefs(Ini()), p) << p.Settings.Separator;
    }
    WriteBytes(Ini(), CrLf({"[Main]", "Make2Copy=0"}));
    WritePassphrasePrefs(Ini(), prefs(8, "-", WordCase::Title, true, "/w.txt"));
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[Main]", "Make2Copy=0", "[Passphrase]", "WordCount=8", "Separator=-",
                                      "Case=title", "Digit=1", "WordList=/w.txt", "List=en"}));
    WritePassphrasePrefs(Ini(), prefs(8, "-", WordCase::Title, true, "", BuiltInList::Japanese));
    EXPECT_EQ(ReadBytes(Ini()), CrLf({"[Main]", "Make2Copy=0", "[Passphrase]", "WordCount=8", "Separator=-",
                                      "Case=title", "Digit=1", "WordList=", "List=ja"}));

    WriteBytes(Ini(), CrLf({"[Passphrase]", "WordCount=41", "Separator=12345678901", "Case=Title", "Digit=1"}));
    EXPECT_EQ(ReadPassphrasePrefs(Ini()), prefs(6, "-", WordCase::Lower, true, ""));
    WriteBytes(Ini(), CrLf({"[Passphrase]", "WordCount=0", "Separator=", "Case=upper"}));
    EXPECT_EQ(ReadPassphrasePrefs(Ini()), prefs(6, "", WordCase::Upper, false, ""));
    // A list this version does not know, or one written in another case, reads as English.
    WriteBytes(Ini(), CrLf({"[Passphrase]", "List=JA"}));
    EXPECT_EQ(ReadPassphrasePrefs(Ini()).List, BuiltInList::English);
    WriteBytes(Ini(), CrLf({"[Passphrase]", "List=ko"}));
    EXPECT_EQ(ReadPassphrasePrefs(Ini()).List, BuiltInList::English);
    WriteBytes(Ini(), CrLf({"[Passphrase]", "List=ja"}));
    EXPECT_EQ(ReadPassphrasePrefs(Ini()).List, BuiltInList::Japanese);
}
