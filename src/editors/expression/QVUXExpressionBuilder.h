#pragma once

#include "paramform/view/QVUXQueryView.h"
#include "vuxprompter_export.h"

#include <memory>

class ExpressionParts;
class QGroupBox;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QVUXChoiceDelegate;
class QVUXCodeEditor;
class QVUXTableWidget;
class QVUXValueDelegate;

/// The form of a string-building or arithmetic transformer, whose one expression parameter is
/// edited either as a table of typed string parts (basic mode) or as text in a code editor with
/// the functions, attributes and parameters in a side panel (advanced mode). Arithmetic
/// expressions are always edited as text. The other parameters keep their ordinary fields.
///
///     QVUXExpressionBuilder builder(form, false, window);
///     ...
///     QVUXQueryView::Values values, extra;
///     builder.queryValues(values, extra, false);
///     values.value("PARM_LINE"); // the expression, in the form that reopens as it was built
class VUXPROMPTER_EXPORT QVUXExpressionBuilder : public QVUXQueryView
{
    Q_OBJECT

public:
    /// The form must hold the parameter "EXPRESSION" (arithmetic) or "PARM_LINE" (string).
    QVUXExpressionBuilder(ui::param::model::Form &form, bool isArithmetic,
                          QWidget *parent = nullptr);
    ~QVUXExpressionBuilder() override;

    void updateLimitHeight() override;
    void commitViewChanges() override;
    /// Writes the current expression into its parameter first.
    void queryValues(Values &values, Values &extraValues, bool keepDisabled) const override;

    /// The basic string of the table in basic mode, else the editor's text.
    QString getExpressionString() const;
    /// Shows the expression as a table if that is allowed and possible, else as text.
    void setExpressionString(const QString &expression);
    bool isBasic() const { return basic_; }

    /// Whether string expressions open as text even when they could be shown as a table.
    static bool getPreferAdvanced();

public slots:
    void onExpressionChange(const QString &exprString);
    void promptDivision();
    void setToBasic();
    void setToAdvancedPressed();
    void onRowAdded(const QModelIndex &parent, int start, int end);
    void updateEditorFromTable();
    void onModelIndexDelegateChange(const QModelIndex &index, const QString &oldDisplayValue,
                                    const QString &newDisplayValue);
    void onModelIndexChange(const QModelIndex &index, const QString &oldDisplayValue,
                            const QString &newDisplayValue);
    void setPreferAdvanced(bool preference);
    void changeParameter();

private:
    enum Mode { Switchable = 0, AdvancedOnly = 1 };

    void setupBuilder();
    void createPartsTable();
    void createTypeDelegate();
    void createExpressionEditor();
    void placeInGrid();
    void createOptionsButton();
    void connectSignals();
    void showStartText();

    void setToAdvanced();
    void createOptionsMenu();
    void initializeTableFromString(const QString &text);
    QString startText() const;
    bool opensAsTable(const QString &text) const;
    QString expressionParameterName() const;
    void storeExpression(const QString &expression) const;

    QPushButton *optionsButton_ = nullptr;
    QGroupBox *partsGroup_ = nullptr;
    QGroupBox *expressionGroup_ = nullptr;
    QStandardItemModel *partsModel_ = nullptr;
    QVUXTableWidget *partsTable_ = nullptr;
    QVUXCodeEditor *codeEditor_ = nullptr;
    int mode_ = Switchable;
    QVUXParameter *expressionWidget_ = nullptr;
    QString title_;
    bool arithmetic_;
    int tableRow_ = -1;
    bool switchConnected_ = false;
    bool basic_ = false;
    /// Set while an expression is being shown, which is no edit of the user's.
    bool loading_ = false;

    std::unique_ptr<ExpressionParts> parts_;
    QVUXChoiceDelegate *typeDelegate_ = nullptr;
    QVUXValueDelegate *valueDelegate_ = nullptr;
    QMenu *optionsMenu_ = nullptr;
};
