#include "paramwidgets/values/QVUXParameterPassword.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Passwords.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QDialogButtonBox>

using namespace ui::param;

namespace {

const QVUXParameterRegistration<QVUXParameterPassword> registration{"PASSWORD", "PASSWORD_CONFIRM"};

QString clearText(const model::Parameter &parameter)
{
    const QString &text = parameter.displayValueString();
    if (!QVUXIsProtectedPassword(text))
        return text;
    const QString decrypted = QVUXRSADecrypt(text);
    return parameter.encodedOrPartsEncoded() ? QVUXQaptDecode(decrypted) : decrypted;
}

} // namespace

QVUXParameterPassword::QVUXParameterPassword(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    lineEdit()->setEchoMode(QLineEdit::Password);
    setupUi();
    QVUXParameterPassword::updateFromParameterConfig();
}

QString QVUXParameterPassword::passwordEncrypt(const QString &text, bool encode)
{
    if (text.startsWith("vux_decrypt("))
        return text;
    return QVUXProtectPassword(encode ? QVUXQaptEncode(text) : text);
}

bool QVUXParameterPassword::asksTwice() const
{
    return definition().settingsOrDefault<def::PasswordSettings>().showConfirm;
}

void QVUXParameterPassword::retranslateUi()
{
    setLineEditTooltip(tr("Enter a %0").arg(parameter()->captionNoColon().toLower()), {});
}

void QVUXParameterPassword::updateFromParameterConfig()
{
    setLineEditReadOnly(asksTwice());
    lineEdit()->setDefaultText(asksTwice() ? tr("Double click to enter a password") : QString());
    QVUXParameter::updateFromParameterConfig();
}

model::SingleStringValidator *QVUXParameterPassword::createLiteralValidator()
{
    // The usual one looks for expressions, and would quote the password in the tool tip.
    return new model::SingleStringValidator;
}

void QVUXParameterPassword::updateFromLiteralParameterValue()
{
    showInLineEdit(clearText(*parameter()));
    emit valueChanged(parameter()->outputValue());
}

void QVUXParameterPassword::updateFromUserInputLiteralValue(const QString &text)
{
    // The line edit only ever holds clear text, so a typed text that looks encrypted is a
    // password like any other.
    const bool encode = parameter()->encodedOrPartsEncoded();
    QVUXParameter::updateFromUserInputLiteralValue(
        text.isEmpty() ? text : QVUXProtectPassword(encode ? QVUXQaptEncode(text) : text));
}

bool QVUXParameterPassword::doEditDialog(QWidget *parent)
{
    model::Form form(QStringList{"GUI PASSWORD PASS1 " + tr("Password"),
                                 "GUI PASSWORD PASS2 " + tr("Confirm Password")},
                     parameter()->query()->uiContext());
    form.connectQueries(*parameter()->query());
    model::Parameter *first = form.parameterByName("PASS1");
    model::Parameter *second = form.parameterByName("PASS2");
    if (!first || !second)
        return false;
    for (model::Parameter *field : {first, second}) {
        field->setFlags(parameter()->flags());
        field->setLiteralType(definition().literalType);
        field->setDisplayValue(parameter()->displayValue());
    }

    const ScopedDialog<QVUXQueryDialog> dialog(form, parent);
    dialog->setWindowTitle(parameter()->captionNoColon());
    // A mismatch keeps the dialog open with both entries, so that only the wrong one is retyped.
    QDialogButtonBox *buttons = dialog->buttonBox();
    disconnect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, dialog.get(), [first, second, &dialog] {
        if (first->displayValueType() == second->displayValueType()
            && clearText(*first) == clearText(*second))
            dialog->accept();
        else
            QVUXMessageBox::showError(dialog.get(), tr("Passwords entered do not match."), {},
                                      tr("Password Entry Error"));
    });
    if (!dialog.accepted())
        return false;
    setToDisplayValue(first->displayValueString(), first->displayValueType());
    return true;
}
