#pragma once

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "paramform/view/SingleParameterView.h"
#include "platform/core/Paths.h"
#include "support/FormTestSupport.h"
#include "util/QuotedLists.h"

#include <QWizard>

/// \file
/// Operating the dialogs that lead to a run of the engine.

namespace vuxtest {

inline void typeDatasets(QVUXFormatPrompt *prompt, const QStringList &paths)
{
    typeValue(prompt->datasetStack()->currentParameter(), QVUXJoinQuotedList(paths));
}

inline void choose(QVUXFormatPrompt *prompt, const QString &format, const QStringList &paths)
{
    prompt->setFormat(format);
    typeDatasets(prompt, paths);
}

/// Types into the one parameter view below \a parent.
inline void typePath(const QWidget &parent, const QString &path)
{
    typeValue(child<SingleParameterView>(parent)->field(), path);
}

/// Files are checked in the background, so the button may take a moment to come on.
inline void clickWhenEnabled(QAbstractButton *button)
{
    ASSERT_TRUE(waitUntil([button] { return button->isEnabled(); }));
    click(button);
}

inline void confirm(QDialog &dialog)
{
    settle();
    screenshot(dialog);
    clickWhenEnabled(button(dialog, QDialogButtonBox::Ok));
}

inline void next(QWizard &wizard)
{
    settle();
    screenshot(wizard);
    const bool isLast = wizard.currentPage()->isFinalPage();
    clickWhenEnabled(wizard.button(isLast ? QWizard::FinishButton : QWizard::NextButton));
}

inline QString writeProgram(const QString &name, const QByteArray &shellCommands)
{
    const QString path = writeFile(name, "#!/bin/sh\n" + shellCommands + '\n');
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

} // namespace vuxtest
