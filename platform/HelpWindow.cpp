#include "HelpWindow.h"

#include "platform/HelpIndex.h"
#include "ui_HelpWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>

namespace {

constexpr int kTopicRole = Qt::UserRole;

QString ParagraphHtml(const QString& paragraph)
{
    return QStringLiteral("<p>") + paragraph.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

} // namespace

HelpWindow::HelpWindow(QString helpFilePath, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::HelpWindow>()), m_path(std::move(helpFilePath))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ui->splHelp->setStretchFactor(0, 0);
    ui->splHelp->setStretchFactor(1, 1);
    ui->splHelp->setSizes({220, 500});
    ui->txtKeyword->installEventFilter(this);

    connect(ui->lstContents, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ShowTopicAt(row);
    });
    connect(ui->lstKeywords, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            ShowTopicAt(item->data(kTopicRole).toLongLong());
    });
    connect(ui->txtKeyword, &QLineEdit::textChanged, this, &HelpWindow::FilterIndex);
    connect(ui->txtTopic, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("topic"))
            ShowTopic(url.path());
    });
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::ShowContents()
{
    Load();
    ui->tabHelp->setCurrentWidget(ui->pgContents);
    if (m_file.IsValid()) {
        ui->lstContents->setCurrentRow(0);
        ShowTopicAt(0);
        ui->lstContents->setFocus();
    }
    Present();
}

void HelpWindow::ShowIndex()
{
    Load();
    ui->tabHelp->setCurrentWidget(ui->pgIndex);
    ui->txtKeyword->clear();
    FilterIndex(QString());
    ui->txtKeyword->setFocus();
    Present();
}

bool HelpWindow::ShowTopic(const QString& id)
{
    const qsizetype index = m_file.IndexOf(id);
    if (index < 0)
        return false;
    ShowTopicAt(index);
    return true;
}

void HelpWindow::Load()
{
    m_file = HelpFile::Load(m_path);
    const QSignalBlocker blockContents(ui->lstContents);
    const QSignalBlocker blockKeywords(ui->lstKeywords);
    const QSignalBlocker blockSearch(ui->txtKeyword);
    ui->lstContents->clear();
    ui->lstKeywords->clear();
    m_index.clear();
    ui->txtKeyword->clear();
    ui->txtKeyword->setEnabled(m_file.IsValid());
    if (!m_file.IsValid()) {
        ShowFault();
        return;
    }

    const QList<HelpTopic>& topics = m_file.Topics();
    for (const HelpTopic& t : topics)
        ui->lstContents->addItem(t.title);

    m_index = BuildHelpIndex(m_file);
    for (const HelpIndexEntry& e : m_index) {
        auto* item = new QListWidgetItem(e.label, ui->lstKeywords);
        item->setData(kTopicRole, qlonglong(e.topic));
    }
}

void HelpWindow::Present()
{
    show();
    raise();
    activateWindow();
}

void HelpWindow::ShowTopicAt(qsizetype index)
{
    const QList<HelpTopic>& topics = m_file.Topics();
    if (index < 0 || index >= topics.size())
        return;
    const HelpTopic& topic = topics.at(index);
    QString html = QStringLiteral("<h2>%1</h2>").arg(topic.title.toHtmlEscaped());
    for (const QString& p : topic.paragraphs)
        html += ParagraphHtml(p);
    if (!topic.seeAlso.isEmpty()) {
        QStringList links;
        for (const QString& id : topic.seeAlso) {
            links << QStringLiteral("<a href=\"topic:%1\">%2</a>")
                         .arg(id, topics.at(m_file.IndexOf(id)).title.toHtmlEscaped());
        }
        html += QStringLiteral("<p><b>%1</b>%2</p>").arg(tr("関連項目："), links.join(tr("　")));
    }
    ui->txtTopic->setHtml(html);
    ui->txtTopic->setProperty("topicId", topic.id);
    setWindowTitle(tr("Sorvat ヘルプ - %1").arg(topic.title));

    const QSignalBlocker block(ui->lstContents);
    ui->lstContents->setCurrentRow(int(index));
}

void HelpWindow::ShowFault()
{
    const bool missing = !QFileInfo::exists(m_path);
    QString html = QStringLiteral("<h2>%1</h2>")
                       .arg(missing ? tr("ヘルプファイルが見つかりません。") : tr("ヘルプファイルを読み込めません。"));
    html += ParagraphHtml(m_path);
    if (!missing)
        html += ParagraphHtml(m_file.Error());
    ui->txtTopic->setHtml(html);
    ui->txtTopic->setProperty("topicId", QString());
    setWindowTitle(tr("Sorvat ヘルプ"));
}

void HelpWindow::FilterIndex(const QString& text)
{
    const HelpIndexSearch search = SearchHelpIndex(m_index, text);
    for (int i = 0; i < ui->lstKeywords->count(); ++i)
        ui->lstKeywords->item(i)->setHidden(!search.shown.value(i));
    QListWidgetItem* pick = search.selected >= 0 ? ui->lstKeywords->item(int(search.selected)) : nullptr;
    ui->lstKeywords->setCurrentItem(pick);
    if (pick)
        ui->lstKeywords->scrollToItem(pick);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow keys in the search field walk the keyword list, as in an index dialog.
    if (watched == ui->txtKeyword && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(ui->lstKeywords, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
