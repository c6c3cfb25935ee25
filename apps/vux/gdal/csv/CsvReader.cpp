/*
 * Registers a read-only driver for delimited text and opens its files. A call passes through a
 * cheap refusal first, then turns the open options into settings, builds one layer on them and
 * hands that layer to a dataset. Refusals come back as null, while errors thrown on the way are
 * left to the helper that wraps the opening.
 */
#include "vux/gdal/csv/CsvReader.h"

#include "vux/gdal/csv/CsvLayer.h"

#include <gdal_priv.h>

namespace vuxgdal {
namespace {

// Both the driver's registration and the test in open() use this one constant, so the name asked
// for and the name tested cannot drift apart.
constexpr char kName[] = "VUX_CSV";

GDALDataset *open(GDALOpenInfo *info)
{
    // These tests need nothing from the file's contents, so they come before any option is parsed.
    // Update access is refused because the driver just reads.
    if (!isChosenAlone(*info, kName) || (info->nOpenFlags & GDAL_OF_UPDATE) || info->bIsDirectory)
        return nullptr;
    // A DatasetError from the options or the layer is not caught inside the lambda; it passes to
    // openOrSayWhy.
    return openOrSayWhy([&]() -> GDALDataset * {
        try {
            auto options = csv::CsvOptions::fromOpenOptions(info->papszOpenOptions);
            // The layer is complete before the dataset exists, so a throwing constructor leaves no
            // half-made dataset behind. The settings are moved in and not used here again.
            auto layer = std::make_unique<csv::CsvLayer>(QString::fromUtf8(info->pszFilename),
                                                         std::move(options));
            return new OwnDataset(std::move(layer));
        } catch (const csv::CsvLayer::NoText &) {
            // Having no text is treated as a refusal and not as an error, hence a plain null.
            return nullptr;
        }
    });
}

} // namespace

// The three values of READ_EMPTY_VALUES_AS correspond to the members of EmptyValues; a new way of
// reading empty fields has to be added in both places.
const OwnDriver kCsvDriver{kName, "Delimited text", "csv tsv txt",
                           "<OpenOptionList>"
                           "<Option name='DELIMITER' type='string'/>"
                           "<Option name='SKIP_DUPLICATE_DELIMITERS' type='boolean'/>"
                           "<Option name='FIELD_QUALIFIER_CHARACTER' type='string'/>"
                           "<Option name='FIELD_QUALIFIER_ESCAPE_CHARACTER' type='string'/>"
                           "<Option name='FIELD_NAMES_LINE' type='int'/>"
                           "<Option name='DATA_START_LINE' type='int'/>"
                           "<Option name='ENCODING' type='string'/>"
                           "<Option name='TRIM_FIELD_NAME_QUALIFIERS' type='boolean'/>"
                           "<Option name='TRIM_FIELD_VALUE_QUALIFIERS' type='boolean'/>"
                           "<Option name='ENFORCE_STRICT_SCHEMA' type='boolean'/>"
                           "<Option name='CASE_SENSITIVE_FIELD_NAMES' type='boolean'/>"
                           "<Option name='READ_EMPTY_VALUES_AS' type='string-select'>"
                           "<Value>EMPTY</Value><Value>NULL</Value><Value>MISSING</Value></Option>"
                           "<Option name='SCAN_MAX_ROWS' type='int'/>"
                           "<Option name='SCAN_TYPES' type='boolean'/>"
                           "<Option name='SCAN_ADDITIONAL_FIELDS' type='boolean'/>"
                           "<Option name='DATE_INPUT_FORMAT' type='string'/>"
                           "<Option name='USE_CUSTOM_SCHEMA' type='boolean'/>"
                           "<Option name='SCHEMA' type='string'/>"
                           "<Option name='FEATURE_TYPE_NAME' type='string'/>"
                           "<Option name='X_FIELD' type='string'/>"
                           "<Option name='Y_FIELD' type='string'/>"
                           "<Option name='WKT_FIELD' type='string'/>"
                           "</OpenOptionList>",
                           &open};

} // namespace vuxgdal
