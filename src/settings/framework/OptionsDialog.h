#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QList>

class OptionsPage;
class QLabel;
class QListWidget;
class QStackedWidget;

/// The options dialog: a list of pages beside the page that is chosen, with OK, Cancel, Apply and
/// Restore Defaults. Every page loads just before the dialog shows; Apply and OK check every page,
/// save every page and then emit settingsApplied(); Cancel saves nothing.
///
///     OptionsDialog dialog(parent);
///     dialog.addPage(new LMHSettingsWorkspace(&dialog));
///     dialog.exec();
class VUXPROMPTER_EXPORT OptionsDialog : public QVUXDialog
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget *parent = nullptr);

    /// The page that shows first. An index past the last page shows the last page.
    void setStartIndex(int index);
    /// Adopts @p page; pages show in the order added.
    void addPage(OptionsPage *page);

    int currentIndex() const;
    int pageCount() const { return int(pages_.size()); }
    OptionsPage *page(int index) const { return pages_.value(index); }

    void accept() override;

public slots:
    /// Saves every page, unless one of them holds a value that cannot be saved. True when all were
    /// saved.
    bool apply();
    void restoreDefaults();

signals:
    void settingsApplied();

protected:
    void loadSettings() override;

private:
    void showPage(int index);
    void updateApplyButton();

    QList<OptionsPage *> pages_;
    QListWidget *pageList_;
    QStackedWidget *stack_;
    QLabel *heading_;
    QPushButton *applyButton_;
    int startIndex_ = 0;
};
