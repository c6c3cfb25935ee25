#pragma once

#include "vux/gdal/xlsx/XlsxSheetRows.h"

#include <ogrsf_frmts.h>

#include <memory>
#include <optional>

namespace vuxgdal::xlsx {

/// What a stored choice of sheets (the SCHEMA setting) says of one sheet or defined name.
struct ChosenSheet
{
    struct Attribute
    {
        int column = 0;
        QString name; ///< with its derived suffix, such as ".formula"
        QString type; ///< "vux_char(20)" and the like
    };
    CellRange cellRange;
    int fieldNamesRow = 0;
    bool formulas = false;
    bool comments = false;
    bool links = false;
    bool formatting = false;
    QVector<Attribute> attributes;
};

/// The reader's settings, as its open options give them.
struct XlsxOptions
{
    int fieldNamesRow = -1; ///< 1-based; 0: none; -1: the first row of the used extent
    CellRange cellRange;    ///< what the user chose to read; open sides read all
    bool formulas = false;
    bool comments = false;
    bool links = false;
    bool formatting = false;
    bool expandMergedCells = false;
    bool columnLettersInNames = false; ///< "B;name" rather than "name"
    bool cellsAsText = false;
    bool trimNameWhitespace = true;
    QString trimNameCharacters;
    bool stripSheetNameSpaces = false;
    bool applyFilters = false;         ///< leaves out the rows that a sheet's filter hides
    bool picturesAsAttributes = false; ///< READ_RASTER_MODE "Attribute": the raster attributes
    int scanMaxRows = 1000;            ///< 0: all
    /// The sheets that a stored choice names, in its order; empty when there is none. A chosen
    /// sheet's own range, field names row, derived attributes and attribute definitions hold.
    QVector<QPair<QString, ChosenSheet>> chosenSheets;
    /// Set for a layer that a stored choice defines.
    std::optional<QVector<ChosenSheet::Attribute>> definedAttributes;

    /// Throws DatasetError for a value that makes no sense.
    static XlsxOptions fromOpenOptions(char **options);
    /// The options of one sheet: those of its stored choice where there is one.
    XlsxOptions forSheet(const ChosenSheet &chosen) const;
};

/// The features of one sheet or defined name: a feature a row below the field names, an attribute
/// a column, and derived attributes for formulas, comments, hyperlinks and formatting where the
/// settings ask for them. Types and derived attributes come from a scan of at most the scan limit's
/// rows; the used extent from the sheet's dimension, or from that scan when it has none. The
/// extent is published as layer metadata for the worker (see docs/formats.md).
class XlsxLayer : public OGRLayer, public OGRGetNextFeatureThroughRaw<XlsxLayer>
{
public:
    /// Throws DatasetError.
    XlsxLayer(std::shared_ptr<const XlsxWorkbook> workbook, SheetInfo sheet,
              const XlsxOptions &options);
    ~XlsxLayer() override;

    void ResetReading() override;
    // GDAL's own loop applies the spatial and attribute filters.
    DEFINE_GET_NEXT_FEATURE_THROUGH_RAW(XlsxLayer)
    OGRFeature *GetNextRawFeature();
    OGRFeatureDefn *GetLayerDefn() override { return definition_; }
    int TestCapability(const char *capability) override;

private:
    struct Column;
    struct Scan;

    void scan();
    void define(const Scan &scan);
    void defineAsChosen(const QVector<ChosenSheet::Attribute> &attributes);
    void noteMergedOrigins(const Row &row);
    bool fillFeature(OGRFeature &feature, const Row &row);
    bool isFilteredOut(const Row &row) const;
    void setPicture(OGRFeature &feature, const Column &column, const Picture &picture) const;
    QString attributeName(int column, const QString &header) const;
    void setValue(OGRFeature &feature, int field, const Cell &cell, int row) const;

    std::shared_ptr<const XlsxWorkbook> workbook_;
    SheetInfo sheet_;
    XlsxOptions options_;
    OGRFeatureDefn *definition_;
    CellRange extent_;   ///< the used extent, as the picker shows it
    CellRange readArea_; ///< the rows and columns that features come from
    std::vector<Column> columns_;
    SheetTail tail_;
    QMap<QPair<int, int>, QString> comments_;
    QMap<QPair<int, int>, Picture> pictures_;
    QHash<QPair<int, int>, Cell> mergedOrigins_;
    QMultiHash<int, int> mergedStarts_; ///< the first column of each merged area, by its first row
    std::unique_ptr<XlsxSheetRows> rows_;
    bool exhausted_ = false;
    int rowIdField_ = -1;
    int headerRow_ = -1;
    int dataStartRow_ = 0;
    /// Cells left empty since their column's type cannot hold them, so far.
    mutable int misfits_ = 0;
};

} // namespace vuxgdal::xlsx
