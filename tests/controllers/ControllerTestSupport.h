#pragma once

#include "formatdialogs/prompt/PromptFixture.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>

/// \file
/// Opening a format's settings the way a user does: through the reader and writer prompt.

namespace vuxtest {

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
        if (settings.isVisible())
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

/// Picks the entry that reads \a text in the combo box of a choice parameter, by keys.
inline void chooseText(QVUXParameter *widget, const QString &text)
{
    auto *box = child<QComboBox>(*widget);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text;
    box->setFocus();
    const int steps = index - box->currentIndex();
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), index);
}

} // namespace vuxtest
