#include "controllers/wfs/QVUXParameterWfsFeatureTypes.h"

#include "platform/core/Lists.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include <QPointer>

namespace {

constexpr char kMinX[] = "wfs_layer_wgs84_minx";
constexpr char kMinY[] = "wfs_layer_wgs84_miny";
constexpr char kMaxX[] = "wfs_layer_wgs84_maxx";
constexpr char kMaxY[] = "wfs_layer_wgs84_maxy";
constexpr char kMaxFeatures[] = "wfs_service_default_max_features";
constexpr char kTitle[] = "wfs_service_title";
constexpr char kOutputFormats[] = "wfs_output_format";

} // namespace

QVUXParameterWfsFeatureTypes::QVUXParameterWfsFeatureTypes(ui::param::model::Parameter &parameter,
                                                           QWidget *parent)
    : QVUXParameterFeatureTypes(parameter, parent)
{
    qRegisterMetaType<Data>();
}

QVUXCommandPtr QVUXParameterWfsFeatureTypes::createReadCommand(const QString &format,
                                                               const QString &dataset,
                                                               const QString &directives)
{
    QVUXCommandPtr command =
        QVUXParameterFeatureTypes::createReadCommand(format, dataset, directives);
    if (auto *read = qobject_cast<QVUXReadAllSchemaCommand *>(command.data())) {
        read->setAttributeNames({kMinX, kMinY, kMaxX, kMaxY, kMaxFeatures, kTitle});
        read->setListAttributeNames({kOutputFormats});
    }
    return command;
}

void QVUXParameterWfsFeatureTypes::schemasRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas)
{
    data_ = {};
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        data_.featureTypeNames << schema.name;
        const auto &values = schema.attributeValues;
        if (!data_.envelopePresent && values.contains(kMinX) && values.contains(kMinY)
            && values.contains(kMaxX) && values.contains(kMaxY)) {
            data_.envelopePresent = true;
            data_.minX = values[kMinX].toFloat();
            data_.minY = values[kMinY].toFloat();
            data_.maxX = values[kMaxX].toFloat();
            data_.maxY = values[kMaxY].toFloat();
        }
        if (!data_.maxFeaturesPresent && values.contains(kMaxFeatures)) {
            data_.maxFeaturesPresent = true;
            data_.maxFeatures = quint32(values[kMaxFeatures].toULong(nullptr, 10));
        }
        if (!data_.titlePresent && values.contains(kTitle)) {
            data_.titlePresent = true;
            data_.title = values[kTitle];
        }
        if (!data_.outputFormatsPresent && schema.listAttributeValues.contains(kOutputFormats)) {
            data_.outputFormatsPresent = true;
            data_.outputFormats = schema.listAttributeValues[kOutputFormats];
            QVUXSortStringList(data_.outputFormats, QVUXSortOrder::Natural);
        }
    }
}

void QVUXParameterWfsFeatureTypes::handleReadResult()
{
    auto *list = new QVUXSelectionWidget(QVUXSelectionOptions{});
    list->setItems(data_.featureTypeNames);
    list->setSelection(QVUXStringToList(lineEdit()->text(), " ", QVUXSplitOption::SkipEmptyItems));

    const QString caption = parameter()->captionNoColon();
    const QString title =
        caption.isEmpty() ? QString() : QVUXParameterFeatureTypes::tr("Select %1").arg(caption);
    const QPointer self(this);
    const std::optional<QStringList> selection = QVUXSelectionDialog(list, title, window());
    if (!self || !selection)
        return;

    lineEdit()->setText(QVUXListToString(*selection, " "));
    emit valueSelectedFromList();
    emit layerDataRetrieved(data_);
}
