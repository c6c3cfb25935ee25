/*
 * Times a form with one choice of a million entries against a bare combo box given the same texts.
 * The texts and the form's model are made once beforehand, so the turns cover building the dialog,
 * painting it, opening the list and tearing the dialog down. A list that stays shut, or a form
 * without every entry, ends the run rather than yield a figure.
 */
#include "Bench.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/parammodel/Form.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QVBoxLayout>

using ui::param::model::Form;

namespace {

constexpr int kEntries = 1'000'000;
constexpr int kRuns = 3;

// Counting from 1,000,000 keeps each text at eleven characters, item1000000 to item1999999, and
// all of them distinct.
QStringList entries()
{
    QStringList texts;
    texts.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        texts.append(QString("item%1").arg(1'000'000 + i));
    return texts;
}

/// Painted, and its list opened and painted too.
void openList(QComboBox &comboBox)
{
    QCoreApplication::processEvents();
    comboBox.showPopup();
    QCoreApplication::processEvents();
    if (!comboBox.view()->isVisible())
        qFatal("the list of a choice did not open");
    comboBox.hidePopup();
}

void openPlainComboBox(const QStringList &texts)
{
    QDialog dialog;
    // Adding it to the layout gives it to the dialog, which deletes it.
    auto *comboBox = new QComboBox;
    comboBox->addItems(texts);
    (new QVBoxLayout(&dialog))->addWidget(comboBox);
    dialog.show();
    openList(*comboBox);
}

void openChoiceForm(Form &form)
{
    QVUXQueryDialog dialog(form);
    dialog.show();
    auto *comboBox = dialog.findChild<QComboBox *>("C");
    if (!comboBox || comboBox->count() != kEntries)
        qFatal("the form shows no choice of every entry");
    openList(*comboBox);
}

} // namespace

// The two run in turns, so that both meet the same load.
VUX_BENCHMARK(longChoice)
{
    const QStringList texts = entries();
    Form form(QStringList{"DEFAULT_MACRO C " + texts.last(),
                          "GUI CHOICE C " + texts.join(u'%') + " Choice:"});
    const auto [choice, plain] =
        bench::inTurns([&] { openChoiceForm(form); }, [&] { openPlainComboBox(texts); }, kRuns);
    bench::ratio("a choice of 1,000,000 entries / a plain combo box", choice, plain, {0.5, 0.09});
}
