#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QMultiHash>
#include <QStringList>

#include <functional>
#include <optional>

class FeatureTypeListModel;
class QAction;
class QGroupBox;
class QVUXCheckBox;
class QVUXChoiceDelegate;
class QVUXLineEdit;
class QVUXReadAllSchemaCommand;
class QVUXStackedParameter;
class QVUXTableWidget;
struct QVUXReadAllSchemaCommandSchema;

namespace ui::param::model {
class Form;
class Validator;
} // namespace ui::param::model

/// Edits the feature types that a reader offers to read, and the user parameter that publishes
/// them. The list is either dynamic, whatever the dataset holds, or fixed.
///
///     QVUXFeatureTypesToReadDlg dialog({.format = "GML", .dataset = path, .dynamic = true}, this);
///     if (dialog.exec() == QDialog::Accepted && !dialog.dynamicList())
///         store(dialog.baseList());
class VUXPROMPTER_EXPORT QVUXFeatureTypesToReadDlg : public QVUXDialog
{
    Q_OBJECT

public:
    /// Feature types and their display names, which may be empty.
    using FeatureTypeList = QMultiHash<QString, QString>;

    struct Setup
    {
        FeatureTypeList list = {};
        /// The feature types that the workspace itself holds.
        QStringList workspaceList = {};

        QString parameterName = {};
        QString parameterPrompt = {};
        QString defaultValue = {};
        /// Whether the items of the default value are Qapt-encoded.
        bool encoded = false;
        bool hideParameterDefinition = false;

        QString format = {};
        /// One or more paths, separated by blanks and quoted where needed.
        QString dataset = {};
        /// A comma list of names and values.
        QString runtimeMacros = {};

        bool dynamic = false;
        /// Whether the user may switch between a fixed and a dynamic list.
        bool modeSelectable = true;
        bool useDisplayNames = false;
    };

    explicit QVUXFeatureTypesToReadDlg(const Setup &setup, QWidget *parent = nullptr);

    FeatureTypeList baseList() const;
    bool dynamicList() const;
    bool userSpecifiedAlias() const;

    // Nothing while the parameter definition is hidden.
    std::optional<QString> parameterName() const;
    std::optional<QString> parameterPrompt() const;
    std::optional<QString> selectedValue() const;

protected:
    /// Passes on what a read has found, or reports its failure.
    virtual void commandExecuted(const QVUXReadAllSchemaCommand &command);
    /// Lets the user pick the feature types to add.
    virtual void schemasRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas);

private:
    QGroupBox *createListGroup();
    void setupTable();
    QPushButton *createListButton();
    QGroupBox *createParameterGroup();

    void onModeChanged();
    void onDisplayNamesToggled(bool on);
    void updateListBehaviour();
    void showDisplayNames(bool show);
    void updateListActionButtonMenu();

    /// Applies \a change to the rows, and follows it once.
    void changeList(const std::function<void()> &change);
    void updateModel();
    void sortByAlias();
    void sortByFt();
    void sortByShownName();
    void loadOriginalList();
    void revertToOriginalList();
    void revertToWorkspaceList();

    QString createCfgStringFromModel() const;
    QString defaultValueType() const;
    void updateDefaultValue();

    // QVUXFeatureTypesToReadDlgImport.cpp
    static QString withAllTableNames(const QString &macros);
    void importFromCurrentDataset();
    void importFromDifferentDataset();
    void postCommandToRetrieveFeatureTypes(const QString &format, const QString &dataset,
                                           const QString &macros);
    std::optional<QStringList>
    getFeatureTypesSelection(const QList<QVUXReadAllSchemaCommandSchema> &schemas,
                             const QString &title, const QStringList &selection);

    const Setup setup_;
    const QString macros_;
    QString initialConfig_;
    bool changingList_ = false;

    FeatureTypeListModel *const model_;
    QVUXCheckBox *const fixedListCheck_;
    QVUXCheckBox *const aliasCheck_;
    QVUXTableWidget *const table_;
    QVUXChoiceDelegate *const displayNameDelegate_;
    QVUXChoiceDelegate *const featureTypeDelegate_;
    ui::param::model::Validator *const listValidator_;
    QAction *sortByAliasAction_ = nullptr;
    QAction *revertToWorkspaceAction_ = nullptr;
    QAction *revertAllAction_ = nullptr;

    // Null while the parameter definition is hidden.
    ui::param::model::Form *form_ = nullptr;
    QVUXLineEdit *nameEdit_ = nullptr;
    QVUXLineEdit *promptEdit_ = nullptr;
    QVUXStackedParameter *defaultValueStack_ = nullptr;
};
