#include "NumericAccessible.h"

#include "controls/SpinNvalEdit.h"

#include <QAccessibleWidget>

#include <mutex>

namespace {

class AccessibleNumericField : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleNumericField(TNValEdit* field)
        : QAccessibleWidget(field,
                            qobject_cast<TSpinNvalEdit*>(field) ? QAccessible::SpinBox : QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The arrows are the increase and decrease actions, not children of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Field()->Text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Field()->isReadOnly();
        s.readOnly = Field()->isReadOnly();
        return s;
    }

    QVariant currentValue() const override { return double(Field()->Value()); }
    void setCurrentValue(const QVariant& value) override
    {
        if (!Field()->isReadOnly())
            Field()->SetValue(value.toDouble());
    }
    QVariant maximumValue() const override { return Spin() ? QVariant(double(Spin()->Max())) : QVariant(); }
    QVariant minimumValue() const override { return Spin() ? QVariant(double(Spin()->Min())) : QVariant(); }
    QVariant minimumStepSize() const override { return Spin() ? QVariant(double(Spin()->Increment())) : QVariant(); }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (Spin())
            names << increaseAction() << decreaseAction();
        return names;
    }
    void doAction(const QString& name) override
    {
        if (Spin() && name == increaseAction())
            Spin()->StepUp();
        else if (Spin() && name == decreaseAction())
            Spin()->StepDown();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TNValEdit* Field() const { return static_cast<TNValEdit*>(widget()); }
    TSpinNvalEdit* Spin() const { return qobject_cast<TSpinNvalEdit*>(widget()); }
};

QAccessibleInterface* NumericFieldFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("TNValEdit") && className != QLatin1String("TSpinNvalEdit"))
        return nullptr;
    auto* field = qobject_cast<TNValEdit*>(object);
    return field ? new AccessibleNumericField(field) : nullptr;
}

} // namespace

namespace NumericAccessible {

void Install()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(NumericFieldFactory); });
}

void NotifyValueChanged(TNValEdit* field)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(field, double(field->Value()));
    QAccessible::updateAccessibility(&event);
}

} // namespace NumericAccessible
