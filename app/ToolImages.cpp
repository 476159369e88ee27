#include "ToolImages.h"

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

QIcon ToolIcon(ToolImage image)
{
    InitResources();
    static const std::array<const char*, 7> files{"open", "save", "exit", "help", "new", "fileout", "copy"};
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(files.at(static_cast<std::size_t>(image)))));
}

QIcon AppIcon()
{
    InitResources();
    return QIcon(QStringLiteral(":/icons/sorvat.svg"));
}
