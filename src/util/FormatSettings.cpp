/*
 * Gathers the feature type parameters of a format, picks the GUI lines for a version out of a
 * settings file, and strips source dataset parameters from a form. The three jobs share no state.
 * Parameters travel as flat lists of pairs: GUI line and value going in, name and value coming
 * out.
 */
#include "util/FormatSettings.h"

#include "platform/core/Lists.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/paramdef/Parser.h"
#include "platform/parammodel/Form.h"

#include <QFile>
#include <QMap>

namespace {

// Sorts below every version from 0 up, so blocks with an unreadable number are tried last.
constexpr int kUnnumberedVersion = -1;

/// Turns alternating GUI lines and values into names and values, less the lines that do not parse.
QStringList namesAndValues(const QStringList &linesAndValues,
                           const QHash<QString, QString> &overrides = {})
{
    QStringList result;
    // The bound drops a last line that has no value.
    for (int i = 0; i + 1 < linesAndValues.size(); i += 2) {
        if (const auto parameter = ui::param::def::parseGuiLine(linesAndValues[i]))
            result << parameter->name << overrides.value(parameter->name, linesAndValues[i + 1]);
    }
    return result;
}

} // namespace

QStringList QVUXDeflineParmeters(const QString &format, bool isReader, IVUXSession *session,
                                 const QStringList &directives,
                                 const QHash<QString, QString> &storedValues)
{
    const QString key =
        isReader ? QString("READER_DEFLINE_PARMS") : QString("WRITER_DEFLINE_PARMS");
    const QStringList stored = QVUXSdfStringToList(storedValues.value(key), ",");
    if (!session)
        return namesAndValues(stored);

    const auto metafile = QVUXFormatMetafile::instance(
        format, QVUXBuildParametersListForGetProperties(format, directives, isReader));
    const QStringList current =
        namesAndValues(metafile.deflineParameters(formatDirection(isReader)));
    if (directives.isEmpty() || !storedValues.contains(key))
        return current;
    // The stored list decides which parameters appear and in what order, the metafile their values
    // where it knows them: stored A=1, B=2 with current B=3, C=4 gives A=1, B=3.
    return namesAndValues(stored, QVUXNameValuePairStringListToDict(current));
}

QString getGuiLines(const char *settingsFile, int version)
{
    QFile file(QFile::decodeName(settingsFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};

    const QString prefix = "VERSION:";
    QStringList unversioned;
    QMap<int, QStringList> blocks;
    QStringList *open = &unversioned;
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        if (line.isEmpty() || line.contains("SOURCE_SETTINGS"))
            continue;
        if (line.startsWith(prefix)) {
            bool isNumber = false;
            const int number = line.midRef(prefix.size()).toInt(&isNumber);
            // Inserting an empty list means that a repeated version number replaces its earlier
            // block.
            open = &blocks.insert(isNumber ? number : kUnnumberedVersion, {}).value();
        } else {
            open->append(line);
        }
    }

    // Starts at the first block above the version and steps back before each look. With blocks 3,
    // 5 and 8, version 6 tries 5, then 3 if 5 is empty.
    for (auto block = blocks.upperBound(version); block != blocks.begin();) {
        if (!(--block)->isEmpty())
            return block->join('\n');
    }
    return unversioned.join('\n');
}

void removeSourceDatasetParameters(ui::param::model::Form &form)
{
    for (const QString &name : form.parameterNames()) {
        if (name.startsWith("sourcedataset", Qt::CaseInsensitive))
            form.removeParameter(name);
    }
}
