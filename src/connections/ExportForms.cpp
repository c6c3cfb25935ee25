/*
 * Shows parameter forms made from text lines and turns the entries into plain structs. The path
 * and the checkbox are read from the form's parameters, the passwords from the line edits. Both
 * prompts watch the parent through a QPointer, because it can be deleted while a dialog runs its
 * event loop.
 */
#include "connections/ExportForms.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/ListCodec.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QCoreApplication>
#include <QPointer>

namespace exportforms {
namespace {

namespace model = ui::param::model;

// The same names are spelled out in the lines of exportFormLines(), so a change here has to be
// made there too.
constexpr char kFilePath[] = "FILE_PATH";
constexpr char kIncludeData[] = "INCLUDE_DATA";
constexpr char kPassword[] = "PASSWORD";
constexpr char kPasswordConfirm[] = "PASSWORD_CONFIRM";
constexpr char kYes[] = "YES";

QString tr(const char *text)
{
    return QCoreApplication::translate("ExportForms", text);
}

/// What the user typed, not the encrypted value that the form keeps.
QString typedText(const QVUXQueryDialog &dialog, const QString &name)
{
    const QVUXParameter *widget = dialog.parameterNamed(name);
    return widget && widget->lineEdit() ? widget->lineEdit()->text() : QString();
}

// A parameter that the form lacks reads as empty, so such a checkbox counts as not ticked.
QString formValue(const model::Form &form, const QString &name)
{
    const model::Parameter *parameter = form.parameterByName(name);
    return parameter ? parameter->value() : QString();
}

/// The path widgets quote a path that holds a blank, as a value of a list of files would be.
QString pathValue(const model::Form &form)
{
    return listcodec::unquoted(formValue(form, kFilePath), false);
}

} // namespace

QStringList exportFormLines(const QString &pathLine)
{
    return {"GUI NAMEDGROUP PATH FILE_PATH%INCLUDE_DATA " + tr("Export"),
            pathLine,
            "GUI CHECKBOX INCLUDE_DATA YES%NO " + tr("Include Credentials"),
            "GUI NAMEDGROUP SECURITY PASSWORD%PASSWORD_CONFIRM " + tr("Password Protection"),
            "GUI OPTIONAL PASSWORD PASSWORD " + tr("Password"),
            "GUI OPTIONAL PASSWORD PASSWORD_CONFIRM " + tr("Confirm Password")};
}

std::optional<ExportChoice> promptExport(const QStringList &lines, const QString &title,
                                         QWidget *parent)
{
    // Declared before the dialog, which refers to it, so that it is destroyed after the dialog.
    model::Form form(lines);
    // The lines must declare INCLUDE_DATA, as the parameter is used without a check. The widget is
    // brought up to date below.
    form.parameterByName(kIncludeData)->setValue(kYes);
    const ScopedDialog<QVUXQueryDialog> dialog(form, parent);
    dialog->setWindowTitle(title);
    if (QVUXParameter *include = dialog->parameterNamed(kIncludeData))
        include->updateFromParameter();

    const QPointer guard(parent);
    // Each new round runs the same dialog, so the earlier entries are still there to correct.
    for (;;) {
        // The parent or the dialog may have gone during exec(), so both are tested before either
        // is used again.
        if (dialog->exec() != QDialog::Accepted || !guard || !dialog.get())
            return std::nullopt;
        ExportChoice choice{pathValue(form), typedText(*dialog.get(), kPassword),
                            formValue(form, kIncludeData) == kYes};
        // A missing confirmation field reads as empty, so lines with PASSWORD need
        // PASSWORD_CONFIRM as well.
        if (choice.password != typedText(*dialog.get(), kPasswordConfirm)) {
            QVUXMessageBox::showError(parent, tr("Passwords entered do not match."), {},
                                      tr("Password Entry Error"));
            continue;
        }
        // NO with an empty password returns here, as does YES with a password. YES with an empty
        // password goes on to the question.
        if (!choice.includeCredentials || !choice.password.isEmpty())
            return choice;
        const auto answer = QVUXMessageBox::showMessageBox(
            parent, {.icon = QMessageBox::Warning,
                     .title = title,
                     .text = tr("The file will hold the credentials unencrypted. Continue?"),
                     .buttons = QMessageBox::Yes | QMessageBox::No,
                     .defaultButton = QMessageBox::No});
        if (!guard)
            return std::nullopt;
        if (answer == QMessageBox::Yes)
            return choice;
    }
}

std::optional<ImportChoice> promptImport(const QStringList &lines, const QString &title,
                                         QWidget *parent)
{
    model::Form form(lines);
    const QPointer guard(parent);
    const ScopedDialog<QVUXQueryDialog> dialog(form, parent);
    dialog->setWindowTitle(title);
    if (!dialog.accepted() || !guard)
        return std::nullopt;
    return ImportChoice{pathValue(form), typedText(*dialog.get(), kPassword)};
}

} // namespace exportforms
