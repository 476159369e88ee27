#include "FileOut.h"

#include "ui_FileOut.h"

#include "app/AppPrefs.h"
#include "app/CommandGuard.h"
#include "app/Fonts.h"
#include "app/fileout/BatchFolder.h"
#include "engine/batch/LineEnding.h"
#include "engine/hash/HashScheme.h"
#include "platform/Prompts.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <iterator>

namespace {

// The line-ending list's items in the window's language; the engine's table keeps the design's words.
const char* const LineEndingCaptions[] = {
    QT_TRANSLATE_NOOP("TfrmFileOut", "CR + LF (Windows)"),
    QT_TRANSLATE_NOOP("TfrmFileOut", "CRのみ (Macintosh)"),
    QT_TRANSLATE_NOOP("TfrmFileOut", "LFのみ (UNIX)"),
};
static_assert(std::size(LineEndingCaptions) == LineEndings.size());

bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TfrmFileOut::TfrmFileOut(Prompts& prompts, QString prefsPath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmFileOut>()), m_prompts(prompts), m_prefsPath(std::move(prefsPath))
{
    ui->setupUi(this);
    FormCreate();
}

TfrmFileOut::~TfrmFileOut() = default;

void TfrmFileOut::FormCreate()
{
    Accepted = false;
    setFixedSize(456, 179);
    setFont(WindowFont());

    auto* num = ui->numLot;
    num->SetMaxDigits(6);
    num->SetPrmtNegative(false);
    num->SetFixDecimal(0);
    num->SetDelAllClear(true);
    num->SetZeroDisplay(true);
    num->SetEnterNext(true);
    num->SetArrowNext(true);
    num->SetIncrement(1);
    num->SetMax(999999);
    num->SetMin(1);

    for (const char* caption : LineEndingCaptions)
        ui->cboCrlf->addItem(tr(caption));
    ui->txtFileName->setAccessibleName(tr("ファイル名"));
    ui->numLot->setAccessibleName(tr("出力する個数"));
    ui->cboCrlf->setAccessibleName(tr("改行コード"));
    // None by default: a hash is asked for each time, never carried over unnoticed from an earlier batch.
    ui->cboHash->addItem(tr("なし"));
    for (const HashSchemeEntry& entry : HashSchemes)
        ui->cboHash->addItem(QString::fromLatin1(entry.Name.data(), static_cast<int>(entry.Name.size())));
    ui->cboHash->setCurrentIndex(0);
    ui->cboHash->setAccessibleName(tr("パスワードのハッシュ"));

    tmrError = new QTimer(this);
    tmrError->setObjectName(QStringLiteral("tmrError"));
    tmrError->setInterval(2000);
    connect(tmrError, &QTimer::timeout, this, &TfrmFileOut::tmrErrorTimer);

    connect(ui->cmdView, &QPushButton::clicked, this, &TfrmFileOut::cmdViewClick);
    connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmFileOut::cmdOKClick);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &TfrmFileOut::cmdCancelClick);

    // Enter moves on along the dialog's own chain (name, count, line ending, then the generate button; the hash
    // list, off that chain, also leads to the button), and presses whichever button holds the focus.
    for (QWidget* w : {static_cast<QWidget*>(ui->txtFileName), static_cast<QWidget*>(ui->cboCrlf),
                       static_cast<QWidget*>(ui->cboHash), static_cast<QWidget*>(ui->cmdView),
                       static_cast<QWidget*>(ui->cmdOK), static_cast<QWidget*>(ui->cmdCancel)})
        w->installEventFilter(this);
}

void TfrmFileOut::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void TfrmFileOut::FormShow()
{
    ui->txtFileName->setText(OutFileName);
    const FileOutPrefs prefs = ReadFileOutPrefs(m_prefsPath, ExecutableFolder());
    m_initialDir = BatchStartFolder(prefs.InitialDir);
    ui->numLot->SetValue(prefs.Lot);
    ui->cboCrlf->setCurrentIndex(prefs.CRLF >= 0 && prefs.CRLF < ui->cboCrlf->count() ? prefs.CRLF : -1);
    ui->txtFileName->setFocus(Qt::OtherFocusReason);
}

bool TfrmFileOut::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnter(event)) {
        if (watched == ui->txtFileName) {
            focusNextChild();
            return true;
        }
        if (watched == ui->cboCrlf || watched == ui->cboHash) {
            ui->cmdOK->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmFileOut::cmdViewClick()
{
    const Prompts::FileRequest request{.title = tr("パスワード格納先ファイルの指定"),
                                       .filter = tr("テキストファイル(*.TXT)|*.txt|すべてのファイル(*.*)|*.*"),
                                       .defaultSuffix = QStringLiteral("txt"),
                                       .directory = m_initialDir,
                                       .fileName = ui->txtFileName->text(),
                                       .mustExist = true,
                                       .confirmOverwrite = false};
    const std::optional<QString> chosen = m_prompts.GetSaveFileName(this, request);
    if (!chosen)
        return;
    ui->txtFileName->setText(*chosen);
    focusNextChild();
}

void TfrmFileOut::cmdOKClick()
{
    const QString name = ui->txtFileName->text();
    if (name.isEmpty()) {
        ShowError(FileNameError(), ui->txtFileName);
        return;
    }
    const long double count = ui->numLot->Value();
    if (count == 0) {
        ShowError(CountError(), ui->numLot);
        return;
    }
    const QFileInfo info(name);
    if (info.exists() && !info.isDir()) {
        const auto question =
            Prompts::Question(tr("確認"), name + tr(" は既に存在します。\r\n上書きしますか？"),
                              {Prompts::Button::Yes, Prompts::Button::No}, Prompts::Button::No, Prompts::Button::No);
        if (m_prompts.ShowMessage(this, question) != Prompts::Button::Yes) {
            ui->txtFileName->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    Accepted = true;
    OutFileName = name;
    OutCount = static_cast<int>(count);
    CrlfIndex = ui->cboCrlf->currentIndex();
    HashIndex = ui->cboHash->currentIndex();
    if (!WritePrefs())
        return;
    tmrError->stop();
    done(QDialog::Accepted);
}

bool TfrmFileOut::WritePrefs()
{
    return RunCommand(m_prompts, this, [this] {
        WriteFileOutPrefs(m_prefsPath, {FolderPart(OutFileName), OutCount, CrlfIndex});
    });
}

void TfrmFileOut::cmdCancelClick()
{
    Accepted = false;
    tmrError->stop();
    QDialog::reject();
}

void TfrmFileOut::reject()
{
    cmdCancelClick();
}

void TfrmFileOut::ShowError(const QString& caption, QWidget* focusTarget)
{
    m_prompts.Beep();
    focusTarget->setFocus(Qt::OtherFocusReason);
    tmrError->stop();
    setWindowTitle(caption);
    tmrError->start();
}

void TfrmFileOut::tmrErrorTimer()
{
    tmrError->stop();
    setWindowTitle(Caption());
}
