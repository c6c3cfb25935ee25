#pragma once

#include "formatdialogs/prompt/PromptFixture.h"
#include "platform/formats/FormatProperties.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>

#include <functional>

/// \file
/// Opening a format's settings the way a user does: through the reader and writer prompt.

namespace vuxtest {

/// The reader settings form of \a format for \a dataset, with each pair of \a macros (name,
/// value) set as it would stand in a stored workspace.
inline QStringList readerSettings(const QString &format, const QString &dataset,
                                  const QStringList &macros = {})
{
    QStringList lines = ui::param::model::getFormatProperties(format, true);
    lines << "DEFAULT_MACRO DATASET " + dataset;
    for (int i = 0; i + 1 < macros.size(); i += 2)
        lines << "DEFAULT_MACRO " + macros[i] + ' ' + macros[i + 1];
    return lines;
}

/// Why the form cannot be accepted; empty when it can.
inline QString validityMessageOf(const QVUXQueryDialog &dialog)
{
    QString message;
    return dialog.queryView()->valid(true, &message) ? QString() : message;
}

/// Opens the settings of \a format in a reader or writer prompt, lets \a operate work the dialog
/// and then clicks OK in it, and returns the prompt's settings afterwards.
inline QHash<QString, QString> editSettings(const PromptOptions &options,
                                            const std::function<void(QVUXQueryDialog &)> &operate)
{
    const PromptDialog dialog(options);
    EXPECT_EQ(dialog->format(), options.format);
    expectModal<QVUXQueryDialog>([&](QVUXQueryDialog &settings) {
        screenshot(settings);
        operate(settings);
        if (!settings.isVisible())
            return;
        // Files are checked off the GUI thread.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return button(settings, QDialogButtonBox::Ok)->isEnabled();
        })) << validityMessageOf(settings);
        clickOk(settings);
    });
    click(dialog->settingsButton());
    return dialog.macros();
}

/// Clicks the radio button or check box below \a parent that reads \a text.
inline void clickButton(const QWidget &parent, const QString &text)
{
    click(button(parent, text));
}

/// Picks the entry that reads \a text in the combo box of a choice parameter, as a user does
/// from its list.
inline void chooseText(QVUXParameter *widget, const QString &text)
{
    auto *box = child<QComboBox>(*widget);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text;
    box->setFocus();
    box->setCurrentIndex(index);
}

/// The first two columns' texts of each row, as "first=second".
inline QStringList rowsOf(const QAbstractItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + "="
                    + model->index(row, 1).data().toString();
    return rows;
}

} // namespace vuxtest
