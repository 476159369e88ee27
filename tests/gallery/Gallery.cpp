// Shows every numeric entry control and all frame-drawn button styles in their
// states. "sorvat_gallery --grab out.png" writes the window to a PNG and exits.

#include "controls/CommonButton.h"
#include "controls/CommonSpin.h"
#include "controls/NValEdit.h"
#include "controls/SpinNvalEdit.h"
#include "controls/TimerSpeedButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct StyleRow
{
    TComBtnStyle style;
    const char* name;
    QSize size;
};

constexpr StyleRow Styles[] = {
    {clsNormalButton, "clsNormalButton", {64, 24}},
    {clsCheckButton, "clsCheckButton", {16, 16}},
    {clsRadioButton, "clsRadioButton", {16, 16}},
    {clsCloseButton, "clsCloseButton", {18, 16}},
    {clsHelpButton, "clsHelpButton", {18, 16}},
    {clsMaximizeButton, "clsMaximizeButton", {18, 16}},
    {clsMinimizeButton, "clsMinimizeButton", {18, 16}},
    {clsRestoreButton, "clsRestoreButton", {18, 16}},
    {clsScrollBorder, "clsScrollBorder", {64, 24}},
    {clsScrollDown, "clsScrollDown", {16, 16}},
    {clsScrollLeft, "clsScrollLeft", {16, 16}},
    {clsScrollRight, "clsScrollRight", {16, 16}},
    {clsScrollUp, "clsScrollUp", {16, 16}},
    {clsSizeGrip, "clsSizeGrip", {16, 16}},
};

enum Column
{
    Normal,
    Checked,
    Down,
    Disabled,
    Flat,
    FlatHot,
    ColumnCount
};
constexpr const char* ColumnNames[] = {"normal", "checked", "down", "disabled", "flat", "flat, hot"};

QPixmap MakeGlyph()
{
    QPixmap glyph(12, 12);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 128, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(glyph.rect().adjusted(1, 1, -1, -1));
    return glyph;
}

// Each button sits in its own holder so radio buttons of different cells do not form one group.
QWidget* MakeCell(const StyleRow& row, Column column, const QPixmap& glyph)
{
    auto* holder = new QWidget;
    holder->setFixedSize(row.size + QSize(8, 8));
    auto* button = new TCommonButton(holder);
    button->setGeometry(QRect(QPoint(4, 4), row.size));
    button->SetStyle(row.style);
    if (row.style == clsNormalButton || row.style == clsScrollBorder) {
        button->SetCaption(QStringLiteral("&OK"));
        button->SetGlyph(glyph);
    }
    switch (column) {
    case Normal:
        break;
    case Checked:
        button->SetChecked(true);
        break;
    case Down:
        button->SetGroupIndex(1);
        button->SetDown(true);
        break;
    case Disabled:
        button->SetChecked(true);
        button->setEnabled(false);
        break;
    case Flat:
        button->SetFlat(true);
        break;
    case FlatHot: {
        button->SetFlat(true);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(button, &enter);
        break;
    }
    case ColumnCount:
        break;
    }
    return holder;
}

QWidget* MakeButtonTable()
{
    auto* box = new QGroupBox(QStringLiteral("TCommonButton"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    for (int c = 0; c < ColumnCount; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(ColumnNames[c])), 0, c + 1, Qt::AlignCenter);
    const QPixmap glyph = MakeGlyph();
    int r = 1;
    for (const StyleRow& row : Styles) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.name)), r, 0);
        for (int c = 0; c < ColumnCount; ++c)
            grid->addWidget(MakeCell(row, static_cast<Column>(c), glyph), r, c + 1, Qt::AlignCenter);
        ++r;
    }
    return box;
}

QWidget* Labelled(const QString& text, QWidget* control, const QSize& size)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(text);
    label->setMinimumWidth(170);
    layout->addWidget(label);
    auto* holder = new QWidget;
    holder->setFixedSize(size + QSize(4, 4));
    control->setParent(holder);
    control->move(2, 2);
    control->resize(size);
    layout->addWidget(holder);
    layout->addStretch();
    return row;
}

