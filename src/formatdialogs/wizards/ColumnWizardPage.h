#pragma once

#include "platform/widgets/wizards/QVUXBaseWizardPage.h"
#include "vuxprompter_export.h"

class QLabel;
class QVBoxLayout;

/// A wizard page whose texts and fields follow each other from the top.
class VUXPROMPTER_EXPORT ColumnWizardPage : public QVUXBaseWizardPage
{
    Q_OBJECT

public:
    /// Shows a box titled "Warning" over the page.
    void warn(const QString &message, const QString &details = {});
    /// For a file that was to be saved, and nothing else is done instead.
    void warnCannotWrite(const QString &fileName);

    QSize minimumSizeHint() const override;

    /// Empty when new files can be made in \a folder, else why not.
    static QString folderWriteProblem(const QString &folder);
    /// Empty when a file can be saved as \a path (new or in place of a file), else why not.
    static QString fileWriteProblem(const QString &path);

protected:
    /// A blank \a subTitle keeps the heading where it is on the other pages.
    explicit ColumnWizardPage(const QString &title, const QString &subTitle = " ");

    QVBoxLayout *column() const { return column_; }
    void addWidget(QWidget *widget);
    QLabel *addText(const QString &text);
    static QLabel *createText(const QString &text);

    /// For validatePage(): true when \a problem is empty, else false after a warning.
    bool passesUnless(const QString &problem);

private:
    QVBoxLayout *const column_;
};
