#include "formatdialogs/import/QVUXAttributeFilterWizard.h"

#include "formatdialogs/import/QVUXAttrPickPage.h"
#include "formatdialogs/import/QVUXSelectItemsWizardPage.h"
#include "formatdialogs/import/QVUXSelectSourceDataWizardPage.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/QVUXReadUniqueAttributesCommand.h"
#include "platform/core/Directives.h"
#include "platform/core/Paths.h"
#include "platform/core/Strings.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "util/Icons.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include <algorithm>

using ui::param::def::IUIContext;

namespace {

enum Mode { NameMode, ValueMode };

constexpr int kModeBoxSpacing = 10;
constexpr QSize kStartSize(640, 560);

QStringList inAttributeOrder(QStringList names)
{
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), QVUXAttributeStringCompare);
    return names;
}

QList<IUIContext::FeatureCache> featureCaches(const IUIContext *context)
{
    return context ? context->getFeatureCaches() : QList<IUIContext::FeatureCache>();
}

} // namespace

QVUXAttributeFilterWizard::QVUXAttributeFilterWizard(const QStringList &columnNames,
                                                     bool namesAllowed, bool valuesAllowed,
                                                     bool valuesOffered, IUIContext *context,
                                                     Source source, QWidget *parent)
    : QVUXWizard({}, parent)
    , context_(context)
    , source_(source)
    , sourcePage_(new QVUXSelectSourceDataWizardPage(context, this))
    , itemPage_(new QVUXSelectItemsWizardPage(
          isImportingFromCaches() ? tr("Feature Caches") : tr("Feature Types"), false, this))
    , attributePage_(new QVUXAttrPickPage(columnNames, this))
{
    setWindowTitle(tr("Import Wizard"));
    sourcePage_->setSubTitle(tr("Select a source dataset."));
    setItemPageTitles(namesAllowed && valuesAllowed);
    addUseNamesOrValuesChoice(namesAllowed, valuesAllowed, valuesOffered);
    if (!isImportingFromCaches()) {
        auto *checkBox =
            new QVUXCheckBox("ShowFormatAttributes", tr("Show format attributes"), attributePage_);
        attributePage_->layout()->addWidget(checkBox);
        setShowFormatAttributes(checkBox);
    }

    setPage(SourcePage, sourcePage_);
    setPage(ItemPage, itemPage_);
    setPage(AttributePage, attributePage_);
    setStartId(isImportingFromCaches() ? ItemPage : SourcePage);
    setOption(HaveHelpButton);
    setOption(NoBackButtonOnStartPage);
    setButtonText(FinishButton, tr("Import"));
    resize(kStartSize);
}

QVUXAttributeFilterWizard::~QVUXAttributeFilterWizard() = default;

void QVUXAttributeFilterWizard::setItemPageTitles(bool modeIsChoice)
{
    if (!modeIsChoice) {
        itemPage_->setTitle(isImportingFromCaches() ? tr("Select Incoming Feature Caches")
                                                    : tr("Select Feature Types"));
    } else if (isImportingFromCaches()) {
        itemPage_->setTitle(tr("Specify Import Mode and Select Feature Caches"));
        itemPage_->setSubTitle(tr("Specify whether to import data from the names or values of "
                                  "attributes found on the selected feature caches."));
    } else {
        itemPage_->setTitle(tr("Specify Import Mode and Select Feature Types"));
        itemPage_->setSubTitle(tr("Specify whether to import data from the names or values of "
                                  "attributes found on the selected feature types."));
    }
}

void QVUXAttributeFilterWizard::addUseNamesOrValuesChoice(bool namesAllowed, bool valuesAllowed,
                                                          bool valuesOffered)
{
    auto *group = new QGroupBox(tr("Import Mode"), itemPage_);
    modeBox_ = new QVUXComboBox("useAttributeValues", group);
    modeBox_->addItem(tr("Attribute names"), QString("NAME"));
    if (valuesOffered)
        modeBox_->addItem(tr("Attribute values"), QString("VALUE"));
    auto *label = new QLabel(tr("Import from:"), group);
    label->setBuddy(modeBox_);

    auto *row = new QHBoxLayout(group);
    row->setAlignment(Qt::AlignLeft);
    row->addWidget(label);
    row->addWidget(modeBox_);

    auto *page = static_cast<QBoxLayout *>(itemPage_->layout());
    page->insertSpacing(0, kModeBoxSpacing);
    page->insertWidget(1, group);
    page->insertSpacing(2, kModeBoxSpacing);

    if (!namesAllowed || !valuesAllowed) {
        group->hide();
        modeBox_->setCurrentIndex(valuesAllowed && valuesOffered ? ValueMode : NameMode);
    }
}

