/*
 * Supplies the cell editors for number arguments, and the plain line edit that other kinds fall
 * back on. A caller first asks createEditor for a widget and then hands that widget to
 * setEditorData of the same kind, which casts it to the class it expects and does nothing if it is
 * another. Text that holds no number becomes a default.
 */
#include "featuretypes/arguments/Argument.h"

#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QSpinBox>
#include <algorithm>
#include <limits>
#include <optional>

namespace ftprops {

namespace {

constexpr int kDefaultForNumberOne = 10;
constexpr int kDefaultNumber = 20;
constexpr int kIntWidthMinimum = 1;
constexpr int kIntWidthMaximum = 16;
constexpr int kIntWidthDefault = 11;

// Blanks around the number are ignored. Empty text, "abc" or "10,2" gives nullopt, which lets
// callers tell a missing number from a real 0.
std::optional<int> numberOf(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

QSpinBox *spinBox(QWidget *parent, int minimum, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setFrame(false);
    return box;
}

} // namespace

Argument::~Argument() = default;

QString Argument::edit(const QString &text, const VUXFormat *, VUXSchema *, QWidget *)
{
    // A number has no dialog: the text stands, so that a click on its cell loses nothing.
    return text;
}

QWidget *Argument::createEditor(QWidget *parent) const
{
    return new QVUXLineEdit(parent);
}

void Argument::setEditorData(QWidget *editor, const QString &text) const
{
    if (auto *lineEdit = qobject_cast<QVUXLineEdit *>(editor))
        lineEdit->setText(text);
}

QWidget *ArgumentInt::createEditor(QWidget *parent) const
{
    return spinBox(parent, 0, std::numeric_limits<int>::max());
}

void ArgumentInt::setEditorData(QWidget *editor, const QString &text) const
{
    // With empty text, a number_ of 1 starts at 10 and any other at 20. "35" gives 35, and "-5" is
    // clamped to 0 by the range of the box.
    if (auto *box = qobject_cast<QSpinBox *>(editor))
        box->setValue(
            numberOf(text).value_or(number_ == 1 ? kDefaultForNumberOne : kDefaultNumber));
}

QWidget *ArgumentIntWidth::createEditor(QWidget *parent) const
{
    return spinBox(parent, kIntWidthMinimum, kIntWidthMaximum);
}

void ArgumentIntWidth::setEditorData(QWidget *editor, const QString &text) const
{
    // Empty text gives 11, while "40" is a number and is clamped to 16.
    if (auto *box = qobject_cast<QSpinBox *>(editor))
        box->setValue(numberOf(text).value_or(kIntWidthDefault));
}

QWidget *ArgumentBinIntWidth::createEditor(QWidget *parent) const
{
    auto *box = new QVUXComboBox(parent);
    box->addItems({"2", "4"});
    return box;
}

void ArgumentBinIntWidth::setEditorData(QWidget *editor, const QString &text) const
{
    // findText returns -1 for a text that is not listed, and max turns that into index 0. So "4"
    // selects the second entry, while "" or "8" selects "2".
    if (auto *box = qobject_cast<QVUXComboBox *>(editor))
        box->setCurrentIndex(
            std::max(box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive), 0));
}

} // namespace ftprops
