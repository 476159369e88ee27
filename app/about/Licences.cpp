#include "Licences.h"

#include "app/Fonts.h"
#include "ui_Licences.h"

#include <QFile>
#include <QFontDatabase>
#include <QPushButton>

namespace {

QString Resource(const QString& path)
{
    QFile f(path);
    // Built into the program: a resource that cannot be read is a broken build, shown as an empty part.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TfrmLicences::TfrmLicences(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmLicences>())
{
    ui->setupUi(this);
    setFont(WindowFont());
    // The texts are laid out in fixed columns.
    ui->txtLicences->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui->txtLicences->setPlainText(Text());
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    ui->cmdClose->setFocus();
}

TfrmLicences::~TfrmLicences() = default;

QString TfrmLicences::Text()
{
    return QStringLiteral("Sorvat\n======\n\n") + Resource(QStringLiteral(":/about/LICENSE")) + QStringLiteral("\n\n") +
           Resource(QStringLiteral(":/about/NOTICES.txt"));
}