TSpinNvalEdit* MakeLengthField(long double value)
{
    auto* field = new TSpinNvalEdit;
    field->SetMaxDigits(3);
    field->SetFixDecimal(0);
    field->SetPrmtNegative(false);
    field->SetZeroDisplay(true);
    field->SetDelAllClear(true);
    field->SetEnterNext(true);
    field->SetArrowNext(true);
    field->SetMin(1);
    field->SetMax(255);
    field->SetValue(value);
    return field;
}

QWidget* MakeFieldColumn()
{
    auto* box = new QGroupBox(QStringLiteral("Numeric fields and spin buttons"));
    auto* layout = new QVBoxLayout(box);

    auto* plain = new TNValEdit;
    plain->SetValue(1234567);
    layout->addWidget(Labelled(QStringLiteral("TNValEdit grouped"), plain, {120, 22}));

    auto* negative = new TNValEdit;
    negative->SetMinusColor(Qt::red);
    negative->SetFixDecimal(2);
    negative->SetValue(-42.5L);
    layout->addWidget(Labelled(QStringLiteral("TNValEdit negative, 2 dec."), negative, {120, 22}));

    layout->addWidget(Labelled(QStringLiteral("TSpinNvalEdit 89 x 22"), MakeLengthField(10), {89, 22}));
    layout->addWidget(Labelled(QStringLiteral("TSpinNvalEdit at Max"), MakeLengthField(255), {89, 22}));
    auto* wide = new TSpinNvalEdit;
    wide->SetMax(999999);
    wide->SetValue(999999);
    layout->addWidget(Labelled(QStringLiteral("TSpinNvalEdit 6 digits"), wide, {89, 22}));
    auto* disabled = MakeLengthField(8);
    disabled->setEnabled(false);
    layout->addWidget(Labelled(QStringLiteral("TSpinNvalEdit disabled"), disabled, {89, 22}));
    auto* readOnly = MakeLengthField(16);
    readOnly->setReadOnly(true);
    layout->addWidget(Labelled(QStringLiteral("TSpinNvalEdit read-only"), readOnly, {89, 22}));
    layout->addWidget(Labelled(QStringLiteral("TSpinNvalEdit tall"), MakeLengthField(12), {89, 34}));

    auto* spin = new TCommonSpinButton;
    layout->addWidget(Labelled(QStringLiteral("TCommonSpinButton 20 x 25"), spin, {20, 25}));
    auto* focused = new TCommonSpinButton;
    focused->setFocusPolicy(Qt::StrongFocus);
    focused->setObjectName(QStringLiteral("focusedSpin"));
    layout->addWidget(Labelled(QStringLiteral("TCommonSpinButton focused"), focused, {20, 24}));
    auto* flat = new TCommonSpinButton;
    flat->SetFlat(true);
    layout->addWidget(Labelled(QStringLiteral("TCommonSpinButton flat"), flat, {20, 25}));
    auto* narrow = new TCommonSpinButton;
    layout->addWidget(Labelled(QStringLiteral("TCommonSpinButton width 10"), narrow, {10, 25}));
    auto* spinDisabled = new TCommonSpinButton;
    spinDisabled->setEnabled(false);
    layout->addWidget(Labelled(QStringLiteral("TCommonSpinButton disabled"), spinDisabled, {20, 25}));

    auto* arrow = new TTimerSpeedButton;
    arrow->SetStyle(clsScrollRight);
    arrow->SetAutoRepeat(true);
    arrow->SetShowFocusRect(true);
    layout->addWidget(Labelled(QStringLiteral("TTimerSpeedButton focus rect"), arrow, {24, 24}));

    layout->addStretch();
    return box;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Sorvat controls"));
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(MakeButtonTable());
    layout->addWidget(MakeFieldColumn());
    window.show();
    if (auto* focused = window.findChild<TCommonSpinButton*>(QStringLiteral("focusedSpin"))) {
        window.activateWindow();
        focused->setFocus(Qt::OtherFocusReason);
    }

    const QStringList args = app.arguments();
    const qsizetype grab = args.indexOf(QStringLiteral("--grab"));
    if (grab >= 0 && grab + 1 < args.size()) {
        const QString path = args.at(grab + 1);
        QTimer::singleShot(300, &window, [&window, path] {
            window.grab().save(path);
            QApplication::quit();
        });
    }
    return app.exec();
}
