/*
 * Opens a spreadsheet workbook as a read-only GDAL dataset whose layers are its sheets. An open
 * request passes the checks in open(), has its options parsed, gets the workbook from a small
 * cache shared by the whole process, and then builds one layer for each sheet or each stored
 * choice that finds its sheet. The dataset owns the layers, while each layer is handed shared
 * ownership of the workbook. The driver object at the end ties the name, option list and open
 * function together.
 */
#include "vux/gdal/xlsx/XlsxReader.h"

#include "vux/gdal/xlsx/XlsxLayer.h"

#include <QDateTime>
#include <QFileInfo>

#include <gdal_priv.h>

#include <list>
#include <mutex>

namespace vuxgdal {
namespace {

// Both the check in open() and the driver object use this constant, so the name tested and the
// name declared cannot drift apart.
constexpr char kName[] = "VUX_XLSX";

class XlsxDataset : public GDALDataset
{
public:
    int GetLayerCount() override { return int(layers_.size()); }
    // The pointer stays owned by the dataset and dies with it. An index outside 0 to count - 1
    // gives null.
    OGRLayer *GetLayer(int index) override
    {
        return index >= 0 && index < GetLayerCount() ? layers_[index].get() : nullptr;
    }

    std::vector<std::unique_ptr<OGRLayer>> layers_;
};

/// The workbooks opened last, so that a worker that serves several reads of one workbook parses
/// its shared parts once. A changed file is parsed anew.
std::shared_ptr<const xlsx::XlsxWorkbook> openWorkbook(const QString &path)
{
    constexpr size_t kKept = 2;
    static std::mutex mutex;
    static std::list<std::pair<QString, std::shared_ptr<const xlsx::XlsxWorkbook>>> kept;

    const QFileInfo file(path);
    // Size and modification time are part of the key, so a rewritten file misses its old entry,
    // which stays until newer workbooks push it out.
    const QString key = QString("%1|%2|%3")
                            .arg(file.absoluteFilePath())
                            .arg(file.size())
                            .arg(file.lastModified().toMSecsSinceEpoch());
    // Held through the parse below too: a second thread asking for the same workbook waits, then
    // finds it kept instead of parsing it again.
    const std::lock_guard<std::mutex> lock(mutex);
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == key) {
            // Moves the entry to the front without copying it, which keeps the list ordered from
            // latest to earliest use.
            kept.splice(kept.begin(), kept, it);
            return kept.front().second;
        }
    }
    // If this throws, the list is still unchanged.
    auto workbook = std::make_shared<const xlsx::XlsxWorkbook>(path);
    kept.emplace_front(key, workbook);
    // With B, A kept, opening C gives C, B, A and drops A. Layers that still hold A keep it alive.
    if (kept.size() > kKept)
        kept.pop_back();
    return workbook;
}

GDALDataset *open(GDALOpenInfo *info)
{
    if (!isChosenAlone(*info, kName) || (info->nOpenFlags & GDAL_OF_UPDATE) || info->bIsDirectory)
        return nullptr;
    // Parsing options and building layers can throw DatasetError, so both happen inside this call.
    // Until release(), the unique_ptr frees a half-built dataset.
    return openOrSayWhy([&]() -> GDALDataset * {
        const auto options = xlsx::XlsxOptions::fromOpenOptions(info->papszOpenOptions);
        auto workbook = openWorkbook(QString::fromUtf8(info->pszFilename));
        auto dataset = std::make_unique<XlsxDataset>();
        if (options.chosenSheets.isEmpty()) {
            for (const xlsx::SheetInfo &sheet : workbook->sheets())
                dataset->layers_.push_back(
                    std::make_unique<xlsx::XlsxLayer>(workbook, sheet, options));
            return dataset.release();
        }
        // A stored choice of sheets reads those it names, each as it was set up; a sheet that is
        // gone is passed over.
        for (const auto &[name, chosen] : options.chosenSheets) {
            // The choices drive the outer loop, so layers follow their order, not the workbook's.
            for (const xlsx::SheetInfo &sheet : workbook->sheets()) {
                const QString shown =
                    options.stripSheetNameSpaces ? sheet.name.trimmed() : sheet.name;
                // With stripping on, a sheet " Data " answers to both "Data" and " Data ". The
                // first match wins.
                if (shown == name || sheet.name == name) {
                    dataset->layers_.push_back(std::make_unique<xlsx::XlsxLayer>(
                        workbook, sheet, options.forSheet(chosen)));
                    break;
                }
            }
        }
        return dataset.release();
    });
}

} // namespace

// The adjacent literals join into one XML string, so a comma may follow only the closing tag.
const OwnDriver kXlsxDriver{kName,
                            "Spreadsheet workbook",
                            "xlsx xlsm",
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
                            "<Option name='APPLY_FILTERS' type='boolean'/>"
                            "<Option name='READ_RASTER_MODE' type='string'/>"
                            "<Option name='SCAN_MAX_FEATURES' type='int'/>"
                            "<Option name='HAS_FIELD_NAMES' type='string'/>"
                            "<Option name='CELL_TYPES' type='string'/>"
                            "<Option name='HEADER_ROW_INDEX' type='int'/>"
                            "<Option name='START_COLUMN' type='int'/>"
                            "<Option name='START_ROW' type='int'/>"
                            "<Option name='END_COLUMN' type='int'/>"
                            "<Option name='END_ROW' type='int'/>"
                            "<Option name='SCHEMA' type='string'/>"
                            "</OpenOptionList>",
                            &open,
                            "PK\x03\x04"};

} // namespace vuxgdal
