#pragma once

#include "vuxplatform_export.h"

#include <QMessageBox>

/// The modal message boxes. An empty title stands for the application's name.
class VUXPLATFORM_EXPORT QVUXMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    struct Options
    {
        Icon icon = Information;
        QString title = {};
        QString text = {};
        QString informativeText = {};
        QString detailedText = {};
        QString helpContext = {};
        /// Adds a check box when not empty.
        QString checkBoxText = {};
        /// When not empty, the box offers "Do not show this again", and once the user has ticked it
        /// a box of this key is no longer shown: it answers its default button, or Ok.
        QString suppressionKey = {};
        StandardButtons buttons = Ok;
        StandardButton defaultButton = NoButton;
    };

    /// Returns the button pressed. @p checked carries the state of the check box in and out.
    static StandardButton showMessageBox(QWidget *parent, const Options &options,
                                         bool *checked = nullptr);

    static void showError(QWidget *parent, const QString &text, const QString &informativeText = {},
                          const QString &title = {}, const QString &detailedText = {});
    static void showWarning(QWidget *parent, const QString &text,
                            const QString &informativeText = {}, const QString &title = {});
    /// A warning that the user can silence for good; see Options::suppressionKey.
    static void showWarning(QWidget *parent, const QString &text, const QString &informativeText,
                            const QString &title, const QString &suppressionKey);
    /// Whether the user has silenced the boxes of \a suppressionKey.
    static bool isSuppressed(const QString &suppressionKey);
    static void showInformation(QWidget *parent, const QString &text,
                                const QString &informativeText = {}, const QString &title = {});
    /// True for Yes.
    static bool showQuestion(QWidget *parent, const QString &text,
                             const QString &informativeText = {}, const QString &title = {});

private:
    QVUXMessageBox(const Options &options, QWidget *parent);
};
