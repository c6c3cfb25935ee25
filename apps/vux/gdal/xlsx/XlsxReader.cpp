#include "vux/gdal/xlsx/XlsxReader.h"

#include "vux/gdal/xlsx/XlsxLayer.h"

#include <gdal_priv.h>

namespace vuxgdal {
namespace {

constexpr char kName[] = "VUX_XLSX";

class XlsxDataset : public GDALDataset
{
public:
    int GetLayerCount() override { return int(layers_.size()); }
    OGRLayer *GetLayer(int index) override
    {
        return index >= 0 && index < GetLayerCount() ? layers_[index].get() : nullptr;
    }

    std::vector<std::unique_ptr<OGRLayer>> layers_;
};

GDALDataset *open(GDALOpenInfo *info)
{
    if (!isChosenAlone(*info, kName) || (info->nOpenFlags & GDAL_OF_UPDATE) || info->bIsDirectory)
        return nullptr;
    return openOrSayWhy([&]() -> GDALDataset * {
        const auto options = xlsx::XlsxOptions::fromOpenOptions(info->papszOpenOptions);
        auto workbook =
            std::make_shared<const xlsx::XlsxWorkbook>(QString::fromUtf8(info->pszFilename));
        auto dataset = std::make_unique<XlsxDataset>();
        for (const xlsx::SheetInfo &sheet : workbook->sheets())
            dataset->layers_.push_back(std::make_unique<xlsx::XlsxLayer>(workbook, sheet, options));
        return dataset.release();
    });
}

} // namespace

const OwnDriver kXlsxDriver{kName, "Spreadsheet workbook", "xlsx xlsm",
                            "<OpenOptionList>"
                            "<Option name='FIELD_NAMES_ROW' type='int'/>"
                            "<Option name='CELL_RANGE' type='string'/>"
                            "<Option name='OUTPUT_FORMULAS' type='boolean'/>"
                            "<Option name='OUTPUT_COMMENTS' type='boolean'/>"
                            "<Option name='OUTPUT_LINKS' type='boolean'/>"
                            "<Option name='OUTPUT_FORMATTING' type='boolean'/>"
                            "<Option name='EXPAND_MERGED_CELLS' type='boolean'/>"
                            "<Option name='EXCEL_COL_NAMES' type='boolean'/>"
                            "<Option name='TRIM_ATTR_NAME_WHITESPACE' type='boolean'/>"
                            "<Option name='TRIM_ATTR_NAME_CHARACTERS' type='string'/>"
                            "<Option name='STRIP_SHEETNAME_SPACES' type='boolean'/>"
                            "<Option name='SCAN_MAX_FEATURES' type='int'/>"
                            "<Option name='HAS_FIELD_NAMES' type='string'/>"
                            "<Option name='CELL_TYPES' type='string'/>"
                            "</OpenOptionList>",
                            &open};

} // namespace vuxgdal
