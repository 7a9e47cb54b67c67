#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The parts Qt builds inside a control (a spin box's text field, a combo box's list, a tab bar's
// scroll buttons, a scroll area's bars) are announced as that control.
bool isInnerPart(const QWidget *widget)
{
    if (widget->objectName().startsWith(u"qt_"_s) || qobject_cast<const QScrollBar *>(widget))
        return true;
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QTabBar *>(w) || qobject_cast<const QLineEdit *>(w)
            || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractButton *>(w))
            return true;
    }
    return false;
}

QString ownText(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return AccessibleNames::spokenText(button->text());
    return {};
}

// A container of our own that only groups controls in a row: its label is theirs.
bool isPlainContainer(const QWidget *widget)
{
    return widget && !widget->isWindow() && widget->metaObject() == &QWidget::staticMetaObject;
}

QLayout *layoutHolding(QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout *inner = item->layout()) {
            if (QLayout *found = layoutHolding(inner, widget))
                return found;
        }
    }
    return nullptr;
}

QString labelText(const QLayoutItem *item)
{
    const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label ? AccessibleNames::spokenText(label->text()) : QString();
}

QString buddyLabel(const QWidget *widget)
{
    const QList<QLabel *> labels = widget->window()->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy() == widget)
            return AccessibleNames::spokenText(label->text());
    }
    return {};
}

// The label of a form row, or the label alone on the row above a control that spans its row.
QString formLabel(const QFormLayout *form, const QWidget *widget)
{
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    form->getWidgetPosition(const_cast<QWidget *>(widget), &row, &role);
    if (row < 0 || role == QFormLayout::LabelRole)
        return {};
    if (role == QFormLayout::FieldRole)
        return labelText(form->itemAt(row, QFormLayout::LabelRole));
    if (row > 0 && !form->itemAt(row - 1, QFormLayout::FieldRole))
        return labelText(form->itemAt(row - 1, QFormLayout::SpanningRole));
    return {};
}

// In a row, the label before a run of controls names them (numbered when there are several);
// in a column, only the label just above.
QString boxLabel(const QBoxLayout *box, const QWidget *widget)
{
    const int index = box->indexOf(widget);
    const bool row = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
    int first = index;
    while (row && first > 0 && box->itemAt(first - 1)->widget()
           && AccessibleNames::isInputControl(box->itemAt(first - 1)->widget()))
        --first;
    if (first <= 0)
        return {};
    const QString text = labelText(box->itemAt(first - 1));
    if (text.isEmpty())
        return {};
    int count = 0;
    for (int i = first; i < box->count() && box->itemAt(i)->widget()
                        && AccessibleNames::isInputControl(box->itemAt(i)->widget());
         ++i)
        ++count;
    return count > 1 ? text + u' ' + QString::number(index - first + 1) : text;
}

QString layoutLabel(const QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    QLayout *layout = parent && parent->layout() ? layoutHolding(parent->layout(), widget) : nullptr;
    if (const auto *form = qobject_cast<const QFormLayout *>(layout))
        return formLabel(form, widget);
    if (const auto *box = qobject_cast<const QBoxLayout *>(layout))
        return boxLabel(box, widget);
    return {};
}

// A label found for a container names each control in it, numbered when there are several.
QString numbered(const QString &text, const QWidget *control, const QWidget *container)
{
    if (control == container)
        return text;
    QList<const QWidget *> controls;
    for (const QWidget *w : container->findChildren<QWidget *>()) {
        if (AccessibleNames::isInputControl(w))
            controls.append(w);
    }
    if (controls.size() <= 1)
        return text;
    return text + u' ' + QString::number(controls.indexOf(control) + 1);
}

} // namespace

QString AccessibleNames::spokenText(const QString &labelText)
{
    QString text = Qt::mightBeRichText(labelText) ? QTextDocumentFragment::fromHtml(labelText).toPlainText() : labelText;
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i; // "&&" is a written ampersand, "&x" a mnemonic
            spoken.append(text[i]);
            continue;
        }
        spoken.append(text[i]);
    }
    spoken = spoken.simplified();
    while (spoken.endsWith(u':'))
        spoken.chop(1);
    return spoken.trimmed();
}

bool AccessibleNames::isInputControl(const QWidget *widget)
{
    if (!widget || widget->isWindow() || isInnerPart(widget))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QAbstractItemView *>(widget);
}

bool AccessibleNames::isUnnamed(const QWidget *control)
{
    if (!control->accessibleName().trimmed().isEmpty() || !ownText(control).isEmpty())
        return false;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control));
    return !face || face->text(QAccessible::Name).trimmed().isEmpty();
}

QString AccessibleNames::labelFor(const QWidget *control)
{
    for (const QWidget *item = control; item && !item->isWindow(); item = item->parentWidget()) {
        QString text = buddyLabel(item);
        if (text.isEmpty())
            text = layoutLabel(item);
        if (!text.isEmpty())
            return numbered(text, control, item);
        if (!isPlainContainer(item->parentWidget()))
            break;
    }
    return spokenText(control->toolTip());
}

void AccessibleNames::applyTo(QWidget *window)
{
    if (!window)
        return;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!isInputControl(widget) || !widget->accessibleName().isEmpty() || !ownText(widget).isEmpty())
            continue;
        const QString name = labelFor(widget);
        if (!name.isEmpty())
            widget->setAccessibleName(name);
    }
}
