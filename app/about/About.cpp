#include "About.h"

#include "app/Fonts.h"
#include "app/ToolImages.h"
#include "app/about/Licences.h"
#include "platform/BusyCursor.h"
#include "platform/OpenAddress.h"
#include "platform/Prompts.h"
#include "ui_About.h"

#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

static void InitAboutResources()
{
    Q_INIT_RESOURCE(About);
}

namespace {

void MakeLink(QLabel* label)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
}

} // namespace

TfrmAbout::TfrmAbout(Prompts& prompts, KeyTree keys, const QString& prefsPath, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAbout>()), m_prompts(prompts), m_keys(std::move(keys)),
      m_openUrl([this](const QUrl& url) { OpenAddress(this, url); })
{
    InitAboutResources();
    ui->setupUi(this);
    setFont(WindowFont());
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    // "Home Page：" was laid out for a narrower Latin face; a slight squeeze keeps its colon inside the label.
    QFont narrow = ui->Label4->font();
    narrow.setStretch(92);
    ui->Label4->setFont(narrow);

    ui->Image1->setPixmap(AppIcon().pixmap(QSize(32, 32), devicePixelRatio()));
    for (QLabel* link : {ui->lblHP, ui->lblMail}) {
        MakeLink(link);
        // The links come after the buttons in the tab order and open with Enter or Space.
        link->setFocusPolicy(Qt::TabFocus);
        link->installEventFilter(this);
    }
    setTabOrder(ui->cmdLicences, ui->lblHP);
    setTabOrder(ui->lblHP, ui->lblMail);
    ui->lblHP->setAccessibleDescription(tr("ホームページを開きます"));
    ui->lblMail->setAccessibleDescription(tr("メールを書きます"));

    ui->cmdRegDel->setToolTip(tr("Sorvat の情報（%1）を削除します。\n"
                                 "Sorvat 自身の設定ファイル（%2）は削除しません。")
                                  .arg(m_keys.ShownProgramKey(), prefsPath));

    connect(ui->cmdClose, &QPushButton::clicked, this, &TfrmAbout::cmdCloseClick);
    connect(ui->cmdRegDel, &QPushButton::clicked, this, &TfrmAbout::cmdRegDelClick);
    connect(ui->cmdLicences, &QPushButton::clicked, this, &TfrmAbout::cmdLicencesClick);
    ui->cmdClose->setFocus();
}

TfrmAbout::~TfrmAbout() = default;

QUrl TfrmAbout::AddressTarget(const QString& caption)
{
    if (caption.startsWith(QLatin1String("http://"), Qt::CaseSensitive))
        return QUrl(caption);
    return QUrl(QStringLiteral("mailto:") + caption);
}

void TfrmAbout::cmdCloseClick()
{
    accept();
}

void TfrmAbout::lblAddressClick(QLabel* sender)
{
    // Whether the desktop could open it is not reported: the address stays on screen to copy by hand.
    m_openUrl(AddressTarget(sender->text()));
}

void TfrmAbout::cmdRegDelClick()
{
    m_prompts.Beep();
    const auto question = Prompts::Question(tr("警告"), CleanUpQuestion(), {Prompts::Button::Yes, Prompts::Button::No},
                                            Prompts::Button::Yes, Prompts::Button::No);
    if (m_prompts.ShowMessage(this, question) != Prompts::Button::Yes)
        return;
    BusyCursor busy;
    m_keys.RemoveProgramKey();
}

void TfrmAbout::cmdLicencesClick()
{
    TfrmLicences licences(this);
    licences.exec();
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == ui->lblHP || watched == ui->lblMail)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            lblAddressClick(static_cast<QLabel*>(watched));
            return true;
        }
    }
    // A link label acts on a left click released over it, like a button.
    if (event->type() == QEvent::MouseButtonRelease && (watched == ui->lblHP || watched == ui->lblMail)) {
        auto* label = static_cast<QLabel*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            lblAddressClick(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbout::showEvent(QShowEvent* event)
{
    // Centred on the screen rather than over the owner.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
