#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// What names a control: the text, and the label it was read from (none for a tab or a tip).
struct Caption
{
    QString text;
    QLabel *label = nullptr;
};

// The parts Qt builds inside a control (a spin box's text field, a combo box's list, a tab bar's
// scroll buttons, a scroll area's bars) are announced as that control.
bool isInnerPart(const QWidget *widget)
{
    if (widget->objectName().startsWith(u"qt_"_s) || qobject_cast<const QScrollBar *>(widget))
        return true;
    // A combo box's list is a window of its own: the walk goes on past windows.
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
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

// A control that takes its name from a label: one without a name or a text of its own.
bool needsLabel(const QWidget *widget)
{
    return AccessibleNames::isInputControl(widget) && widget->accessibleName().isEmpty() && ownText(widget).isEmpty();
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

Caption labelCaption(const QLayoutItem *item)
{
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return label ? Caption{AccessibleNames::spokenText(label->text()), label} : Caption{};
}

// Several controls under one label are told apart by their place.
Caption numberedAmong(Caption caption, const QList<const QWidget *> &controls, const QWidget *control)
{
    if (controls.size() > 1 && controls.contains(control))
        caption.text += u' ' + QString::number(controls.indexOf(control) + 1);
    return caption;
}

Caption buddyCaption(const QWidget *widget)
{
    const QList<QLabel *> labels = widget->window()->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->buddy() == widget)
            return {AccessibleNames::spokenText(label->text()), label};
    }
    return {};
}

// The label alone on a form row, wherever the form keeps it.
QLayoutItem *loneItem(const QFormLayout *form, int row)
{
    QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
    QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
    QLayoutItem *spanning = form->itemAt(row, QFormLayout::SpanningRole);
    if (spanning)
        return spanning;
    return label && field ? nullptr : (label ? label : field);
}

// The label of a form row, or the label alone on the row above a control that has a row to
// itself.
Caption formCaption(const QFormLayout *form, const QWidget *widget)
{
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    form->getWidgetPosition(const_cast<QWidget *>(widget), &row, &role);
    if (row < 0)
        return {};
    if (role == QFormLayout::FieldRole) {
        const Caption caption = labelCaption(form->itemAt(row, QFormLayout::LabelRole));
        if (!caption.text.isEmpty())
            return caption;
    }
    if (role == QFormLayout::LabelRole && form->itemAt(row, QFormLayout::FieldRole))
        return {};
    return row > 0 ? labelCaption(loneItem(form, row - 1)) : Caption{};
}

bool holdsControl(const QLayoutItem *item)
{
    return item->widget() && AccessibleNames::isInputControl(item->widget());
}

// In a row, the label before a run of controls names those that have no text of their own
// (numbered when there are several); in a column, only the label just above names a control.
Caption boxCaption(const QBoxLayout *box, const QWidget *widget)
{
    const int index = box->indexOf(widget);
    const bool row = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
    int first = index;
    while (row && first > 0 && holdsControl(box->itemAt(first - 1)))
        --first;
    if (first <= 0)
        return {};
    const Caption caption = labelCaption(box->itemAt(first - 1));
    if (caption.text.isEmpty())
        return {};
    QList<const QWidget *> run;
    for (int i = first; i < box->count() && holdsControl(box->itemAt(i)); ++i) {
        if (needsLabel(box->itemAt(i)->widget()) || box->itemAt(i)->widget() == widget)
            run.append(box->itemAt(i)->widget());
    }
    return numberedAmong(caption, run, widget);
}

// The form layout that holds a row layout as a field, with its row.
const QFormLayout *formHolding(QLayout *layout, const QLayout *inner, int *row)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getLayoutPosition(const_cast<QLayout *>(inner), row, &role);
        if (*row >= 0 && role == QFormLayout::FieldRole)
            return form;
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *child = layout->itemAt(i)->layout()) {
            if (const QFormLayout *found = formHolding(child, inner, row))
                return found;
        }
    }
    return nullptr;
}

// A control in a row layout that is a form field: the form row's label.
Caption formRowCaption(const QLayout *row, QLayout *top, const QWidget *widget)
{
    int index = -1;
    const QFormLayout *form = formHolding(top, row, &index);
    if (!form)
        return {};
    QList<const QWidget *> controls;
    for (int i = 0; i < row->count(); ++i) {
        const QWidget *w = row->itemAt(i)->widget();
        if (w && (w == widget || needsLabel(w)))
            controls.append(w);
    }
    return numberedAmong(labelCaption(form->itemAt(index, QFormLayout::LabelRole)), controls, widget);
}

