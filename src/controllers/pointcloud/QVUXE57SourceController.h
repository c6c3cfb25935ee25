#pragma once

#include "controllers/pointcloud/E57ComponentMap.h"
#include "paramform/controller/QVUXController.h"
#include "platform/parammodel/validators/Validator.h"

#include <QPointer>
#include <QSharedPointer>
#include <QStandardItem>

#include <memory>

class QStandardItemModel;
class QVUXParameterGuiLineTable;
class QVUXPCComponentDelegate;
class QVUXProgressOverlayer;
class QVUXReadAllSchemaCommand;
class QVUXTableWidget;
struct QVUXReadAllSchemaCommandSchema;

/// A cell of the E57 reader's element column. It shows the element name of its row from the list
/// of its controller, and where the list has none for the row, its own text decoded.
class QVUXE57ElementItem : public QStandardItem
{
public:
    static constexpr int kType = QStandardItem::UserType + 1;

    explicit QVUXE57ElementItem(std::shared_ptr<const QStringList> names);

    int type() const override { return kType; }
    QVariant data(int role = Qt::UserRole + 1) const override;
    QStandardItem *clone() const override;

private:
    std::shared_ptr<const QStringList> names_;
};

/// The verdict on an E57 reader's component map, which its controller sets.
class QVUXComponentMapValidator : public ui::param::model::Validator
{
    Q_OBJECT

public:
    using Validator::Validator;
    void validate() override {}
};

/// Runs the E57 reader's form: once the form is shown it reads the elements of the dataset's
/// point clouds in the background, shows one row an element in COMPONENT_MAP with the component
/// that the map gives it (or the reader suggests, while the map is empty), and keeps the form
/// invalid while two elements map to one component.
class QVUXE57SourceController : public QVUXController
{
    Q_OBJECT

public:
    QVUXE57SourceController();
    ~QVUXE57SourceController() override;

    void initForm(ui::param::model::Form &form) override;
    void initQueryView(QVUXQueryView *view) override;

private slots:
    void onQueryViewShown();
    void onElementNamesRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas);
    void onComponentMapParamChanged(const QString &newValue);
    void updateComponentMapParam();

private:
    QString dataset() const;
    /// Makes \a map the table's: one row a read element in read order, then the rows of pairs
    /// whose elements the dataset lacks.
    void applyComponentMap(const E57ComponentPairs &pairs);
    QString layOut(const E57ComponentPairs &pairs);
    /// Hands the map to the table, unless the parameter holds a value of another kind.
    void writeComponentMap();
    void dropRead();

    QPointer<QVUXParameterGuiLineTable> componentMap_;
    QString componentMapValue_;
    QVUXTableWidget *table_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    bool updating_ = false;
    QVUXProgressOverlayer *overlay_ = nullptr;
    QVUXPCComponentDelegate *components_ = nullptr;
    QStringList elementNames_;
    /// The names of the table's rows, which its element cells show.
    std::shared_ptr<QStringList> rowNames_ = std::make_shared<QStringList>();
    /// What the reader suggests for the elements read, names as the dataset gives them.
    E57ComponentPairs suggestedPairs_;
    QVUXComponentMapValidator *validator_ = nullptr;
    QSharedPointer<QVUXReadAllSchemaCommand> read_;
};
