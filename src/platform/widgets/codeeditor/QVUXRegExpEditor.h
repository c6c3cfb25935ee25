#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRegularExpression;
class QTreeWidget;
class QVUXCodeEditor;

/// Edits a regular expression beside a quick reference, and shows what it matches in a test text.
class VUXPLATFORM_EXPORT QVUXRegExpEditor : public QVUXDialog
{
    Q_OBJECT

public:
    struct Options
    {
        /// The test can be run without regard to letter case.
        bool offersCaseChoice = true;
        /// The user may switch the find mode, because the caller stores it.
        bool findModeLinked = false;
        QString helpContext = {};
    };

    /// Runs the dialog. In find mode a match may be any part of a text, otherwise it is the whole.
    /// Changes `expression` and `findMode` only when the user accepts.
    static bool doEditDialog(QWidget *parent, QString &expression, bool &findMode,
                             const Options &options);

protected:
    void loadSettings() override;
    void saveSettings() override;

private:
    QVUXRegExpEditor(const Options &options, QWidget *parent);

    void createLayout();
    QWidget *createQuickReference();
    void updateMatches();
    void showMatches(const QRegularExpression &expression);
    void showStatus(const QString &text, bool valid);

    QVUXCodeEditor *expressionEditor_;
    QCheckBox *caseSensitiveBox_;
    QCheckBox *findModeBox_;
    QPlainTextEdit *testText_;
    QTreeWidget *matches_;
    QLabel *status_;
    QPushButton *okButton_ = nullptr;
};
