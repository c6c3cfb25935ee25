#pragma once

#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/dialogs/QVUXDialog.h"

class QAbstractButton;

/// A modal dialog around a code editor.
///
///     QVUXCodeDialog dialog(QVUXCodeEditor::ContentsType::Sql, {}, this);
///     if (dialog.prompt(statement, tr("Statement"), statement))
///         run(statement);
class VUXPLATFORM_EXPORT QVUXCodeDialog : public QVUXDialog
{
    Q_OBJECT

public:
    enum Option {
        /// The text can be read but not changed.
        ReadOnly = 0x1,
        /// An Options button offers the editor's view options.
        OptionsMenu = 0x2,
        /// The text is one long line: it wraps on screen, and line breaks are dropped from the
        /// result.
        SingleLine = 0x8,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit QVUXCodeDialog(QVUXCodeEditor::ContentsType type, Options options = {},
                            QWidget *parent = nullptr);
    /// Takes ownership of the editor.
    explicit QVUXCodeDialog(QVUXCodeEditor *editor, Options options = {},
                            QWidget *parent = nullptr);

    QVUXCodeEditor *codeEditor() const;
    /// Adds a button to the bottom row and takes ownership of it.
    void addButton(QAbstractButton *button);

    /// Runs the dialog on `text`. Writes `result` and returns true only when the user accepts.
    bool prompt(const QString &text, const QString &title, QString &result);

protected:
    void loadSettings() override;
    void saveSettings() override;

private:
    void addOptionsButton();
    QString sizeKey() const;

    QVUXCodeEditor *editor_;
    QBoxLayout *extraButtons_;
    Options options_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QVUXCodeDialog::Options)
