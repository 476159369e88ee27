#include "AssociationXdg.h"

#include "common/AppError.h"
#include "common/AtomicFile.h"
#include "platform/AssociationMimeApps.h"
#include "platform/DesktopEntry.h"
#include "platform/NativePath.h"
#include "platform/XdgBaseDirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

static void InitAssociationResources()
{
    Q_INIT_RESOURCE(Association);
}

namespace {

// A refused registration names the value that could not be set, and the association has only unnamed ones.
[[noreturn]] void ThrowSetFailed(int errorNumber = 0)
{
    throw AppError(AppError::Kind::SettingFailed, std::string(), errorNumber);
}

QByteArray Resource(const QString& name)
{
    InitAssociationResources();
    QFile f(QStringLiteral(":/association/") + name);
    if (!f.open(QIODevice::ReadOnly))
        ThrowSetFailed();
    return f.readAll();
}

void WriteWhole(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        ThrowSetFailed();
    try {
        SaveFileAtomically(NativePath(path), bytes.toStdString());
    } catch (const AppError& refused) {
        ThrowSetFailed(refused.ErrorNumber());
    }
}

// Runs one of the desktop's cache tools on a folder, when both are there. Its result is not examined, as the
// shell's own notification has none.
void RunTool(const QString& tool, const QString& folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, {folder});
    if (p.waitForStarted() && !p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
}

} // namespace

std::unique_ptr<Association> AssociationForCurrentUser()
{
    return XdgAssociation::ForCurrentUser();
}

XdgAssociation::XdgAssociation(QString dataHome, QString configHome, QString executablePath)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome)), m_executablePath(std::move(executablePath))
{
}

std::unique_ptr<XdgAssociation> XdgAssociation::ForCurrentUser()
{
    return std::make_unique<XdgAssociation>(XdgBaseDirs::DataHome(), XdgBaseDirs::ConfigHome(),
                                            QCoreApplication::applicationFilePath());
}

QString XdgAssociation::MimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/sorvat.xml");
}

QString XdgAssociation::DocumentIconPath() const
{
    return m_dataHome + QStringLiteral("/icons/hicolor/scalable/mimetypes/application-x-sorvat-settings.svg");
}

QString XdgAssociation::DesktopEntryPath() const
{
    return m_dataHome + QStringLiteral("/applications/") + kDesktopId;
}

QString XdgAssociation::MimeAppsListPath() const
{
    return m_configHome + QStringLiteral("/mimeapps.list");
}

QString XdgAssociation::DesktopEntryText() const
{
    // The document path is the field code, so it arrives as one argument of its own.
    const QString exec =
        DesktopEntry::EscapeString(DesktopEntry::ExecValue({m_executablePath, QStringLiteral("-o")}, {"%f"}));
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Sorvat\n"
                          "Comment=Sorvat設定ﾌｧｲﾙを開きます\n"
                          "Exec=%1\n"
                          "Icon=application-x-sorvat-settings\n"
                          "MimeType=application/x-sorvat-settings;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n"
                          "Actions=open;\n"
                          "\n"
                          "[Desktop Action open]\n"
                          "Name=Sorvatから開く\n"
                          "Exec=%1\n")
        .arg(exec);
}

bool XdgAssociation::IsInstalled() const
{
    // Only the type itself counts, as the extension's key alone did.
    return QFileInfo::exists(MimePackagePath());
}

void XdgAssociation::SetAssociation()
{
    WriteWhole(MimePackagePath(), Resource(QStringLiteral("sorvat.xml")));
    WriteWhole(DocumentIconPath(), Resource(QStringLiteral("application-x-sorvat-settings.svg")));
    WriteWhole(DesktopEntryPath(), DesktopEntryText().toUtf8());

    QFile list(MimeAppsListPath());
    QByteArray content;
    if (list.exists()) {
        // Rewriting a list we could not read would lose the other programs' lines.
        if (!list.open(QIODevice::ReadOnly))
            ThrowSetFailed();
        content = list.readAll();
        list.close();
    }
    WriteWhole(MimeAppsListPath(), MimeAppsList::SetDefault(content, kMimeType.toUtf8(), kDesktopId.toUtf8()));
}

void XdgAssociation::RemoveAssociation()
{
    QFile::remove(MimePackagePath());
    QFile::remove(DocumentIconPath());
    QFile::remove(DesktopEntryPath());

    QFile list(MimeAppsListPath());
    if (!list.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = list.readAll();
    list.close();
    const QByteArray edited = MimeAppsList::RemoveDefault(content, kMimeType.toUtf8(), kDesktopId.toUtf8());
    if (edited == content)
        return;
    // Removal reports nothing: a list that cannot be rewritten keeps its line.
    try {
        SaveFileAtomically(NativePath(MimeAppsListPath()), edited.toStdString());
    } catch (const AppError&) {
    }
}

void XdgAssociation::NotifyShell()
{
    RunTool(QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime"));
    RunTool(QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications"));
}
