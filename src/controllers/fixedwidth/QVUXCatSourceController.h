#pragma once

#include "paramform/controller/QVUXController.h"

#include <QPointer>

class QModelIndex;
class QStandardItemModel;
class QVUXCatHeaderView;
class QVUXCatModel;
class QVUXCatTableView;
class QVUXChoiceDelegate;
class QVUXParameter;
class QVUXParameterChoice;
class QVUXTableView;
class QVUXValidateStringLength;

/// Runs the fixed-width text reader's form: a ruler over the file's first lines, on which the user
/// sets the field boundaries, and a table of the fields' names and types. Both are kept in the
/// hidden layout setting, which names each field with its type and width.
class QVUXCatSourceController : public QVUXController
{
    Q_OBJECT

public:
    /// The columns of the field table.
    enum FieldColumn { NameColumn, TypeColumn, IgnoredColumn };

    QVUXCatSourceController();
    ~QVUXCatSourceController() override;

    void initQueryView(QVUXQueryView *view) override;
    bool isLimitHeight() const override { return false; }

    /// The field types, as stored.
    static QStringList fieldTypes();

private slots:
    void fieldPropsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void fieldPropsActivated(const QModelIndex &index);
    void headerSectionPressed(int logicalIndex);
    void catColumnsInserted(const QModelIndex &parent, int start, int end);
    void catColumnsRemoved(const QModelIndex &parent, int start, int end);
    void updateSourceEncoding();
    void populateFieldNames();
    void updateLinesToSkip();
    void updateColumnNames();
    void onSchemaReset(const QString &newSchema);
    void filterFieldNameChanged();
    void updateFilterValueLimit();
    /// The ruler shows only the lines that the filter lets the reader read.
    void updatePreviewFilter();

private:
    void createRuler(QVUXQueryView &view);
    void createFieldTable(QVUXQueryView &view);
    void placeWidgets(QVUXQueryView &view);
    void connectSignals(QVUXQueryView &view);
    void setInitialState();

    void parseSchemaValue(const QString &text);
    void updateFilePath();
    void updateSchemaParameter();
    bool validateCoordinateTypes();
    bool validateUniqueFieldNames();
    bool namesInFile() const;
    QString formValue(const QString &name) const;

    QString lastSchema_;
    bool busy_ = false;
    QVUXCatModel *columnModel_ = nullptr;
    QVUXCatTableView *rulerView_ = nullptr;
    QPointer<QVUXParameterChoice> filterField_;
    QVUXTableView *fieldTable_ = nullptr;
    QStandardItemModel *fieldModel_ = nullptr;
    QVUXChoiceDelegate *typeDelegate_ = nullptr;
    QVUXCatHeaderView *rulerHeader_ = nullptr;
    /// Owned by the filter value's validator, which lives as long as its widget.
    QVUXValidateStringLength *valueLengthCheck_ = nullptr;
    QPointer<QVUXParameter> filterValue_;
    QPointer<QVUXParameter> schema_;
    QPointer<QVUXParameter> skipLines_;
};
