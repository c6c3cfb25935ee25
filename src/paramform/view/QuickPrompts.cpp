/*
 * Writes a question as a one-line form definition, runs it in a modal dialog and reads the answer
 * back from the form under the name INPUT. Both prompts go through ask(); the one for choices also
 * encodes its list beforehand and decodes the pick afterwards.
 */
#include "paramform/view/QuickPrompts.h"

#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"

#include <QPointer>

namespace {

struct Answer
{
    bool accepted;
    QString value;
};

QString flagWord(bool optional)
{
    return optional ? QString("OPTIONAL") : QString();
}

Answer ask(const QString &guiLine, QWidget *parent)
{
    ui::param::model::Form form(QStringList{guiLine});
    // exec() runs an event loop in which the parent may be destroyed and take the dialog with it.
    // The pointer is null then, and the delete below does nothing.
    const QPointer dialog = new QVUXQueryDialog(form, parent);
    dialog->setWindowTitle(parent->windowTitle());
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog;
    return {accepted, form.toDict().value("INPUT")};
}

} // namespace

int promptForChoice(const QString &prompt, const QStringList &choices, bool optional,
                    QString &result, QWidget *parent)
{
    // Without a word of its own for the choices, the line would give the prompt's first.
    const QString list = QVUXListToQaptEncodedPartsString(choices, "%");
    // A single arg() call fills all places in one pass, so a percent sign within the choices or
    // the prompt is not taken for a place marker.
    const Answer answer =
        ask(QString("GUI %1 CHOICE_ENCODED INPUT %2 %3")
                .arg(flagWord(optional), list.isEmpty() ? QString("\"\"") : list, prompt),
            parent);
    if (answer.accepted)
        result = QVUXQaptDecode(answer.value);
    return answer.accepted;
}

bool promptForText(const QString &prompt, bool optional, QString &result, QWidget *parent)
{
    const Answer answer =
        ask(QString("GUI %1 TEXT INPUT %2").arg(flagWord(optional), prompt), parent);
    result = answer.value;
    return answer.accepted;
}
