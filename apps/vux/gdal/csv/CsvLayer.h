#pragma once

#include "vux/gdal/csv/CsvOptions.h"
#include "vux/gdal/csv/CsvRecords.h"

#include <ogrsf_frmts.h>

#include <memory>
#include <string>
#include <vector>

namespace vuxgdal::csv {

/// The features of one delimited text file, as its settings ask. Its attributes are the file's
/// columns, typed by a scan of at most the scan limit's rows, or those of the user's own schema.
class CsvLayer : public OGRLayer, public OGRGetNextFeatureThroughRaw<CsvLayer>
{
public:
    /// What makes a file no text at all, so that the open is declined without a reason.
    struct NoText
    {
    };

    /// Throws NoText or DatasetError.
    CsvLayer(const QString &path, CsvOptions options);
    ~CsvLayer() override;

    void ResetReading() override;
    // GDAL's own loop applies the spatial and attribute filters.
    DEFINE_GET_NEXT_FEATURE_THROUGH_RAW(CsvLayer)
    OGRFeature *GetNextRawFeature();
    OGRFeatureDefn *GetLayerDefn() override { return definition_; }
    int TestCapability(const char *capability) override;

private:
    struct Scan;

    QStringList readFieldNames();
    void detectDelimiter();
    void defineFileColumns(const QStringList &names, const Scan &scan);
    void defineSchemaColumns(const QStringList &names);
    void defineGeometry(const QStringList &names);
    int columnNamed(const QStringList &names, const QString &name) const;
    /// What two names that the settings take for one share.
    QString nameKey(const QString &name) const;
    void startData();
    std::unique_ptr<OGRFeature> readFeature();
    void setValue(OGRFeature &feature, int field, QStringView value) const;
    /// \a text in UTF-8, valid until the next call.
    const char *utf8(QStringView text) const;
    /// The UTF-8 of \a text in memory of CPLMalloc(), for a feature to take.
    static char *utf8Copy(QStringView text);

    CsvOptions options_;
    CsvRecords records_;
    OGRFeatureDefn *definition_;
    std::vector<int> columnOfField_; ///< -1 for a schema's attribute that the file lacks
    std::vector<OGRFieldType> fieldTypes_;
    mutable std::string utf8_;
    int columnCount_ = 0;
    int xColumn_ = -1;
    int yColumn_ = -1;
    int wktColumn_ = -1;
    GIntBig nextId_ = 1;
};

} // namespace vuxgdal::csv
