#include "formatdialogs/prompt/logic/LegacyMacroNames.h"

#include "platform/core/Lists.h"

#include <QHash>

namespace {

struct Renaming
{
    const char *setting;
    const char *oldNames; ///< separated by blanks
};

// Old files rely on these rows as they stand, odd ones and misspellings included.
constexpr Renaming kRenamings[] = {
    {"CONNECTION_PROPERTIES", "FDO_IN_CONNECTION_PROPERTIES FDO_OUT_CONNECTION_PROPERTIES"},
    {"LIBRARY_PATH", "FDO_LIBRARY_PATH"},
    {"READ_3D_POLYGON_AS_FACE", "_ORACLE8I_Read3DPolygonAsFace"},
    {"READ_PAPER_SPACE", "_READ_PAPER_SPACE"},
    {"READ_GROUPS", "TORVEK_IN_READ_GROUPS"},
    {"USE_BLOCK_HEADER_LAYER", "TORVEK_IN_USE_BLOCK_HEADER_LAYER"},
    {"RESOLVE_ENTITY_COLOR", "TORVEK_IN_RESOLVE_ENTITY_COLOR"},
    {"SCHEMA_MODE", "_IN_SCHEMA_MODE _OUT_SCHEMA_MODE"},
    {"SERVER_TYPE", "DBOUT_ServerType DBIN_ServerType _IN_DBServerType _OUT_DBServerType "
                    "_SPATIALWARE_SERVER_TYPE"},
    {"USER_NAME",
     "DBOUT_UserName DBOUT_DatabaseName DBIN_UserName DBIN_DatabaseName _IN_DBUserName "
     "_OUT_DBUserName _FM0InUserName _FM0OutUserName _ORACLE_UserName _ORACLE8I_UserName"},
    {"PASSWORD", "DBOUT_Password DBIN_Password _GEODBInPassword _GEODBOutPassword _IN_DBPassword "
                 "_OUT_DBPassword _FM0InPassword _FM0OutPassword _GT_RD_Password _GT_WR_Password "
                 "_ORACLE_Password _ORACLE8I_Password _PASSWORD _IN_GDQ3Password _OUT_GDQ3Password "
                 "_SPATIALWARE_PASSWORD _GOTHIC_IN_PASSWORD _GOTHIC_OUT_PASSWORD"},
    {"IMMEDIATE_WRITE", "DBOUT_ImmediateWrite _IMMEDIATE_WRITE"},
    {"FORMAT", "_OUT_FORMAT_NAME _IN_FORMAT_NAME"},
    {"TRANSLATE_SPATIAL_DATA_ONLY", "_TRANSLATE_SPATIAL_DATA_ONLY"},
    {"TRANSLATE_DOMAINS", "_GEODBInTranslateDomains"},
    {"TRANSLATE_SUBTYPES", "_GEODBInTranslateSubtypes"},
    {"RESOLVE_DOMAINS", "_GEODBInResolveDomains"},
    {"RESOLVE_SUBTYPE_NAMES", "_GEODBInResolveSubtypeNames"},
    {"IGNORE_NETWORK_INFO", "_GEODBInIgnoreNetworkInfo"},
    {"SPLIT_COMPLEX_EDGES", "_GEODBInSplitComplexEdges"},
    {"SPLIT_AT_ARCS", "_GEODBInSplitAtArcs"},
    {"SIMPLIFY_GEOM", "_GEODBOutSimplifyGeometry"},
    {"TRANSACTION_TYPE", "_GEODBOutTransactionType"},
    {"GRID_1", "_GEODBOutGrid1"},
    {"HAS_Z_VALUES", "_GEODBOutDimension"},
    {"WHERE", "_GEODBInWhereClause _IN_GDQ3WhereClause"},
    {"GEODBInMINX", "_GEODBInMINX"},
    {"GEODBInMAXX", "_GEODBInMAXX"},
    {"GEODBInMINY", "_GEODBInMINY"},
    {"GEODBInMAXY", "_GEODBInMAXY"},
    {"X_ORIGIN", "_GEODBOutXOrigin"},
    {"Y_ORIGIN", "_GEODBOutYOrigin"},
    {"Z_ORIGIN", "_GEODBOutZOrigin"},
    {"XY_SCALE", "_GEODBOutScale"},
    {"Z_SCALE", "_GEODBOutZScale"},
    {"OVERWRITE_GEODB", "_GEODBOverwriteGEODB"},
    {"INSTANCE", "_GEODBInInstance _GEODBOutInstance _IN_GDQ3Instance _OUT_GDQ3Instance"},
    {"SERVER", "_GEODBInServer _GEODBOutServer TicsServer _GT_RD_Server _GT_WR_Server "
               "_IN_GDQ3Server _OUT_GDQ3Server _SERVER"},
    {"USERID", "_GEODBInUserName _GEODBOutUserName _GT_RD_UserName _GT_WR_UserName "
               "_IN_GDQ3UserName _OUT_GDQ3UserName _SPATIALWARE_USERID _USERID"},
    {"VERSION", "_GEODBInVersion _GEODBOutVersion _REL"},
    {"CONNECTION_FILE", "_GEODBInConnectionFile _GEODBOutConnectionFile"},
    {"USING_CONNECTION_FILE", "_GEODBInUsingConnFile _GEODBOutUsingConnFile"},
    {"IGNORE_MAP_EXTENTS", "_GEODBInIgnoreMapExtents"},
    {"READ_INVISIBLE_LAYERS", "_GEODBInReadInvisibleLayers"},
    {"USE_SELECTION_SET", "_GEODBInUseSelectionSet"},
    {"SERVER_NAME", "_IN_DBSourceName _OUT_DBSourceName"},
    {"DATABASE_NAME", "_IN_DBName _OUT_DBName"},
    {"FEATURE_TABLE_NAME", "_IN_FEATURE_TABLE _OUT_FEATURE_TABLE"},
    {"CATEGORY_TABLE_NAME", "_IN_CATEGORY_TABLE _OUT_CATEGORY_TABLE"},
    {"TRANSACTION_INTERVAL", "_TRANSACTION_INTERVAL"},
    {"RESOLUTION_Y", "_IEPS_HEIGHT _EPS_HEIGHT"},
    {"RESOLUTION_X", "_IEPS_WIDTH _EPS_WIDTH"},
    {"FORCE_CMYK", "_IEPS_FORCE_CMYK _EPS_FORCE_CMYK"},
    {"MAINTAIN_ASPECT", "_IEPS_MAINTAIN_ASPECT _EPS_MAINTAIN_ASPECT"},
    {"LINE_WIDTH", "_IEPS_LINEWIDTH _EPS_LINEWIDTH"},
    {"TEXT_WIDTH", "_IEPS_TEXTWIDTH"},
    {"TEXT_FONT", "_IEPS_TEXTFONT"},
    {"TEXT_STYLE", "_IEPS_TEXTSTYLE"},
    {"LINE_JOIN_TYPE", "_IEPS_LINEJOINTYPE _EPS_LINEJOINTYPE"},
    {"LINE_CAP_TYPE", "_IEPS_LINECAPTYPE"},
    {"RENDER_TYPE", "_IEPS_RENDERTYPE"},
    {"LOCK_FEATURES", "_IEPS_LOCKFEATURES"},
    {"PORT", "ServerPort"},
    {"KEY_MAX_LEN", "_MAXKEYLEN"},
    {"CREATE_KIF", "_KIF"},
    {"PRECISION", "_PRECISION"},
    {"APPEND", "_APPEND"},
    {"ALLOW_FILL", "_ALLOW_FILL"},
    {"EXTENSION", "_EXTENSION"},
    {"SKIP_LINES", "_SKIP_LINES"},
    {"FIELD_NAMES", "_IN_FIELD_NAMES _OUT_FIELD_NAMES"},
    {"STRIP_QUOTES", "_STRIP_QUOTES"},
    {"DUPLICATE_DELIMS", "_DUPLICATE_DELIMS"},
    {"_EXTENSION", "_OUT_EXTENSION"},
    {"XQMAP", "_XQMAP"},
    {"SQL_SERVER", "_FM0InServer _FM0OutServer"},
    {"PLAIN_TEXT", "_FM0OutPlainText"},
    {"CREATE_SPATIAL_INDEX", "_FM0OutSpatialIndex"},
    {"OVERWRITE_DATAFILE", "_FM0OutOverwrite"},
    {"TEMPLATE_FILE_NAME", "_FM0OutTemplateFile"},
    {"MODIFICATION_LOG", "_FM0OutModificationLog"},
    {"BUFFER", "_EPS_BUFFER"},
    {"SPLIT_COMPLEX_CHAINS", "_DROP_COMPLEX"},
    {"PROPOGATE_CHAIN_ELEMENT_LINKAGES", "_PROPOGATE"},
    {"PROPAGATE_CHAIN_ELEMENT_LINKAGES", "_PROPAGATE"},
    {"TAGS_AS_TEXT", "_TEXTTAGS"},
    {"PROTOTYPE_FILE", "_CGDEF_SEED"},
    {"EXPLODE_SYMBOLS", "_XPLODESYM"},
    {"SPECIFICATION", "GDFSpecification"},
    {"GEOMETRY_COMPLETION", "GeometryCompletion"},
    {"ATTRIBUTE_COMPLETION", "AttributeCompletion"},
    {"CODE_VALUE_COMPLETION", "CodeValueCompletion"},
    {"MULTIPLE_VALUE_SEPARATOR", "MultipleValueSeparator"},
    {"SAMPLE", "_DEM_DECIMATION _NGridInSample"},
    {"DEM_SAMPLE", "_DTED_DECIMATION"},
    {"ARC_DEVIATION", "_ARC_DEVIATION"},
    {"BREAK_ON_MASK_CHANGE", "_MASKBREAK"},
    {"COMPLEX_FEATURE_HANDLING", "_COMPLEX_FEATURE"},
    {"BYPASS_LINEAR_TOPOLOGY", "_LINEAR_TOPO"},
    {"COMPRESSION", "_COMPRESSION"},
    {"CELL_LIBRARY", "_CELLLIB"},
    {"COMPUTE_SEED_FILE_PARMS", "_COMPUTE_SEED"},
    {"COORD_PRECISION", "_COORD_PRECISION"},
    {"CREATE_LINE_ELEMENTS", "_TYPE3"},
    {"DISPLAY_ATTRIB", "_DISPLAY_ATTRIB"},
    {"DISPLAY_TEXT_SIZE", "_TEXT_SIZE"},
    {"EXPAND_CELLS", "_XPNDCELL"},
    {"EXPAND_INSERTS", "_EXPAND_INSERTS"},
    {"FF_PARAMETERFILE", "_FF_PARAMETERFILE_CREATE _FF_PARAMETERFILE_READ FF_PARAMETERFILE"},
    {"HEIGHT", "_HEIGHT"},
    {"INTERACTION", "_ORACLE_INTERACTION _ORACLE8I_INTERACTION"},
    {"INTERACTION_RESULT", "_ORACLE_INTERRESULT _ORACLE8I_INTERRESULT"},
    {"MASTER_UNIT_NAME", "_MASTERUNIT_NAME"},
    {"PRETTY_PRINT", "_PP"},
    {"QUERY_SUFFIX", "_ORACLE_QUERY_SUFFIX _ORACLE8I_QUERY_SUFFIX"},
    {"VISIBLE_ATTRIBUTES_AS_TEXT", "_EXPAND_VISIBLE"},
    {"RESOLVE_BLOCKS", "_EXPAND_BLOCKS"},
    {"SPLIT_BULGE_ARCS", "_BULGES_AS_ARCS"},
    {"STORE_BULGE_INFO", "_STORE_BULGE_INFO"},
    {"QUALIFY_OBJECT_DATA_RECORDS_WITH_TABLE_NAME", "_DWGInQualifyObjectDataRecordsWithTableName"},
    {"SCALE", "_SCALE"},
    {"SCHEMA", "_GT_RD_Schema _GT_WR_Schema"},
    {"SEARCH_ENVELOPE",
     "_ORACLE_MINX _ORACLE_MINY _ORACLE_MAXX _ORACLE_MAXY _ORACLE8I_MINX _ORACLE8I_MINY "
     "_ORACLE8I_MAXX _ORACLE8I_MAXY SEARCH_ENVELOPE_MINX SEARCH_ENVELOPE_MINY SEARCH_ENVELOPE_MAXX "
     "SEARCH_ENVELOPE_MAXY _IN_GDQ3MINX _IN_GDQ3MINY _IN_GDQ3MAXX _IN_GDQ3MAXY FM0SQLMINX "
     "FM0SQLMINY FM0SQLMAXX FM0SQLMAXY _GEODBInMINX _GEODBInMINY _GEODBInMAXX _GEODBInMAXY"},
    {"SEARCH_METHOD", "_IN_GDQ3SearchMethod"},
    {"SEED_FILE", "_SEED"},
    {"SELECT_REGION", "_OGDIMINX _OGDIMINY _OGDIMAXX _OGDIMAXY"},
    {"REMOVE_TABLE_QUALIFIER", "_IN_GDQ3RemoveTableQualifier"},
    {"SERVER_VERSION", "_SPATIALWARE_SERVER_VERSION"},
    {"SPLINE_TO_POINTS", "_SPLINE_POINTS"},
    {"SQL_STAT", "_GT_RD_SQL_Statement"},
    {"SQUARE_PIXELS", "_SQUARE"},
    {"STROKE_ARCS", "_STROKE_ARCS"},
    {"SUBS_PER_MASTER", "_SUB_PER_MASTER"},
    {"SUB_UNIT_NAME", "_SUBUNIT_NAME"},
    {"TABLES", "_GT_RD_TableList"},
    {"TEMPLATEFILE", "_TMPL TEMPLATEFILE_GUI"},
    {"TRIM_UNUSED", "_TRIM"},
    {"UNITS", "_IN_UNITS _OUT_UNITS"},
    {"UORS_PER_SUB", "_UOR_PER_SUB"},
    {"UOR_GLOBAL_ORIGIN_X", "_ORIGIN_X"},
    {"UOR_GLOBAL_ORIGIN_Y", "_ORIGIN_Y"},
    {"WHERE_CLAUSE", "_ORACLE_WhereClause _ORACLE8I_WhereClause"},
    {"WIDTH", "_WIDTH"},
    {"WRITER_MODE", "_GT_WR_Mode"},
    {"WRITE_UNIX_FORMAT", "_UNIX_FORMAT"},
    {"XYRES", "_XYRES"},
    {"ZMULTIPLIER", "_ZMULT"},
    {"ZRES", "_ZRES"},
    {"DB_NUM", "_GOTHIC_IN_DATABASE _GOTHIC_OUT_DATABASE"},
    {"USERNAME", "_GOTHIC_IN_USERNAME _GOTHIC_OUT_USERNAME"},
    {"QUERY_STRING", "_GOTHIC_IN_STATEMENT"},
    {"CURVE_TOLERANCE", "_CURVETOL"},
    {"PASSPHRASE", "_IN_PASSPHRASE _OUT_PASSPHRASE"},
    {"INDEXED", "_INDEXED"},
    {"COMPRESSION_LEVEL", "_COMPRESSION_LEVEL"},
    {"BYTE_ORDER", "_BYTE_ORDER"},
    {"LEVEL", "_DTED_LEVEL"},
    {"FILL_DISTANCE", "_DTED_FILL_DISTANCE"},
    {"VERTACCURACY", "_DTED_VERTACCURACY"},
    {"SECURITYCODE", "_DTED_SECURITYCODE"},
    {"PRODUCER", "_DTED_PRODUCER"},
    {"COMPILATION_DATE", "_DTED_PRODUCTIONDATE"},
    {"AGGREGATE_SOUNDINGS", "_AGGREGATE_SOUNDINGS"},
    {"ARC_IN_DUMMY", "_HEDRIXBINInDummy"},
    {"ARC_OUT_DUMMY", "_HEDRIXBINOutDummy"},
    {"ARC_BYTEORDER", "_HEDRIXBINOutByteOrder"},
    {"ARC_ORIGIN", "_HEDRIXBINOutOrigin"},
    {"DEM_DATUM", "_USGSDEMGGRIDInDatum"},
    {"ERM_IN_TYPE", "_ERMAPPERInType"},
    {"ERM_OUT_TYPE", "_ERMAPPEROutType"},
    {"ERM_BAND", "_ERMAPPERInBand"},
    {"ERM_COORDTYPE", "_ERMAPPERInCoordType"},
    {"GRD_IN_TYPE", "_GEOGRIDInType"},
    {"GRD_OUT_TYPE", "_GEOGRIDOutType"},
    {"GRD_IN_DUMMY", "_GEOGRIDInDummy"},
    {"GRD_OUT_DUMMY", "_GEOGRIDOutDummy"},
    {"GRD_BAND", "_GEOGRIDInBand"},
    {"GRD_COMP", "_GEOGRIDOutComp"},
    {"GXF_DUMMY", "_GXFInDummy"},
    {"GXF_COMP", "_GXFOutComp"},
    {"IMG_DUMMY", "_IMGInDummy"},
    {"IMG_BAND", "_IMGInBand"},
    {"IMG_PAGE", "_IMGInPage"},
    {"ODF_TYPE", "_ODDFOutType"},
    {"SRF_VER", "_SURFEROutVer"},
    {"TIF_IN_DUMMY", "_GEOTIFFGGRIDInDummy"},
    {"TIF_OUT_DUMMY", "_GEOTIFFGGRIDOutDummy"},
    {"TIF_IN_GEO", "_GEOTIFFGGRIDInGeo"},
    {"TIF_OUT_GEO", "_GEOTIFFGGRIDOutGeo"},
    {"TIF_IN_TYPE", "_GEOTIFFGGRIDInType"},
    {"TIF_OUT_TYPE", "_GEOTIFFGGRIDOutType"},
    {"TIF_BAND", "_GEOTIFFGGRIDInBand"},
    {"TIF_COMP", "_GEOTIFFGGRIDOutComp"},
    {"USG_DUMMY", "_USGSInDummy"},
    {"USG_TYPE", "_USGSOutType"},
    {"VERSION_NAME", "_IN_GDQ3Version _OUT_GDQ3Version"},
    {"TABFILE", "_NGridOutTabFile"},
    {"ZDESC", "_NGridOutZDesc"},
    {"PRODUCT", "_VPFOutProduct"},
    {"CLIP_TO_ENVELOPE", "_IN_GDQ3CLIP _SPATIALWARE_PERFORM_CLIP DB2SPATIAL_IN_CLIP FM0SQLCLIP "
                         "_GEODBInCLIP MYSQL_IN_CLIP _ORACLE_CLIP _ORACLE8I_CLIP POSTGIS_IN_CLIP"},
    {"PROFILE", "_PROFILE_IN"},
    {"FULL_STRUCTURE", "_FULL_STRUCTURE"},
    {"FULL_SCHEMA", "_FULL_SCHEMA"},
    {"PRESERVE_COMPLEX_HATCHES", "_TORVEKPreserveComplexHatches"},
    {"TEMPLATE_MAP", "TEMPLATE_MAP_GUI"},
    {"SEARCH_ENVELOPE_MINX", "_ORACLE_MINX _ORACLE8I_MINX _IN_GDQ3MINX FM0SQLMINX _GEODBInMINX"},
    {"SEARCH_ENVELOPE_MINY", "_ORACLE_MINY _ORACLE8I_MINY _IN_GDQ3MINY FM0SQLMINY _GEODBInMINY"},
    {"SEARCH_ENVELOPE_MAXX", "_ORACLE_MAXX _ORACLE8I_MAXX _IN_GDQ3MAXX FM0SQLMAXX _GEODBInMAXX"},
    {"SEARCH_ENVELOPE_MAXY", "_ORACLE_MAXY _ORACLE8I_MAXY _IN_GDQ3MAXY FM0SQLMAXY _GEODBInMAXY"},
    {"TABLELIST", "_ORACLE8I_LayerList _ORACLE_LayerList _IN_GDQ3LayerList _GEODBInLayerList"},
    {"COLUMN_TO_PCCOMPONENT", "_IN_COLUMN_TO_PCCOMPONENT _OUT_COLUMN_TO_PCCOMPONENT"},
};

QHash<QString, QStringList> settingsByOldName()
{
    QHash<QString, QStringList> settings;
    for (const Renaming &renaming : kRenamings) {
        for (const QString &oldName : QString::fromLatin1(renaming.oldNames).split(u' '))
            settings[oldName].append(QString::fromLatin1(renaming.setting));
    }
    return settings;
}

} // namespace

void fixMacroNames(const QString &format, bool isSource, QStringList &macros)
{
    static const QHash<QString, QStringList> renamed = settingsByOldName();
    const QString prefix = format + (isSource ? QString("_IN_") : QString("_OUT_"));

    QHash<QString, QString> known = QVUXNameValuePairStringListToDict(macros);
    QStringList added;
    for (int i = 0; i + 1 < macros.size(); i += 2) {
        QStringList settings = renamed.value(macros[i]);
        if (macros[i].startsWith(prefix))
            settings.append(macros[i].mid(prefix.size()));
        for (const QString &setting : qAsConst(settings)) {
            if (!known.contains(setting)) {
                known.insert(setting, macros[i + 1]);
                added << setting << macros[i + 1];
            }
        }
    }

    // A last name without a value would take the first added name for one.
    if (!added.isEmpty() && macros.size() % 2 != 0)
        macros.append(QString());
    macros += added;
}
