/*
 * Reads three tab-separated files into lists when getReader() is first called, and hands out const
 * references to them. Rows pass through readTable(), which checks their number of columns, and are
 * then turned into fields by the position of each cell. Unknown words in the category and result
 * columns do not reject a row but fall back to a default. A file that cannot be opened leaves its
 * list empty, with a warning.
 */
#include "platform/widgets/codeeditor/FunctionFileReader.h"

#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace ui::param::model {

namespace {

using Reader = FunctionFileReader;

/// The lines of a tab-separated file that have `columnCount` cells.
QVector<QStringList> readTable(const QString &path, int columnCount)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("Cannot read %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return {};
    }

    QVector<QStringList> rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith('#'))
            continue;
        // Empty cells are kept, so a row with an empty description still has the full count. Text
        // mode has already turned line ends into plain line feeds, and the last cell carries no
        // carriage return.
        const QStringList cells = line.split('\t');
        if (cells.size() == columnCount)
            rows.append(cells);
        else
            qWarning("%s: expected %d columns in '%s'", qUtf8Printable(path), columnCount,
                     qUtf8Printable(line));
    }
    return rows;
}

QStringList cellItems(const QString &cell)
{
    // The dash is needed for an empty list, since splitting an empty cell would give one empty
    // item.
    return cell == "-" ? QStringList() : cell.split(',');
}

Reader::Exclusions toExclusions(const QStringList &flags)
{
    Reader::Exclusions exclusions;
    exclusions.setFlag(Reader::PointCloudExpression, flags.contains("no-point-cloud"));
    exclusions.setFlag(Reader::WithoutFeatureFunctions, flags.contains("feature-only"));
    exclusions.setFlag(Reader::RasterExpression, flags.contains("no-raster"));
    return exclusions;
}

QString callText(const QString &name, QStringList parameters)
{
    // Works on a copy, so the caller's names stay bare. "round" with "x" and "digits" gives
    // "@round(<x>,<digits>)". CodeCompleter selects the first such placeholder, provided the name
    // consists of word characters.
    for (QString &parameter : parameters)
        parameter = Reader::parameterUserReplaceString(parameter);
    return '@' + name + '(' + parameters.join(',') + ')';
}

QVector<Reader::Function> readFunctions(const QString &path)
{
    // The order is that of the columns in the file, and Count, which has to stay last, is the
    // number of cells that readTable() demands.
    enum Column { Name, Parameters, Category, Result, Flags, Description, Count };
    // A category that is not listed here becomes Feature, and a result type missing from the next
    // table becomes Text, both without a warning.
    const QHash<QString, Reader::Category> categories{{"math", Reader::Category::Math},
                                                      {"string", Reader::Category::String},
                                                      {"datetime", Reader::Category::DateTime}};
    const QHash<QString, Reader::VuxParameterType> results{
        {"float", Reader::VuxParameterType::Float}, {"integer", Reader::VuxParameterType::Integer}};

    QVector<Reader::Function> functions;
    for (const QStringList &row : readTable(path, Count)) {
        const QStringList parameters = cellItems(row[Parameters]);
        const QStringList flags = cellItems(row[Flags]);
        functions.append({.name = row[Name],
                          .insertText = callText(row[Name], parameters),
                          .description = row[Description],
                          .parameters = parameters,
                          .category = categories.value(row[Category], Reader::Category::Feature),
                          .kind = results.value(row[Result], Reader::VuxParameterType::Text),
                          .exclusions = toExclusions(flags),
                          .hidden = flags.contains("hidden")});
    }
    return functions;
}

QVector<Reader::Operator> readOperators(const QString &path)
{
    enum Column { Symbol, Name, Flags, Description, Count };

    QVector<Reader::Operator> operators;
    for (const QStringList &row : readTable(path, Count)) {
        operators.append({.text = row[Name] + " (" + row[Symbol] + ')',
                          .insertText = row[Symbol],
                          .description = row[Description],
                          .exclusions = toExclusions(cellItems(row[Flags]))});
    }
    return operators;
}

QVector<Reader::SpecialCharacter> readSpecialCharacters(const QString &path)
{
    enum Column { Name, Code, Description, Count };

    QVector<Reader::SpecialCharacter> characters;
    // The code is a decimal number: "65" gives 'A'. One that cannot be read or exceeds 65535 gives
    // the null character.
    for (const QStringList &row : readTable(path, Count))
        characters.append({row[Name], QChar(row[Code].toUShort()), row[Description]});
    return characters;
}

} // namespace

FunctionFileReader::FunctionFileReader(const QString &folder)
    : functions_(readFunctions(folder + "/functions.tsv"))
    , operators_(readOperators(folder + "/operators.tsv"))
    , specialCharacters_(readSpecialCharacters(folder + "/characters.tsv"))
{}

const FunctionFileReader &FunctionFileReader::getReader()
{
    // Built once and kept until the program ends, so references to the lists stay valid, and later
    // changes to the files are not picked up.
    static const FunctionFileReader reader(QDir(QVUXVuxHome()).filePath("expressions"));
    return reader;
}

QString FunctionFileReader::parameterUserReplaceString(const QString &parameter)
{
    return '<' + parameter + '>';
}

} // namespace ui::param::model
