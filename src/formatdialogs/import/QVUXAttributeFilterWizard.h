#pragma once

#include "platform/widgets/wizards/QVUXWizard.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QSharedPointer>
#include <QStringList>

class QComboBox;
class QVUXAttrPickPage;
class QVUXCheckBox;
class QVUXReadAllSchemaCommand;
class QVUXReaderCommand;
class QVUXSelectItemsWizardPage;
class QVUXSelectSourceDataWizardPage;

namespace ui::param::def {
class IUIContext;
}

/// Fills the columns of a table from data: with the names of attributes, or with the distinct
/// values that they have.
///
///     QVUXAttributeFilterWizard wizard({tr("Choice List")}, true, true, true, context,
///                                      QVUXAttributeFilterWizard::Source::Dataset, this);
///     if (wizard.exec() == QDialog::Accepted)
///         appendRows(wizard.importedValues());
class VUXPROMPTER_EXPORT QVUXAttributeFilterWizard : public QVUXWizard
{
    Q_OBJECT

public:
    enum class Source { Dataset = 0, FeatureCaches = 1 };
    enum Page { SourcePage, ItemPage, AttributePage };

    /// The user chooses between names and values only when both are allowed. Without
    /// \a valuesOffered, names are the only mode that there is. \a context may be null.
    QVUXAttributeFilterWizard(const QStringList &columnNames, bool namesAllowed, bool valuesAllowed,
                              bool valuesOffered, ui::param::def::IUIContext *context,
                              Source source, QWidget *parent = nullptr);
    ~QVUXAttributeFilterWizard() override;

    /// Takes what getSelectedDataset() gave.
    void setDefaultDataset(const QString &format, const QString &dataset,
                           const QStringList &settings);
    void setDefaultFeatureTypes(const QStringList &featureTypes);
    void setDefaultAttribute(const QString &attribute);

    /// Rows of one text for each column.
    const QList<QStringList> &importedValues() const { return importedValues_; }
    /// As the user entered it, with references to user parameters unresolved.
    void getSelectedDataset(QString &format, QString &dataset, QStringList &settings) const;

    bool isImportingFromCaches() const { return source_ == Source::FeatureCaches; }
    bool useAttributeNames() const;
    bool showFormatAttributes() const;
    void setShowFormatAttributes(QVUXCheckBox *checkBox);

    bool validateCurrentPage() override;

public slots:
    void updateAttributesPage();

protected:
    void initializePage(int id) override;

private:
    void setItemPageTitles(bool modeIsChoice);
    void addUseNamesOrValuesChoice(bool namesAllowed, bool valuesAllowed, bool valuesOffered);

    void offerDefaultDataset();
    void listItems();
    void listCacheAttributes();
    QStringList datasetAttributes();
    QStringList formatAttributes();

    bool readSchemas();
    bool readValues();
    bool read(const QSharedPointer<QVUXReaderCommand> &command);

    ui::param::def::IUIContext *const context_;
    const Source source_;

    QVUXSelectSourceDataWizardPage *const sourcePage_;
    QVUXSelectItemsWizardPage *const itemPage_;
    QVUXAttrPickPage *const attributePage_;
    QComboBox *modeBox_ = nullptr;
    QVUXCheckBox *showFormatAttributes_ = nullptr;

    QString defaultFormat_;
    QString defaultDataset_;
    QStringList defaultSettings_;
    QStringList defaultFeatureTypes_;
    QString defaultAttribute_;

    QSharedPointer<QVUXReadAllSchemaCommand> schemaCommand_;
    QHash<QString, QStringList> formatAttributes_; ///< by format
    QList<QStringList> importedValues_;
};
