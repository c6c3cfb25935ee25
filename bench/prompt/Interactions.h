#pragma once

#include "SampleDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

/// What a user does with a long form once it is on the screen, the same for both dialogs of
/// SampleDialogs.h. Each step ends once what it changed has been painted. Uses nothing but Qt.
namespace sample {

enum class Interaction { Ok, PageToEnd, Wheel, Tab, End };

/// Notches of the wheel, and rows that Tab crosses.
constexpr int kWheelNotches = 200;
constexpr int kRowsTabbedThrough = 200;

/// "ok" or "page", as a program's argument names the interaction.
inline Interaction interactionNamed(const QString &name)
{
    if (name == "ok")
        return Interaction::Ok;
    if (name == "page")
        return Interaction::PageToEnd;
    qFatal("no interaction is named \"%s\"", qPrintable(name));
}

inline void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

inline QScrollArea &scrollAreaOf(QDialog &dialog)
{
    auto *area = dialog.findChild<QScrollArea *>();
    if (!area)
        qFatal("the dialog has no scroll area");
    return *area;
}

/// The field of the row: the widget named after it, or in the hand-written dialog, which names
/// nothing, the one that the row's label is for.
inline std::function<bool(const QWidget *)> isInRow(QDialog &dialog, int row)
{
    const QString name = QString("P%1").arg(row);
    const QString caption = QString("Parameter %1:").arg(row);
    const QWidget *buddy = nullptr;
    if (!dialog.findChild<QWidget *>(name)) {
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->text() == caption)
                buddy = label->buddy();
        }
    }
    return [name, buddy](const QWidget *widget) {
        for (; widget; widget = widget->parentWidget()) {
            if (widget == buddy || widget->objectName() == name)
                return true;
        }
        return false;
    };
}

/// What is called before and after each page, notch or key press, which ends once what it changed
/// has been painted.
struct StepHooks
{
    std::function<void()> before;
    std::function<void()> after;
};

/// Does the interaction. OK only presses the button: the dialog ends after.
inline void interact(QDialog &dialog, Interaction interaction, const StepHooks &hooks = {})
{
    QScrollArea &area = scrollAreaOf(dialog);
    QScrollBar &bar = *area.verticalScrollBar();
    const auto step = [&](const std::function<void()> &work) {
        if (hooks.before)
            hooks.before();
        work();
        settle();
        if (hooks.after)
            hooks.after();
    };
    switch (interaction) {
    case Interaction::Ok: {
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QPushButton *ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (!ok)
            qFatal("the dialog has no OK button");
        ok->click();
        break;
    }
    case Interaction::PageToEnd:
        while (bar.value() < bar.maximum())
            step([&] { QTest::keyClick(&bar, Qt::Key_PageDown); });
        break;
    case Interaction::Wheel: {
        QWidget *viewport = area.viewport();
        const QPointF middle = viewport->rect().center();
        for (int notch = 0; notch < kWheelNotches; ++notch) {
            step([&] {
                QWheelEvent wheel(middle, QPointF(viewport->mapToGlobal(middle.toPoint())), {},
                                  {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                  false);
                QApplication::sendEvent(viewport, &wheel);
            });
        }
        break;
    }
    case Interaction::Tab: {
        const auto reached = isInRow(dialog, kRowsTabbedThrough);
        while (!reached(QApplication::focusWidget())) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                qFatal("nothing has the focus");
            step([focus] { QTest::keyClick(focus, Qt::Key_Tab); });
        }
        break;
    }
    case Interaction::End:
        step([&] { QTest::keyClick(&bar, Qt::Key_End); });
        break;
    }
}

/// The values of the hand-written dialog's fields, read as its OK would.
inline QStringList valuesOf(const QWidget &contents)
{
    QStringList values;
    for (const QObject *child : contents.children()) {
        if (const auto *line = qobject_cast<const QLineEdit *>(child))
            values.append(line->text());
        else if (const auto *choice = qobject_cast<const QComboBox *>(child))
            values.append(choice->currentText());
        else if (const auto *check = qobject_cast<const QCheckBox *>(child))
            values.append(QLatin1String(check->isChecked() ? "YES" : "NO"));
    }
    return values;
}

/// The hand-written dialog, which after OK reads what its fields hold. Given a \a size, it opens
/// at that size rather than at its own size hint.
inline QStringList runHandWrittenForValues(int rows, QSize size = {})
{
    QDialog dialog;
    if (size.isValid())
        dialog.resize(size);
    auto *scrollArea = new QScrollArea;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(scrollArea);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);

    auto *contents = new QWidget;
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(contents);
    auto *form = new QFormLayout(contents);
    for (int row = 0; row < rows; ++row)
        addRow(*form, row);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return valuesOf(*contents);
}

} // namespace sample
