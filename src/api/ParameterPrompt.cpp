/*
 * Asks for the parameters that a definition describes, and replaces the definition by the answers,
 * with names and values on alternate lines. The exported functions set options and convert
 * strings; parameterPromptImpl() does the work for all of them. It loads the text, parses it into
 * a form, drops what the options exclude, asks the user, fills the optional results and writes
 * back. A returned Cancelled can also mean that the file could not be read or written.
 */
#include "api/ParameterPrompt.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/core/QVUXString.h"
#include "platform/core/RegularFile.h"
#include "platform/engine/ControlFiles.h"
#include "platform/paramdef/Parser.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>

using namespace ui::param;

namespace {

// The defaults stand for a prompt on a text without filters, so callers name only what differs.
// The order of the fields matters: parameterPrompt() fills them by position, and swapping
// missingOnly and guiOnly would still compile.
struct PromptOptions
{
    bool isFile = false;
    bool missingOnly = false;
    bool guiOnly = false;
    quint64 parent = 0;
    def::IUIContext *context = nullptr;
    ParameterPromptResults *results = nullptr;
};

/// Null when the file cannot be read, or holds text that is not valid in its encoding, which the
/// user is told; an empty file gives an empty text.
QString getWorkspaceContents(const QString &path, quint64 parentHandle)
{
    if (path.isEmpty())
        return {};
    const qvux::RegularFileContents read = qvux::readRegularFile(path, kMaximumEngineFileSize);
    // Only these two problems get a message here. When the bytes are missing for another reason,
    // the null text below is returned without one.
    if (read.problem == qvux::RegularFileProblem::NotAFile
        || read.problem == qvux::RegularFileProblem::TooLarge) {
        const QVUXNativeWidget parent(parentHandle);
        QVUXMessageBox::showError(
            parent.widget(),
            read.problem == qvux::RegularFileProblem::NotAFile
                ? QCoreApplication::translate("VUXPrompter",
                                              "\"%1\" is not a file but a folder, a device or a "
                                              "pipe.")
                      .arg(QDir::toNativeSeparators(path))
                : QCoreApplication::translate("VUXPrompter", "\"%1\" is larger than %2 MB.")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(kMaximumEngineFileSize / 1024 / 1024),
            QCoreApplication::translate("VUXPrompter", "The file was left as it is."));
        return {};
    }
    if (!read.bytes)
        return {};
    const QByteArray &bytes = *read.bytes;
    const QVUXDeclaredText decoded = QVUXDecodeDeclaredText(bytes);
    // Going on would be harmful, as the file is later rewritten from the decoded text and the
    // bytes that did not decode would be lost.
    if (decoded.invalidLine > 0) {
        const QVUXNativeWidget parent(parentHandle);
        QVUXMessageBox::showError(
            parent.widget(),
            QCoreApplication::translate("VUXPrompter", "Line %1 of \"%2\" is not valid %3 text.")
                .arg(decoded.invalidLine)
                .arg(QDir::toNativeSeparators(path), decoded.encoding),
            QCoreApplication::translate("VUXPrompter", "The file was left as it is."));
        return {};
    }
    // QString("") is empty but not null. The caller cancels on null alone, so an empty file goes
    // on as a form without parameters.
    return bytes.isEmpty() ? QString("") : decoded.text;
}

// The order matters, and && stops at the first failure. When 10 bytes replace 25, the file keeps
// its length of 25 until all 10 are written, and only then is it cut to 10.
bool overwrite(QFile &file, const QByteArray &bytes)
{
    return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size());
}

/// Writes in place, so that the file keeps its owner, mode and links, and a host that holds it open
/// sees the result. Nothing is cut off before all is written: on a full disk the old text still has
/// its room, and is put back.
bool writeResultFile(const QString &path, const QString &text)
{
    QFile file(path);
    // Without a buffer, a full disk shows up in write() itself and not in a later flush.
    // Sequential devices are refused because overwrite() has to seek.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || file.isSequential())
        return false;
    // On an error readAll() may return only part of the file, which could not serve to restore it,
    // so the error state is checked before anything is written.
    const QByteArray definition = file.readAll();
    if (file.error() != QFile::NoError)
        return false;
    if (overwrite(file, text.toLocal8Bit()))
        return true;
    // The call fails even if the old text is back in place, because the answers were not saved.
    overwrite(file, definition);
    return false;
}

// With both options set, a parameter must pass both tests to stay: it has no value yet, and its
// type is not kDefaultMacroType.
void dropUnwantedParameters(model::Form &form, const PromptOptions &options)
{
    for (const model::Parameter *parameter : form.parameters()) {
        if ((options.missingOnly && !parameter->value().isEmpty())
            || (options.guiOnly && parameter->type() == def::kDefaultMacroType))
            form.removeParameter(parameter->name());
    }
}

/// The widget whose own edit dialog is all that the form has to ask, or null.
QVUXParameter *soleEditDialogWidget(const QVUXQueryDialog &dialog)
{
    if (dialog.query()->count() != 1)
        return nullptr;
    const model::Parameter *parameter = dialog.query()->parameters().constFirst();
    // A test for equality, not for a flag: a parameter that takes another kind of value besides
    // literals needs the full form.
    if (parameter->supportedValueTypes() != def::Parameter::kLiteralValueType)
        return nullptr;
    QVUXParameter *widget = dialog.parameterNamed(parameter->name());
    return widget && widget->launchEditDialogIfPossible() ? widget : nullptr;
}

