#pragma once

#include "settings/grids/GridTransformations.h"
#include "support/TestSupport.h"

/// Small grid files of each kind, and the transformations of PROJ that take them.
namespace gridtest {

/// The header of an NTv2 file: 16-byte records of a name and a value.
inline QByteArray ntv2Header()
{
    QByteArray bytes;
    for (const char *name : {"NUM_OREC", "NUM_SREC", "NUM_FILE", "GS_TYPE ", "VERSION ", "SYSTEM_F",
                             "SYSTEM_T", "MAJOR_F ", "MINOR_F "})
        bytes += QByteArray(name).leftJustified(16, ' ');
    return bytes;
}

inline QString writeNtv2(const QString &name)
{
    return vuxtest::writeFile(name, ntv2Header());
}

/// The first transformation that is listed for editing and interpolates in one NTv2 grid.
inline GridTransformationDefinition ntv2Transformation()
{
    QList<GridTransformationDefinition> found;
    EXPECT_EQ(GridTransformationService::instance().definitions({}, {}, found), VUX_Success);
    for (const GridTransformationDefinition &definition : found) {
        if (definition.method == GridTransformationService::kGridInterpolation
            && definition.gridFiles.size() == 1 && definition.gridFiles[0].typeName == "NTv2")
            return definition;
    }
    throw std::runtime_error("PROJ knows no NTv2 transformation");
}

inline GridTransformationDefinition definitionNamed(const QString &name)
{
    QList<GridTransformationDefinition> found;
    EXPECT_EQ(GridTransformationService::instance().definitions(name, {}, found), VUX_Success);
    for (const GridTransformationDefinition &definition : found) {
        if (definition.name == name)
            return definition;
    }
    throw std::runtime_error("no transformation " + name.toStdString());
}

} // namespace gridtest