Caption layoutCaption(const QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    QLayout *top = parent ? parent->layout() : nullptr;
    QLayout *layout = top ? layoutHolding(top, widget) : nullptr;
    Caption caption;
    if (const auto *form = qobject_cast<const QFormLayout *>(layout))
        caption = formCaption(form, widget);
    else if (const auto *box = qobject_cast<const QBoxLayout *>(layout))
        caption = boxCaption(box, widget);
    if (caption.text.isEmpty() && layout && layout != top)
        caption = formRowCaption(layout, top, widget);
    return caption;
}

// A page of a tab widget is named by its tab.
Caption tabCaption(const QWidget *widget)
{
    const auto *stack = qobject_cast<const QStackedWidget *>(widget->parentWidget());
    const auto *tabs = stack ? qobject_cast<const QTabWidget *>(stack->parentWidget()) : nullptr;
    const int index = tabs ? tabs->indexOf(const_cast<QWidget *>(widget)) : -1;
    return index >= 0 ? Caption{AccessibleNames::spokenText(tabs->tabText(index))} : Caption{};
}

// The only control of a titled group is named by the title.
Caption groupCaption(const QWidget *control)
{
    const auto *group = qobject_cast<const QGroupBox *>(control->parentWidget());
    if (!group || group->title().isEmpty())
        return {};
    int controls = 0;
    for (const QWidget *w : group->findChildren<QWidget *>()) {
        if (AccessibleNames::isInputControl(w))
            ++controls;
    }
    return controls == 1 ? Caption{AccessibleNames::spokenText(group->title())} : Caption{};
}

// A caption found for a container names each control in it that needs one.
Caption forControlIn(Caption caption, const QWidget *control, const QWidget *container)
{
    if (control == container)
        return caption;
    QList<const QWidget *> controls;
    for (const QWidget *w : container->findChildren<QWidget *>()) {
        if (w == control || needsLabel(w))
            controls.append(w);
    }
    return numberedAmong(caption, controls, control);
}

Caption captionFor(const QWidget *control)
{
    for (const QWidget *item = control; item && !item->isWindow(); item = item->parentWidget()) {
        Caption caption = buddyCaption(item);
        if (caption.text.isEmpty())
            caption = layoutCaption(item);
        if (caption.text.isEmpty())
            caption = tabCaption(item);
        if (!caption.text.isEmpty())
            return forControlIn(caption, control, item);
        if (!isPlainContainer(item->parentWidget()))
            break;
    }
    const Caption group = groupCaption(control);
    return group.text.isEmpty() ? Caption{AccessibleNames::spokenText(control->toolTip())} : group;
}

} // namespace

QString AccessibleNames::spokenText(const QString &labelText)
{
    const QString text = Qt::mightBeRichText(labelText) ? QTextDocumentFragment::fromHtml(labelText).toPlainText() : labelText;
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i; // "&&" is a written ampersand, "&x" a mnemonic
        spoken.append(text[i]);
    }
    // "Hostname: (example: ftp.mysite.com)" is said "Hostname (example: ftp.mysite.com)".
    spoken = spoken.simplified().replace(u": ("_s, u" ("_s);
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
    return control->accessibleName().trimmed().isEmpty() && ownText(control).isEmpty();
}

QString AccessibleNames::labelFor(const QWidget *control)
{
    return captionFor(control).text;
}

void AccessibleNames::applyTo(QWidget *window)
{
    if (!window)
        return;
    // Captions are found for every control before any is named: a label shared by several
    // controls numbers all of them.
    QList<QPair<QWidget *, Caption>> found;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!isInputControl(widget))
            continue;
        // A named combo box still wants its label (below).
        if (!widget->accessibleName().isEmpty()) {
            if (qobject_cast<QComboBox *>(widget))
                found.append({widget, Caption{QString(), captionFor(widget).label}});
            continue;
        }
        // A check box written "Dashed:" is said without its colon.
        if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget)) {
            const QString text = static_cast<QAbstractButton *>(widget)->text();
            if (text.trimmed().endsWith(u':')) {
                found.append({widget, Caption{spokenText(text)}});
                continue;
            }
        }
        if (ownText(widget).isEmpty())
            found.append({widget, captionFor(widget)});
    }
    for (const auto &[widget, caption] : std::as_const(found)) {
        if (!caption.text.isEmpty())
            widget->setAccessibleName(caption.text);
        // Qt on Linux announces a combo box by its value and finds its name through the label
        // whose buddy it is; other controls are announced by their name. A label shared by
        // several controls goes to a combo box among them.
        const bool combo = qobject_cast<QComboBox *>(widget);
        if (caption.label && (!caption.label->buddy() || (combo && !qobject_cast<QComboBox *>(caption.label->buddy()))))
            caption.label->setBuddy(widget);
    }
}