PromptResult::Code askUser(model::Form &form, bool moreToCome, quint64 parentHandle)
{
    if (!form.hasVisibleParameters() && form.controllerName().isEmpty())
        return PromptResult::NothingToPrompt;

    const QVUXNativeWidget parent(parentHandle);
    // The host may destroy its window, and the dialog with it, while the dialog runs.
    const QPointer<QVUXQueryDialog> dialog = new QVUXQueryDialog(form, parent.widget());
    // Holds the QPointer by reference, so it sees null if the dialog has already died with its
    // parent, and deleting null does nothing.
    const auto cleanup = qScopeGuard([&dialog] { delete dialog; });

    // The widget belongs to the query dialog, which therefore has to exist although it is not
    // shown. Acceptance gives Accepted here even when more is to come.
    if (QVUXParameter *widget = soleEditDialogWidget(*dialog))
        return widget->doEditDialog(parent.widget()) ? PromptResult::Accepted
                                                     : PromptResult::Cancelled;

    if (moreToCome)
        dialog->buttonBox()
            ->button(QDialogButtonBox::Ok)
            ->setText(QCoreApplication::translate("VUXPrompter", "Next"));
    if (dialog->exec() != QDialog::Accepted)
        return PromptResult::Cancelled;
    return moreToCome ? PromptResult::Next : PromptResult::Accepted;
}

void report(const model::Form &form, const QStringList &namesAndValues, const QString &resultText,
            ParameterPromptResults &results)
{
    // Looks back from each second entry, so a last name without a value is skipped: three entries
    // give one pair.
    for (int i = 1; i < namesAndValues.size(); i += 2)
        results.values.insert(namesAndValues[i - 1], namesAndValues[i]);
    // A parameter created while the dialog was open is reported only if the final text still
    // refers to it, which leaves out those whose reference was removed again.
    for (const def::PublishedParameter &created : form.createdParameters()) {
        if (resultText.contains(model::userParameterReference(created.name)))
            results.createdParameters.append(created);
    }
    results.renamedInputPorts = form.renamedPorts(model::Form::PortDirection::Input);
    results.renamedOutputPorts = form.renamedPorts(model::Form::PortDirection::Output);
}

PromptResult::Code parameterPromptImpl(QString &textOrPath, const PromptOptions &options)
{
    QString text = options.isFile ? getWorkspaceContents(textOrPath, options.parent) : textOrPath;
    if (text.isNull())
        return PromptResult::Cancelled;

    // The text and its lines are done with once parsed: the dialog does not keep them.
    QStringList lines = text.split('\n');
    text.clear();
    // Matches only a whole line, and is looked up before the lines go to the parser and are
    // cleared.
    const bool moreToCome = lines.contains("GUI MORE");
    def::Form definition = def::parseForm(lines);
    lines.clear();
    model::Form form(std::move(definition), options.context);
    dropUnwantedParameters(form, options);

    const PromptResult::Code code = askUser(form, moreToCome, options.parent);
    // NothingToPrompt does not stop here, so a form with nothing to show is still turned into
    // names and values and written back.
    if (code == PromptResult::Cancelled)
        return code;

    const QStringList namesAndValues = form.toStringList();
    const QString resultText = namesAndValues.join('\n');
    // Filled before the file is written, so the results can hold values even when the write fails
    // and the call returns Cancelled.
    if (options.results)
        report(form, namesAndValues, resultText, *options.results);

    if (options.isFile)
        return writeResultFile(textOrPath, resultText) ? code : PromptResult::Cancelled;
    textOrPath = resultText;
    return code;
}

int promptFromFile(const char *path, const PromptOptions &options)
{
    // A local copy, as the implementation takes a string that it may change. For a file it leaves
    // the path alone and writes to the file instead.
    QString fileName = QFile::decodeName(path);
    return parameterPromptImpl(fileName, options);
}

} // namespace

int parameterPrompt(QString &textOrPath, bool isFile, bool missingOnly, bool guiOnly,
                    quint64 parent, def::IUIContext *context, ParameterPromptResults *results)
{
    return parameterPromptImpl(textOrPath,
                               {isFile, missingOnly, guiOnly, parent, context, results});
}

int parameterPromptFromFile(const char *path, quint64 parent, def::IUIContext *context)
{
    return promptFromFile(path, {.isFile = true, .parent = parent, .context = context});
}

int parameterPromptFromString(IVUXString &text, quint64 parent, def::IUIContext *context,
                              ParameterPromptResults *results)
{
    QString string = QVUXString(text).toQString();
    // After a cancel the string is unchanged, and the host's text is set from it all the same.
    const int code =
        parameterPromptImpl(string, {.parent = parent, .context = context, .results = results});
    // By length, so that a NUL byte in a value does not end the text.
    const QByteArray bytes = string.toLocal8Bit();
    text.set(bytes.constData(), unsigned(bytes.size()));
    return code;
}

int parameterPromptGUIOnlyFromFile(const char *path, quint64 parent, def::IUIContext *context)
{
    return promptFromFile(path,
                          {.isFile = true, .guiOnly = true, .parent = parent, .context = context});
}

int promptMissingParameters(const char *path, quint64 parent)
{
    // The context and results keep their null defaults, so report() is not called.
    return promptFromFile(path, {.isFile = true, .missingOnly = true, .parent = parent});
}
