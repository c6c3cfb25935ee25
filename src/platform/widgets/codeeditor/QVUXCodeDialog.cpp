/*
 * Sets a code editor above a row of buttons and runs it as a modal question. Both constructors end
 * in the one that takes a ready editor, so the options are applied in one place. prompt() fills
 * the editor, waits for the answer and copies the text back only on acceptance.
 */
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"

#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"

#include <QBoxLayout>
#include <QMenu>
#include <QShortcut>

namespace {

constexpr int kLinesWithSidePanel = 30;

} // namespace

QVUXCodeDialog::QVUXCodeDialog(QVUXCodeEditor::ContentsType type, Options options, QWidget *parent)
    : QVUXCodeDialog(new QVUXCodeEditor(type), options, parent)
{}

QVUXCodeDialog::QVUXCodeDialog(QVUXCodeEditor *editor, Options options, QWidget *parent)
    : QVUXDialog(parent)
    , editor_(editor)
    , extraButtons_(new QHBoxLayout)
    , options_(options)
{
    if (options.testFlag(ReadOnly))
        editor_->setReadOnly(true);
    if (options.testFlag(SingleLine)) {
        editor_->setWordWrap(true);
        editor_->setLineNumbersVisible(false);
    }

    // Asks the editor, not the option, because an editor may arrive read-only already. Close has
    // the reject role, so prompt() returns false for such a dialog.
    auto *buttons = new QDialogButtonBox(editor_->isReadOnly()
                                             ? QDialogButtonBox::Close
                                             : QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);
    auto *bottomRow = new QHBoxLayout;
    layout->addLayout(bottomRow);
    addHelpButton(bottomRow);
    bottomRow->addLayout(extraButtons_);
    bottomRow->addWidget(buttons, 1);

    if (options.testFlag(OptionsMenu))
        addOptionsButton();
    // Enter and Tab both go into the text, so the keyboard needs a short way to OK.
    if (!editor_->isReadOnly())
        new QShortcut(QKeySequence("Ctrl+Return"), this, this, &QDialog::accept);
    editor_->setFocus();
}

QVUXCodeEditor *QVUXCodeDialog::codeEditor() const
{
    return editor_;
}

void QVUXCodeDialog::addButton(QAbstractButton *button)
{
    // A push button in a dialog is an automatic default, and Enter could press it in place of OK.
    if (auto *pushButton = qobject_cast<QPushButton *>(button))
        pushButton->setAutoDefault(false);
    extraButtons_->addWidget(button);
}

bool QVUXCodeDialog::prompt(const QString &text, const QString &title, QString &result)
{
    setWindowTitle(title);
    editor_->setText(text);
    // exec() answers Rejected when the dialog was deleted meanwhile.
    if (exec() != Accepted)
        return false;

    // Members are used only after the check above, since a deleted dialog has no editor left to
    // read.
    result = editor_->text();
    if (options_.testFlag(SingleLine))
        result.remove(QVUXLineEdit::kNewLineChars);
    return true;
}

void QVUXCodeDialog::loadSettings()
{
    // The default has to come first, or it would overwrite the size that is loaded next. With a
    // line spacing of 16 the height is 480.
    if (!editor_->accordionItems().isEmpty())
        resize(sizeHint().width(), kLinesWithSidePanel * fontMetrics().lineSpacing());
    loadSizeSettings(sizeKey());
}

void QVUXCodeDialog::saveSettings()
{
    saveSizeSettings(sizeKey());
}

void QVUXCodeDialog::addOptionsButton()
{
    auto *button = new QVUXPushButton("optionsBtn", tr("&Options"), this);
    // The button is the menu's parent because setMenu() does not take ownership.
    auto *menu = new QMenu(button);
    editor_->populateMenu(menu);
    button->setMenu(menu);
    addButton(button);
}

QString QVUXCodeDialog::sizeKey() const
{
    // Looks at the items at the time of the call: if the first item arrives between loading and
    // saving, the size is saved under the other key.
    return editor_->accordionItems().isEmpty() ? QString("CodeDialog")
                                               : QString("CodeDialogWithSidePanel");
}