void QVUXAttributeFilterWizard::setDefaultDataset(const QString &format, const QString &dataset,
                                                  const QStringList &settings)
{
    defaultFormat_ = format;
    defaultDataset_ = dataset;
    defaultSettings_ = settings;
}

void QVUXAttributeFilterWizard::setDefaultFeatureTypes(const QStringList &featureTypes)
{
    defaultFeatureTypes_ = featureTypes;
}

void QVUXAttributeFilterWizard::setDefaultAttribute(const QString &attribute)
{
    defaultAttribute_ = attribute;
}

void QVUXAttributeFilterWizard::getSelectedDataset(QString &format, QString &dataset,
                                                   QStringList &settings) const
{
    sourcePage_->currentDataset(format, dataset, settings, false);
}

bool QVUXAttributeFilterWizard::useAttributeNames() const
{
    return modeBox_->currentIndex() == NameMode;
}

bool QVUXAttributeFilterWizard::showFormatAttributes() const
{
    return showFormatAttributes_ && showFormatAttributes_->isChecked();
}

void QVUXAttributeFilterWizard::setShowFormatAttributes(QVUXCheckBox *checkBox)
{
    showFormatAttributes_ = checkBox;
    connect(checkBox, &QCheckBox::stateChanged, this,
            &QVUXAttributeFilterWizard::updateAttributesPage);
}

void QVUXAttributeFilterWizard::initializePage(int id)
{
    if (id == SourcePage)
        offerDefaultDataset();
    else if (id == ItemPage)
        listItems();
    else
        attributePage_->setPicksNames(useAttributeNames());
    QVUXWizard::initializePage(id);
}

void QVUXAttributeFilterWizard::offerDefaultDataset()
{
    if (!defaultFormat_.isEmpty())
        sourcePage_->setCurrentDataset(defaultFormat_, defaultDataset_, defaultSettings_, {});
}

void QVUXAttributeFilterWizard::listItems()
{
    QStringList names;
    if (isImportingFromCaches()) {
        for (const IUIContext::FeatureCache &cache : featureCaches(context_))
            names.append(cache.name);
    } else {
        for (const QVUXReadAllSchemaCommandSchema &schema : schemaCommand_->schemas())
            names.append(schema.name);
    }
    itemPage_->setItems(names);

    if (!defaultFeatureTypes_.isEmpty()) {
        itemPage_->setSelectedItems(defaultFeatureTypes_);
    } else if (isImportingFromCaches()) {
        itemPage_->selectAll();
        if (names.size() == 1)
            QTimer::singleShot(0, this, &QWizard::next);
    }
}

bool QVUXAttributeFilterWizard::validateCurrentPage()
{
    if (!QVUXWizard::validateCurrentPage())
        return false;
    if (currentId() == SourcePage)
        return readSchemas();
    if (currentId() == ItemPage)
        updateAttributesPage();
    else if (useAttributeNames())
        importedValues_ = attributePage_->nameRows();
    else
        return readValues();
    return true;
}

void QVUXAttributeFilterWizard::updateAttributesPage()
{
    if (isImportingFromCaches()) {
        if (useAttributeNames())
            listCacheAttributes();
    } else if (useAttributeNames()) {
        attributePage_->offerNames(datasetAttributes());
    } else {
        attributePage_->offerValueAttributes(datasetAttributes(), defaultAttribute_);
    }
}

