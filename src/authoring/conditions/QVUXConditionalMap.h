#pragma once

#include "authoring/clauses/QVUXTestOperator.h"
#include "authoring/conditions/ConditionFormat.h"
#include "platform/paramdef/PublishedParameter.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QWidget>

class QMimeData;
class QPushButton;
class QStandardItemModel;
class QVUXParameterDelegate;
class QVUXTableWidget;

namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

/// A table of conditions and the values that they choose: If, Else If ... and Else. Above Else
/// there is always an empty row, in which the user starts a new condition.
///
///     auto *map = new QVUXConditionalMap(context, {.parameter = outputName}, this);
///     map->setValues(stored);
class VUXPROMPTER_EXPORT QVUXConditionalMap : public QWidget
{
    Q_OBJECT

public:
    struct WidgetParameters
    {
        /// The pattern of the values. It is renamed and copied, and need not outlive the map.
        ui::param::model::Parameter *parameter = nullptr;
        /// Whether the clauses store their values encoded.
        bool encoded = true;
        /// False for a test filter, whose conditions have the comma syntax and name their outputs.
        bool parameterCondition = true;
        /// Whether the parameter's attributes are offered.
        bool useAttributes = true;
    };

    QVUXConditionalMap(ui::param::def::IUIContext *context, const WidgetParameters &parameters,
                       QWidget *parent = nullptr);
    ~QVUXConditionalMap() override;

    /// Appends names and values in turn. A row that lacks its condition, or a value that it needs,
    /// is left out.
    void getValues(QStringList &values) const;
    void setValues(const QStringList &values);
    int numConditions() const;
    /// Whether a condition would be left out for want of its value.
    bool lacksValue() const;

    /// The form in which one condition is edited.
    ui::param::model::Form *query() const { return form_; }
    const QList<ui::param::def::PublishedParameter> &getCreatedParameters() const;
    /// Old value to new value, both decoded.
    const QHash<QString, QString> &renamedOutputs() const { return renamedOutputs_; }

signals:
    void mapChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    /// Edits the current row's condition, or else the first.
    void editConditions();
    /// False only for an invalid index; cancelling is no failure.
    bool editConditions(const QModelIndex &index);

private:
    enum Column { ConditionColumn, ValueColumn, ColumnCount };

    void createForm(ui::param::def::IUIContext *context, const WidgetParameters &parameters);
    void createValueDelegate();
    void createTable(bool encoded);
    void connectTable();
    QString outputNameFor(const clauses::Stored &tests) const;

    // The rows
    int elseRow() const;
    int placeholderRow() const { return elseRow() - 1; }
    conditions::Branch branchAt(int row) const;
    QList<conditions::Branch> completeBranches() const;
    void setBranch(int row, const conditions::Branch &branch);
    void appendElseRow(const QString &value);
    void onRowCountChange();
    void onCellUpdated(const QModelIndex &cell);
    void ensureMinimalRows();
    void markRow(int row);
    void labelRow(int row);
    void updateOutputs();

    // The selection and the clipboard
    QList<int> selectedConditionRows() const;
    void onTableSelectionChanged();
    void onUpdateCopyPasteState();
    QMimeData *onCaptureMimeData() const;
    void onInsertMimeData(const QMimeData *data);

    const conditions::Syntax syntax_;
    const bool valueRequired_;
    const QVUXTestOperators operators_;
    ui::param::model::Form *form_ = nullptr;
    QStandardItemModel *const model_;
    QVUXParameterDelegate *valueDelegate_ = nullptr;
    QVUXTableWidget *table_ = nullptr;
    QPushButton *editButton_ = nullptr;
    /// Set while the map itself changes the table, and its rows may be out of shape.
    bool loading_ = false;
    /// Each row's value as of the last change of rows.
    QStringList outputs_;
    QHash<QString, QString> renamedOutputs_;
};
