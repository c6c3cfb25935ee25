#pragma once

#include "vuxplatform_export.h"

#include <QWidget>

class QSortFilterProxyModel;
class QTreeView;

/// One collapsible section of a code editor's side panel.
///
/// A section is as tall as its entries; the panel scrolls as a whole.
class VUXPLATFORM_EXPORT QVUXAccordionItem : public QWidget
{
    Q_OBJECT

public:
    explicit QVUXAccordionItem(QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);

    QString helpContext() const;
    void setHelpContext(const QString &context);

    /// Shows only the entries that contain `text`, and returns whether there are any.
    bool applyFilter(const QString &text);

    /// The texts that the editor offers while the user types.
    virtual QStringList autoCompletionList() const;
    /// Fits the section's height to its entries.
    virtual void adjustSize();

signals:
    void insertRequested(const QString &text, int selectionStart, int selectionLength);
    void showControlCharacters(bool show);
    void titleChanged(const QString &title);
    /// The keyboard has moved to the entry at `y`, which the panel should scroll into view.
    void entryReached(int y);

protected:
    /// Names the model that applyFilter() works on.
    void setFilterModel(QSortFilterProxyModel *model);
    /// Asks the editor to insert the entry's text, and to show it if it is a control character.
    void insertEntry(const QModelIndex &index);
    /// Makes a section's tree one that entries are dragged or double-clicked out of, never edited,
    /// opened only by its arrows and as tall as its rows, so that the panel scrolls instead.
    static void setUpEntryTree(QTreeView &tree);

    void showEvent(QShowEvent *event) override;

private:
    QString title_;
    QString helpContext_;
    QSortFilterProxyModel *filterModel_ = nullptr;
};