void QVUXAttributeFilterWizard::listCacheAttributes()
{
    if (!context_)
        return;
    const QStringList selected = itemPage_->selectedItems();
    QList<IUIContext::FeatureCache> caches;
    for (const IUIContext::FeatureCache &cache : context_->getFeatureCaches()) {
        if (selected.contains(cache.name))
            caches.append(cache);
    }

    const auto [fresh, stale] = context_->getCacheAttributes(caches);
    const QStringList names = inAttributeOrder(fresh + stale);
    const QIcon freshIcon = getIcon(":/images/attribute_freshcache.png");
    const QIcon staleIcon = getIcon(":/images/attribute_stalecache.png");
    QList<QIcon> icons;
    for (const QString &name : names)
        icons.append(fresh.contains(name) ? freshIcon : staleIcon);
    attributePage_->offerNames(names, icons);
}

QStringList QVUXAttributeFilterWizard::datasetAttributes()
{
    const QStringList selected = itemPage_->selectedItems();
    if (selected.isEmpty())
        return {};

    QStringList names;
    for (const QVUXReadAllSchemaCommandSchema &schema : schemaCommand_->schemas()) {
        if (selected.contains(schema.name))
            names += schema.attributeNames;
    }
    if (showFormatAttributes())
        names += formatAttributes();
    return inAttributeOrder(names);
}

QStringList QVUXAttributeFilterWizard::formatAttributes()
{
    const QString format = schemaCommand_->format();
    QStringList &names = formatAttributes_[format];
    if (names.isEmpty()) {
        const QStringList namesAndTypes =
            QVUXFormatMetafile::instance(format,
                                         QVUXFlattenDirectives(schemaCommand_->directives()))
                .formatAttributes(FormatDirection::Reader);
        for (int i = 0; i < namesAndTypes.size(); i += 2)
            names.append(namesAndTypes[i]);
    }
    return names;
}

bool QVUXAttributeFilterWizard::readSchemas()
{
    if (QString message; !sourcePage_->isValid(message)) {
        QMessageBox::warning(this, tr("Warning"), message, QMessageBox::Ok);
        return false;
    }
    const auto command =
        QSharedPointer<QVUXReadAllSchemaCommand>::create(QVUXReadAllSchemaCommand::AttributeTypes);
    command->setGenericizeSchema(false);
    if (!read(command))
        return false;
    schemaCommand_ = command;
    return true;
}

bool QVUXAttributeFilterWizard::readValues()
{
    const auto command = QSharedPointer<QVUXReadUniqueAttributesCommand>::create();
    command->setAttributeNames(attributePage_->valueAttributes());
    if (!read(command))
        return false;
    importedValues_ = command->attributeValues();
    return true;
}

bool QVUXAttributeFilterWizard::read(const QSharedPointer<QVUXReaderCommand> &command)
{
    QString format;
    QString dataset;
    QStringList settings;
    if (!sourcePage_->currentDataset(format, dataset, settings, true))
        return false;
    command->setFormat(format);
    command->setDataset(dataset);
    command->setDirectives(settings);

    // An aborted command goes on logging after this call, so the file is the command's.
    auto *logFile = new qvux::TemporaryFile("vux_XXXXXX.log");
    logFile->setParent(command.data());
    if (logFile->open())
        command->setLogFileName(logFile->fileName());
    logFile->close();

    const QPointer progress =
        new QVUXProgressDialog(tr("Reading Dataset"), tr("Reading Dataset..."), this);
    connect(progress, &QVUXProgressDialog::canceled, command.data(), &QVUXCommand::abort);
    connect(this, &QObject::destroyed, command.data(), &QVUXCommand::abort);
    connect(command.data(), &QVUXCommand::finished, progress, &QDialog::accept);
    QVUXCommandDispatcher::instance()->postCommand(command);
    const bool finished = progress->exec() == QDialog::Accepted;
    delete progress;
    if (!finished)
        return false;
    if (command->status() == kStatusSuccess)
        return true;

    const QPointer log = new QVUXLogDialog(command->logFileName(), this);
    log->setWindowTitle(windowTitle());
    log->setErrorMessage(tr("Failed to read the dataset."), {},
                         tr("Please see the log for further details."));
    log->exec();
    delete log;
    return false;
}
