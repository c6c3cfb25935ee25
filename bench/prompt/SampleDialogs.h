/*
 * Builds a sample form of any length from five repeating kinds of row, once as text for
 * parameterPrompt() and once as Qt widgets. Both definition() and addRow() take the kind from the
 * row number modulo RowKindCount, so row n is of the same kind in either form. An OnFirstPaint
 * must be made after the application object and before the dialog runs, and must outlive that
 * dialog, as its delayed call uses its own action_. With it a run such as printPeakMemory()'s ends
 * without a user.
 */
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

/// The same form as definition lines and as a dialog written by hand. Uses nothing but Qt.
namespace sample {

// The order is that of the patterns in definition(), which these values index. RowKindCount stays
// last, as it is both the array's size and the divisor that picks a row's kind.
enum RowKind { Text, Choice, Check, Integer, File, RowKindCount };

inline QString definition(int rows)
{
    const QString patterns[RowKindCount] = {
        "DEFAULT_MACRO P%1 roads\nGUI TEXT P%1 Parameter %1:\n",
        "DEFAULT_MACRO P%1 Point\nGUI CHOICE P%1 Point%Line%Area Parameter %1:\n",
        "DEFAULT_MACRO P%1 YES\nGUI CHECKBOX P%1 YES%NO Parameter %1\n",
        "DEFAULT_MACRO P%1 42\nGUI INTEGER P%1 Parameter %1:\n",
        "DEFAULT_MACRO P%1 roads.csv\nGUI FILENAME P%1 CSV(*.csv)|*.csv Parameter %1:\n",
    };
    QString text;
    // Row 7 is of kind 7 % 5 = 2, a check box, and adds the lines "DEFAULT_MACRO P7 YES" and "GUI
    // CHECKBOX P7 YES%NO Parameter 7".
    for (int row = 0; row < rows; ++row)
        text += QString(patterns[row % RowKindCount]).replace("%1", QString::number(row));
    return text;
}

inline void addRow(QFormLayout &form, int row)
{
    const QString label = QString("Parameter %1:").arg(row);
    switch (row % RowKindCount) {
    case Text:
        form.addRow(label, new QLineEdit("roads"));
        break;
    case Choice: {
        auto *choices = new QComboBox;
        choices->addItems({"Area", "Line", "Point"});
        form.addRow(label, choices);
        break;
    }
    case Check:
        // A check box carries its own text, without the colon of the other labels: "Parameter 7:"
        // becomes "Parameter 7", as in definition().
        form.addRow(new QCheckBox(label.chopped(1)));
        break;
    case Integer: {
        auto *number = new QLineEdit("42");
        number->setValidator(new QIntValidator(number));
        form.addRow(label, number);
        break;
    }
    case File: {
        auto *browse = new QToolButton;
        browse->setText("...");
        auto *field = new QHBoxLayout;
        field->addWidget(new QLineEdit("roads.csv"));
        field->addWidget(browse);
        form.addRow(label, field);
        break;
    }
    }
}

inline void runHandWritten(int rows)
{
    QDialog dialog;
    auto *scrollArea = new QScrollArea;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(scrollArea);
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));

    auto *contents = new QWidget;
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(contents);
    auto *form = new QFormLayout(contents);
    for (int row = 0; row < rows; ++row)
        addRow(*form, row);
    // The buttons are connected to nothing, so the caller's OnFirstPaint is what ends this loop.
    dialog.exec();
}

/// Runs an action once the next dialog has been painted, and then cancels the dialog.
class OnFirstPaint : public QObject
{
public:
    explicit OnFirstPaint(std::function<void(QDialog &)> action)
        : action_(std::move(action))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = event->type() == QEvent::Paint ? qobject_cast<QDialog *>(watched) : nullptr;
        if (dialog) {
            qApp->removeEventFilter(this);
            // The filter sees the paint before the dialog does, so the action waits for the event
            // loop's next round. With the dialog as its context, the call is dropped if the dialog
            // is destroyed first.
            QTimer::singleShot(0, dialog, [this, dialog] {
                action_(*dialog);
                // Unless the action ended the dialog itself.
                if (dialog->isVisible())
                    dialog->reject();
            });
        }
        return false;
    }

private:
    std::function<void(QDialog &)> action_;
};

/// The number of rows that a whole-process benchmark names as its one argument; ten without one.
inline int rowsToShow(int argc, char **argv)
{
    return argc > 1 ? std::atoi(argv[1]) : 10;
}

/// Prints the process's peak resident memory in kilobytes.
inline void printPeakMemory(QDialog &)
{
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly)) {
        // simplified() turns tabs and line ends into single blanks, so that the figure is the word
        // after its label: "VmHWM:   51200 kB" prints 51200.
        const QByteArrayList words = status.readAll().simplified().split(' ');
        std::puts(words.value(words.indexOf("VmHWM:") + 1).constData());
    }
}

} // namespace sample
