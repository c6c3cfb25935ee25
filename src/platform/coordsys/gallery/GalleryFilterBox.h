#pragma once

#include "vuxplatform_export.h"

#include <QGroupBox>

class QTableView;
class QVUXComboBox;
class QVUXLineEdit;

/// The row "Where <column> contains <text>" below a gallery's table. The arrow keys move the
/// table's current row while the text has the focus.
class VUXPLATFORM_EXPORT GalleryFilterBox : public QGroupBox
{
    Q_OBJECT

public:
    /// \a view must have its model.
    GalleryFilterBox(const QString &title, QTableView *view, QWidget *parent);

    /// -1 for any column.
    int column() const;
    QString text() const;
    void clear();

signals:
    void columnChanged();
    void textChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *const view_;
    QVUXComboBox *const column_;
    QVUXLineEdit *const filter_;
};
