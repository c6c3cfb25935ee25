/*
 * Helpers for dialogs and their fields: tab order, names for screen readers, wheel handling,
 * parent searches and sizes. The naming functions all end in nameFieldAfterText, which follows
 * focus proxies to the last widget in the chain and marks the names it sets. autoTabOrder leaves
 * its work to a QVUXWidgetSurvey that lives for the one call.
 */
#include "platform/widgets/WidgetUtils.h"

#include "platform/widgets/QVUXWidgetSurvey.h"
#include "platform/widgets/dialogs/QVUXDialog.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QVariant>

namespace {

constexpr int kTypicalPathLength = 40;

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *field, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || static_cast<QWidget *>(field)->hasFocus())
            return false;
        // Returning true keeps the event from the field; ignoring it lets Qt offer it to the
        // parent, such as a scroll area around the field.
        event->ignore();
        return true;
    }
};

/// The text as it reads: a mnemonic's "&" goes, and a doubled one stands for itself. Every row of
/// a form names its field so, and a regular expression would be compiled for each.
QString withoutMnemonicMarks(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    // "&Save && Close" becomes "Save & Close". An "&" at the very end or before a line break
    // stays.
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] != u'\n')
            ++i;
        plain += text[i];
    }
    return plain;
}

} // namespace

void autoTabOrder(QWidget *widget)
{
    QVUXWidgetSurvey(*widget).setTabOrder();
}

void nameFieldAfterText(QWidget &widget, const QString &text)
{
    static constexpr char kNamedAfterText[] = "vuxNamedAfterText";
    QWidget *field = &widget;
    while (field->focusProxy())
        field = field->focusProxy();
    // The mark tells a name set here from one given elsewhere: the first may be replaced when the
    // text changes, the second stays.
    if (!field->accessibleName().isEmpty() && !field->property(kNamedAfterText).toBool())
        return;
    QString name = withoutMnemonicMarks(text).trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    field->setAccessibleName(name.trimmed());
    field->setProperty(kNamedAfterText, true);
}

void nameInputsAfterText(QWidget &container, const QString &text)
{
    for (QWidget *input : container.findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(input) || qobject_cast<QComboBox *>(input)
            || qobject_cast<QAbstractSpinBox *>(input) || qobject_cast<QPlainTextEdit *>(input)
            || qobject_cast<QTextEdit *>(input))
            nameFieldAfterText(*input, text);
    }
}

void nameBuddyAfterLabel(const QLabel &label)
{
    if (label.buddy())
        nameFieldAfterText(*label.buddy(), label.text());
}

bool isChildWidget(const QWidget *ancestor, const QWidget *widget)
{
    while (widget && widget != ancestor)
        widget = widget->parentWidget();
    return widget != nullptr;
}

QGroupBox *QVUXGroupBoxContainingWidget(const QWidget *widget)
{
    // The walk stops at a window, so a dialog opened from within a group box does not count as
    // inside it. A group box is not its own answer.
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (auto *box = qobject_cast<QGroupBox *>(widget->parentWidget()))
            return box;
    }
    return nullptr;
}

bool QVUXIsPlainKeyEvent(const QKeyEvent *event)
{
    // Shift is left out, since it types capitals. Enter, Tab and Backspace carry control
    // characters, which isPrint() turns down.
    const bool isShortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return !isShortcut && !event->text().isEmpty() && event->text().front().isPrint();
}

void ignoreWheelUnlessFocused(QWidget *field)
{
    // Unlike WheelFocus, this policy keeps the wheel from giving the field the focus, which would
    // end the guard's effect.
    field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(new WheelGuard(field));
}

int getScrollBarWidth()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

int getTextWidthForWidget(const QString &text, const QWidget *widget)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

QSize getFilenameLineEditMinWidth(const QWidget *lineEdit)
{
    return {lineEdit->fontMetrics().averageCharWidth() * kTypicalPathLength,
            lineEdit->sizeHint().height()};
}

bool QVUXIsWidgetSizeMax(int size)
{
    return size >= QWIDGETSIZE_MAX;
}

void QVUXResizeDialog(QWidget *dialog, int heightChange, int widthChange)
{
    const QSize wanted = dialog->size() + QSize(widthChange, heightChange);
    // A dialog already beyond the maximum may keep its size: at 900 high with a maximum of 800, a
    // change of 50 leaves it at 900, and one of -50 asks for 850.
    const QSize limit =
        QVUXDialog::maximumVuxDialogSize(dialog->geometry().center()).expandedTo(dialog->size());
    // Until the layouts have caught up, the old minimum size would hold the dialog open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    dialog->resize(wanted.boundedTo(limit));
}
