#pragma once

#include "vuxplatform_export.h"

#include <QPointer>

#include <QTableView>

class QVUXCatHeaderView;
class QVUXCatModel;

/// The first lines of a fixed-width text in a fixed-pitch font, each character under its place on
/// the ruler of a QVUXCatHeaderView. While no lines show, the model's message says why.
class VUXPLATFORM_EXPORT QVUXCatTableView : public QTableView
{
    Q_OBJECT

public:
    explicit QVUXCatTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    QVUXCatHeaderView *catHeaderView() const { return header_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVUXCatHeaderView *header_;
    QPointer<QVUXCatModel> catModel_;
};
