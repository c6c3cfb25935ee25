#pragma once

#include "authoring/clauses/ClauseFormat.h"
#include "authoring/clauses/QVUXTestOperator.h"
#include "paramform/view/QVUXQueryView.h"
#include "vuxprompter_export.h"

#include <QSet>

class ParameterTableDataHandler;
class ParameterTableWidget;
class QMimeData;
class QPushButton;
class QVUXBooleanOperatorDelegate;
class QVUXModeOpDelegate;
class QVUXParameterDelegate;
class QVUXParameterGroup;
class QVUXParameterMessage;
class QVUXRhsCellDelegate;
class QVUXTesterOpDelegate;

/// Edits test clauses as a table, with the logic that combines them in its first column.
///
///     const auto operators = QVUXTesterQueryView::defaultTesterOperatorSet();
///     Form form(QVUXTesterQueryView::defaultGuiLines(operators, ";", true));
///     QVUXQueryDialog dialog(new QVUXTesterQueryView(form, operators), this);
///
/// While the view shows the form, the form holds the table's rows and not the stored clauses: read
/// and write those with queryValues() and setQueryValues().
class VUXPROMPTER_EXPORT QVUXTesterQueryView : public QVUXQueryView
{
    Q_OBJECT

public:
    static constexpr auto &kParamTestClause = clauses::kClausesName;
    static constexpr auto &kParamBoolOpClause = clauses::kCriterionName;
    static constexpr auto &kParamCompositeTestClause = clauses::kExpressionName;

    /// The form must have the parameters of defaultGuiLines().
    QVUXTesterQueryView(ui::param::model::Form &form, const QVUXTestOperators &operators,
                        QWidget *parent = nullptr);
    ~QVUXTesterQueryView() override;

    static QVUXTestOperators defaultTesterOperatorSet();
    /// With \a encoded, the left and right values are stored Qapt-encoded.
    static QStringList defaultGuiLines(const QVUXTestOperators &operators,
                                       const QString &rowDelimiter, bool encoded);
    /// One readable text for each stored clause.
    static QStringList getTestList(const QString &storedClauses, const QVUXTestOperators &operators,
                                   const QString &rowDelimiter);
    /// Reshapes the form, which is of no other use afterwards.
    static QString generateCustomTooltip(ui::param::model::Form &form);

    void queryValues(Values &values, Values &extraValues, bool keepDisabled) const override;
    /// Always refreshes the widgets.
    void setQueryValues(const Values &values, bool refresh) override;

    /// Whether an edit of a cell makes the view bring the rest of the row into line.
    void connectTableChanged(bool on);

    QSize sizeHint() const override;

private:
    class Block;

    static clauses::Table fixIncomingQuery(ui::param::model::Form &form,
                                           const QVUXTestOperators &operators);
    static clauses::Table readClauses(const clauses::Stored &stored,
                                      const ui::param::model::Form &form,
                                      const QVUXTestOperators &operators);
    static QChar rowDelimiterOf(const ui::param::model::Form &form);

    void createDelegates();
    void setupTable();
    void shareReferencesWith(QVUXParameterDelegate &delegate);
    void showClauses(const clauses::Table &table, Values values);
    void raiseResizeTimer();
    void resizeToContents();

    // The rows
    QModelIndex cell(int row, clauses::Column column) const;
    clauses::Row rowAt(int row) const;
    QList<clauses::Row> rows() const;
    QString overallMode() const;
    void beginBlock();
    void endBlock();
    void onModelSet(const QModelIndex &index);
    void onOperationChanged(int row);
    void onOverallTestModeChanged();
    void onInsertMimeData(const QMimeData *data);
    void onEndMoveRows(int first, int last);
    void onRowsRemoved();
    void rememberCriterion(const QString &logic);
    void settleRows(int first, int last);
    void settleMode(int row);
    void adoptDefaultMode(int row);
    void autoSetBooleanColumn(int row);
    void installRightEditor(int row);
    void adoptPastedModes(int first, int count);
    void validateClause(int row);

    // The composite expression
    void setupCompositeGroup();
    QPushButton *createCompositeButton(const QString &name, const QString &text,
                                       void (QVUXTesterQueryView::*slot)());
    void validateBooleanColumn();
    int rowForClosingBracket();
    void showExpression(const QString &html, const QString &problem);
    void setEditingComposite(bool editing);
    void onEditComposite();
    void onApplyComposite();
    void onCancelCompositeEdit();

    const QVUXTestOperators operators_;
    /// What joins a new clause to the others: AND or OR, whichever was last chosen.
    QString criterion_ = clauses::kOr;
    bool encoded_ = true;
    bool resizePending_ = false;
    int blocks_ = 0;

    ParameterTableWidget *table_ = nullptr;
    ParameterTableDataHandler *handler_ = nullptr;
    QVUXBooleanOperatorDelegate *logicDelegate_ = nullptr;
    QVUXTesterOpDelegate *operatorDelegate_ = nullptr;
    QVUXRhsCellDelegate *rightDelegate_ = nullptr;
    QVUXModeOpDelegate *modeDelegate_ = nullptr;

    QVUXParameterGroup *previewGroup_ = nullptr;
    QVUXParameterMessage *preview_ = nullptr;
    QVUXParameter *expressionEdit_ = nullptr;
    QPushButton *editButton_ = nullptr;
    QPushButton *applyButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    /// Blank rows pass the table's own check, but make no condition.
    ui::param::model::Validator *hasClause_ = nullptr;
};

/// While one lives, the cells that the view itself writes do not count as edits.
class QVUXTesterQueryView::Block
{
public:
    explicit Block(QVUXTesterQueryView &view)
        : view_(view)
    {
        view_.beginBlock();
    }
    ~Block() { view_.endBlock(); }
    Q_DISABLE_COPY_MOVE(Block)

private:
    QVUXTesterQueryView &view_;
};
