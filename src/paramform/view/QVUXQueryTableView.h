#pragma once

#include "vuxprompter_export.h"

#include <QStringList>
#include <QWidget>

class QStandardItemModel;
class QVUXTableView;

namespace ui::param::model {
class Form;
class Parameter;
class ValidateFields;
} // namespace ui::param::model

/// Shows a form as a table of "Parameter" and "Value", with an editor in each value cell.
class VUXPROMPTER_EXPORT QVUXQueryTableView : public QWidget
{
    Q_OBJECT

public:
    explicit QVUXQueryTableView(QWidget *parent = nullptr);

    ui::param::model::Form *query() const { return form_; }
    /// The form stays the caller's. Null empties the table.
    void setQuery(ui::param::model::Form *form);
    void setIgnoredParameters(const QStringList &names);

    ui::param::model::ValidateFields *validator() const { return validator_; }

public slots:
    /// Builds the rows anew from the form.
    void reset();

signals:
    void dataChanged();

private:
    void removeRows();
    void appendRow(ui::param::model::Parameter &parameter);

    ui::param::model::ValidateFields *validator_;
    QVUXTableView *table_;
    QStandardItemModel *model_;
    ui::param::model::Form *form_ = nullptr;
    QStringList ignoredParameters_;
};
