#include "ToolImages.h"

#include <QFile>
#include <QString>

#include <array>

// The images live in a static library: their resource data must be pulled in by name, from the global namespace.
static void InitResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace {

// An icon by its name: the drawing itself where the build has SVG, else its renderings at the usual sizes.
QIcon NamedIcon(QLatin1String name)
{
    InitResources();
    const QString drawing = QStringLiteral(":/icons/%1.svg").arg(name);
    if (QFile::exists(drawing))
        return QIcon(drawing);
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}

} // namespace

QIcon ToolIcon(ToolImage image)
{
    static const std::array<const char*, 7> files{"open", "save", "exit", "help", "new", "fileout", "copy"};
    return NamedIcon(QLatin1String(files.at(static_cast<std::size_t>(image))));
}

QIcon AppIcon()
{
    return NamedIcon(QLatin1String("sorvat"));
}
