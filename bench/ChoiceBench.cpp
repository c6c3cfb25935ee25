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

double openPlainComboBox(const QStringList &texts)
{
    return bench::time(
        [&texts] {
            QDialog dialog;
            auto *comboBox = new QComboBox;
            comboBox->addItems(texts);
            (new QVBoxLayout(&dialog))->addWidget(comboBox);
            dialog.show();
            openList(*comboBox);
        },
        kRuns);
}

double openChoiceForm(const QStringList &texts)
{
    Form form(QStringList{"DEFAULT_MACRO C " + texts.last(),
                          "GUI CHOICE C " + texts.join(u'%') + " Choice:"});
    return bench::time(
        [&form] {
            QVUXQueryDialog dialog(form);
            dialog.show();
            auto *comboBox = dialog.findChild<QComboBox *>("C");
            if (!comboBox || comboBox->count() != kEntries)
                qFatal("the form shows no choice of every entry");
            openList(*comboBox);
        },
        kRuns);
}

} // namespace

VUX_BENCHMARK(longChoice)
{
    const QStringList texts = entries();
    bench::ratio("a choice of 1,000,000 entries / a plain combo box", openChoiceForm(texts),
                 openPlainComboBox(texts), {0.5, 0.09});
}
