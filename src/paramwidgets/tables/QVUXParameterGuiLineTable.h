#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "vuxprompter_export.h"

#include <QMap>
#include <QVector>

#include <optional>

class ParameterTableDataHandler;
class ParameterTableWidget;
class QPushButton;
class QVUXAttributeFilterWizard;
class QVUXGuiLineTableDlg;
class QVUXHeaderView;
class QVUXMultiParameterDelegate;
class QVUXParameterDelegate;

/// Edits a table whose columns are parameters, in the form itself or in a dialog behind a line
/// edit. The whole table is one value, in the form that def::TableSettings reads and writes.
///
/// Columns are counted as they are shown; only the value has them in the order of the definition.
class VUXPROMPTER_EXPORT QVUXParameterGuiLineTable : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterGuiLineTable(ui::param::model::Parameter &parameter, QWidget *parent);
    ~QVUXParameterGuiLineTable() override;

    /// Null for a table that is edited in a dialog.
    ParameterTableWidget *parameterTableWidget() const;
    ParameterTableDataHandler *parameterDataHandler() const { return handler_; }
    QVUXParameterDelegate *getParameterDelegate(int column) const;
    QVUXHeaderView *header();
    const QVUXHeaderView *constHeader() const;

    char getRowDelim() const { return settings().rowDelimiter; }
    char getColDelim() const { return settings().columnDelimiter; }
    QVector<int> getColOrder() const { return settings().columnDisplayOrder.toVector(); }
    bool hasColOrder() const { return !settings().columnDisplayOrder.isEmpty(); }
    QVector<int> getHiddenColumns() const { return settings().columnsToHide.toVector(); }
    bool hasHiddenColumns() const { return !settings().columnsToHide.isEmpty(); }
    bool addLabel() const { return settings().showLabel; }

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    void setReadOnly() override;

    /// How many rows high the table asks to be.
    int initialRowsToDisplay() const { return initialRows_.value_or(settings().rowsToStart); }
    void setInitialRowsToDisplay(int rows);

    /// Appends rows to the value from \a cells, the texts of the columns that are shown, row by
    /// row; a short last row leaves its other cells empty.
    ///
    ///     table->appendTableData({"a", "1", "b", "2"}); // two rows of two columns
    void appendTableData(const QStringList &cells);

    /// False, with \a checked left alone, when the column holds no check boxes.
    bool cellCheckboxValueToBool(int row, int column, bool &checked) const;

    QSize sizeHint() const override;
    void retranslateUi() override {}
    bool allowOKIfInvalid() const override { return settings().excludeFromDialogValidation; }
    bool isVerticallyExpandable() const override { return isInline() && settings().allowResize; }
    bool launchEditDialogIfPossible() const override { return !isInline(); }
    bool includeBrowseButton() const override { return !isInline(); }
    /// Edits reach the parameter as they are made, and Cancel does not undo them.
    bool doEditDialog(QWidget *parent) override;
    QString localizedDisplayText(const QString &text) const override;

    void updateFromParameter() override;
    void updateFromParameterConfig() override;
    /// A part is the name of a column's parameter, or "name/row" for one cell.
    void enableParameterPart(const QString &part, bool enable,
                             const QString &disabledToolTip) override;

public slots:
    void onImportFromDataset();
    void onHeaderCheckBoxClicked(int column, bool checked);
    void onHeaderDisclosureChanged(int section, bool open);

protected:
    const ui::param::def::TableSettings &settings() const;
    /// The value that the table's rows spell.
    QString value() const;
    /// Loads the rows, and stores what they then spell in the parameter.
    /// A @p given value is the parameter's, which the table then leaves as it is.
    void setTableValue(const QString &value, bool given = false);

    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void addValidationFunctions(ui::param::model::MultiStringValidateFunc *functions) override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isInline() const { return inline_; }
    int dataColumnCount() const { return settings().columns.size(); }

    void connectTable();
    void suspendUpdates() { ++suspensions_; }
    void resumeUpdates();
    void updateParameterFromTable();
    void applyReadOnly();

    // The columns
    void updateTableFromConfigString();
    const ui::param::def::Parameter &columnDefinition(int column) const;
    QMap<int, int> autoNumberColumns() const;
    void createDelegates();
    QVUXParameterDelegate *createDelegate(int column);
    void linkToControlColumn(QVUXMultiParameterDelegate &delegate, int column) const;
    void setupRowRules();
    void setupTableWidget();
    void showRowButtons();

    // The headings
    void setupTableHeaders();
    void setupColumnWidths();
    void setupDisclosureColumn();
    void disableDisclosureCell(int row);
    void updateHeaderCheckBoxes();
    void updateHeaderCheckBox(int column);
    bool isColumnActive(int column) const;
    void setShowDisclosedColumns(bool show);
    void widenDialog(int change);

    // Importing
    void setupImportButton();
    void onImportFromFeatureCaches();
    QStringList getHeaderNames() const;
    /// Runs the wizard and deletes it.
    void doImport(const QPointer<QVUXAttributeFilterWizard> &wizard);
    QList<QStringList> rowsToImport(const QVUXAttributeFilterWizard &wizard) const;
    /// Each row has the texts of the columns that are not hidden.
    void appendRows(const QList<QStringList> &rows);

    struct ImportSource
    {
        QString format;
        QString dataset;
        QStringList settings;
    };

    const bool inline_;
    /// What the parameter supported before an inline table restricted it to literal values.
    const ValueTypes cellValueTypes_;
    const bool cellsCreateUserParameters_;
    ParameterTableWidget *const table_;
    ParameterTableDataHandler *const handler_;
    QVUXGuiLineTableDlg *dialog_ = nullptr;
    QPushButton *importButton_ = nullptr;
    ImportSource lastImport_;
    /// What the rows spelt when they were last stored in the parameter.
    std::optional<QString> storedRows_;
    /// The parameter's value as given, while the table shows it unchanged.
    QString givenRows_;
    std::optional<int> initialRows_;
    /// While above zero, changes of the table stay out of the parameter.
    int suspensions_ = 0;
    bool readOnly_ = false;
};
