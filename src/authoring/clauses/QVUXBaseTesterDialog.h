#pragma once

#include "authoring/clauses/ClauseFormat.h"
#include "platform/paramdef/PublishedParameter.h"
#include "platform/paramdef/ValueTypes.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QHash>

class QGroupBox;
class QHBoxLayout;
class QMimeData;
class QStandardItem;
class QStandardItemModel;
class QVUXParameter;
class QVUXParameterDelegate;
class QVUXQueryView;
class QVUXStyledItemCellDelegate;
class QVUXTableWidget;

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

/// Base of the dialogs that edit test clauses in a table, with a pass criterion below it. A
/// subclass builds the parts in this order, lays them out, and supplies the operators' editor:
///
///     initInputParameterQuery();
///     createCommonElements(true, "STRING_OR_ATTR", {});
///     createButtonBoxLayout();
class VUXPROMPTER_EXPORT QVUXBaseTesterDialog : public QVUXDialog
{
    Q_OBJECT

public:
    static constexpr auto &kOrOp = clauses::kOr;
    static constexpr auto &kAndOp = clauses::kAnd;
    static constexpr auto &kCompositeOp = clauses::kComposite;
    static constexpr char kTestClause[] = "TEST";
    static constexpr char kStringTestClause[] = "STRING_TEST";
    static constexpr char kNumericTestClause[] = "NUM_TEST";
    static constexpr auto &kParamCompositeTestClause = clauses::kExpressionName;
    /// The parameter of the pass criterion.
    static constexpr auto &kParamTestModeClause = clauses::kCriterionName;
    /// Under which an operator or mode cell holds its keyword.
    static constexpr int kComparisonOpRole = ItemRole::ComparisonOp;
    static constexpr ui::param::def::SupportedValueTypes kRecommendedSupportedValueTypes =
        ui::param::def::SupportedValueType::Attribute
        | ui::param::def::SupportedValueType::UserParameter;

    /// Rows can be pasted between the dialogs that have the same \a copyPasteKey.
    QVUXBaseTesterDialog(ui::param::def::IUIContext *context,
                         ui::param::def::SupportedValueTypes valueTypes,
                         const QString &copyPasteKey, const QStringList &attributes,
                         QWidget *parent);
    QVUXBaseTesterDialog(ui::param::def::IUIContext *context,
                         ui::param::def::SupportedValueTypes valueTypes,
                         const QString &copyPasteKey, QWidget *parent);
    ~QVUXBaseTesterDialog() override;

    virtual QList<ui::param::def::PublishedParameter> getCreatedParameters() const;

protected:
    void initInputParameterQuery();
    /// The type and configuration are those of the parameter that edits the left and right values.
    void createCommonElements(bool showModeColumn, const QString &valueType,
                              const QString &valueConfig);
    void createButtonBoxLayout();

    ui::param::model::Parameter *initDefaultParamDelegateParameter(ui::param::model::Form &form,
                                                                   const QString &type,
                                                                   const QString &config) const;
    QVUXParameterDelegate *
    createParamDelegateFromParameter(const ui::param::model::Parameter &parameter);
    /// The columns that paramDelegate() edits; at first the left value's.
    void setValueColumns(const QList<int> &columns);
    void setInputParameterValue(const QString &name, const QString &value);

    virtual bool encodedTestClauses() const { return true; }
    /// For a subclass to insert columns into model(). The standard columns' numbers follow.
    virtual void addCustomColumns() {}

    ui::param::def::IUIContext *promptContext() const { return context_; }
    ui::param::model::Form *inputParameterQuery() const { return inputForm_; }
    QVUXQueryView *inputParameterQueryView() const { return inputView_; }
    QVUXQueryView *queryView() const { return inputView_; }
    QStandardItemModel *model() const { return model_; }
    QVUXTableWidget *testClauseTable() const { return table_; }
    QGroupBox *testClauseGroupBox() const { return groupBox_; }
    QHBoxLayout *buttonBoxLayout() const { return buttonBoxLayout_; }
    QVUXParameterDelegate *paramDelegate() const { return valueDelegate_; }
    int lhsColumn() const { return lhsColumn_; }
    int opColumn() const { return opColumn_; }
    int rhsColumn() const { return rhsColumn_; }
    int negateColumn() const { return negateColumn_; }
    int compareTypeColumn() const { return compareTypeColumn_; }

protected slots:
    virtual void onModelSet(const QModelIndex &index, const QString &oldDisplayValue,
                            const QString &newDisplayValue);
    virtual void onRowsAdded(const QModelIndex &parent, int first, int last);
    virtual void onRowsRemoved(const QModelIndex &parent, int first, int last);
    virtual void onColumnsAdded(const QModelIndex &parent, int first, int last);
    /// The pass criterion changed.
    virtual void onTestModeChanged(const QString &value);
    virtual void onItemChanged(QStandardItem *item);
    void onInsertMimeData(const QMimeData *data);

private:
    static QString genenerateDefaultCompositeClause(int count, const QString &op);

    void createTable(bool showModeColumn);
    void createValueDelegates(const QString &type, const QString &config);
    void createModeDelegate();
    void createNegateDelegate();
    void createInputView();
    void adoptDelegate(QVUXParameterDelegate *delegate);
    QVUXParameter *inputWidget(const QString &name) const;
    void updateCompositeExpr(int previousCount);
    QString rightEditorLine(const QString &keyword) const;
    QVUXParameterDelegate *rightEditorFor(const QString &keyword);

    ui::param::def::IUIContext *const context_;
    const ui::param::def::SupportedValueTypes valueTypes_;
    const QString copyPasteKey_;
    const QStringList attributes_;
    QString previousCriterion_ = kOrOp;

    ui::param::model::Form *inputForm_ = nullptr;
    QVUXQueryView *inputView_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QVUXTableWidget *table_ = nullptr;
    QGroupBox *groupBox_ = nullptr;
    QHBoxLayout *buttonBoxLayout_ = nullptr;
    QVUXParameterDelegate *valueDelegate_ = nullptr;
    QVUXStyledItemCellDelegate *rightDelegate_ = nullptr;
    /// By operator keyword, made on first use.
    QHash<QString, QVUXParameterDelegate *> rightEditors_;

    int lhsColumn_ = 0;
    int opColumn_ = 1;
    int rhsColumn_ = 2;
    int negateColumn_ = 3;
    int compareTypeColumn_ = 4;
};
