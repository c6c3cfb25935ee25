/*
 * Puts a format prompt into a visible, non-modal dialog, so that tests can type into it and read
 * its state without a nested event loop. The prompt is given the OK button and handles its click,
 * and the small accessors read the current dataset page, macros and settings from it. Custom
 * formats come from files written into the formats folder, which has to happen before the dialog
 * that needs them is created.
 */
#pragma once

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/core/Lists.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/FormatUtil.h"
#include "support/FormTestSupport.h"
#include "util/QuotedLists.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuxtest {

/// Installs a format of the user's own with the given type of dataset.
inline void installFormat(const QString &name, const QByteArray &datasetType,
                          const QByteArray &more = {})
{
    // The extra text goes last, so it can open a section of its own, such as "[reader settings]".
    writeFile(getFormatsDir().filePath(name + ".vxf"),
              "[format]\nFORMAT_LONG_NAME " + name.toLatin1() + " Format\nDATASET_TYPE "
                  + datasetType + "\n[reader]\nDRIVER CSV\n[writer]\nDRIVER CSV\n" + more);
    // Makes formats that were read earlier in the process give way to a fresh read that includes
    // the new file.
    ui::param::model::FormatUtil::instance()->setReloadFormats();
}

struct PromptOptions
{
    QString format = {};
    QStringList directives = {};
    QString forceFormat = {};
    bool isSource = true;
    ui::param::def::IUIContext *context = nullptr;
};

/// A format prompt in a dialog that is shown but not modal.
class PromptDialog : public QDialog
{
public:
    explicit PromptDialog(const PromptOptions &options = {})
    {
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        ok = buttons->button(QDialogButtonBox::Ok);
        ui::param::def::SupportedValueTypes types;
        // The pointer serves as a condition: user parameters are supported only if a context is
        // given.
        types.setFlag(ui::param::def::SupportedValueType::UserParameter, options.context);
        prompt = new QVUXFormatPrompt(
            options.format, options.directives, options.forceFormat, options.isSource, {}, this, ok,
            false, QVUXFormatPrompt::DatasetValidationType::Optional, options.context, types);
        // OK goes to the prompt's own check and not straight to accept, so an invalid entry leaves
        // the dialog open.
        connect(buttons, &QDialogButtonBox::accepted, prompt, &QVUXFormatPrompt::acceptIfValid);

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(prompt);
        layout->addWidget(buttons);
        vuxtest::show(*this);
        settle();
    }

    // Hands out a non-const pointer from a const dialog, so tests can declare the dialog const and
    // still change the prompt.
    QVUXFormatPrompt *operator->() const { return prompt; }
    QVUXParameter *page() const { return prompt->datasetStack()->currentParameter(); }
    QString pageName() const { return prompt->datasetStack()->currentParameterName(); }
    QStringList macroList() const { return QVUXSplitQuotedList(prompt->runtimeMacros()); }
    QHash<QString, QString> macros() const
    {
        return QVUXNameValuePairStringListToDict(macroList());
    }

    const ui::param::model::Parameter *setting(const QString &name) const
    {
        return prompt->settingsBoxQuery()->parameterByName(name);
    }

    /// Why the prompt is invalid; empty when it is valid.
    QString complaint() const
    {
        QString message;
        const bool valid = prompt->isValid(message);
        // The result and the message must agree: valid exactly when there is no text.
        EXPECT_EQ(valid, message.isEmpty());
        return message;
    }

    QVUXFormatPrompt *prompt = nullptr;
    QPushButton *ok = nullptr;
};

} // namespace vuxtest
