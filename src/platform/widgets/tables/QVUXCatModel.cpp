/*
 * Feeds a table with the lines of a fixed-width text, cut into columns at character positions,
 * without holding up the caller. A setter that changes what is read starts a zero timer; when it
 * fires, read() posts a background command, and takeLines() collects the result, sets the names
 * line apart and leaves it to showLines() to filter the rest into rows. Boundaries cut the text on
 * demand in data() and headerData(), so moving one needs no new read. names_ and enabled_ hold one
 * entry more than splits_, which stays sorted, and the column methods change the three together.
 */
#include "platform/widgets/tables/QVUXCatModel.h"

#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadFeatureCommand.h"
#include "platform/formats/FixedWidthLayout.h"
#include "platform/widgets/ItemRole.h"

#include <QCoreApplication>
#include <QMutex>

namespace {

constexpr char kLineAttribute[] = "vux_line";
constexpr char kLineNumberAttribute[] = "vux_feature_id";

/// Reads lines as they stand: one column that runs to the end of each, every line read. The
/// reader numbers its features by their lines.
class LinesCommand : public QVUXReadFeatureCommand
{
public:
    struct Line
    {
        int number = 0;
        QString text;
    };

    /// Lines past the first \a kept that do not hold \a value at \a start (\a width
    /// characters, -1 to the end of the line) are left out, and so are those past \a passing
    /// that hold it. A start of -1 filters nothing.
    struct Filter
    {
        int start = -1;
        int width = -1;
        QString value;
        int kept = 0;
        int passing = 0;
    };

    LinesCommand(const QString &path, const QString &encoding, int lines, Filter filter)
        : filter_(std::move(filter))
    {
        setFormat(QVUXCatModel::kFormat);
        setDataset(path);
        // Names and values alternate in this list, so a setting is added as a pair, as ENCODING is
        // below.
        QStringList settings{"_SCHEMA",
                             QString(kLineAttribute) + ",String,1",
                             "_SKIP_LINES",
                             "0",
                             "_FILTER_VALUE_ENCODED",
                             ""};
        if (!encoding.isEmpty())
            settings << "ENCODING" << encoding;
        setParameters(settings);
        setAttributeNames({kLineAttribute, kLineNumberAttribute});
        // A filter looks at every line of the file, however far the lines that pass it lie.
        setFeatureLimit(filter_.start < 0 ? lines : 0);
    }

    bool isFiltered() const { return filter_.start >= 0; }
    /// Whether the file may hold further lines to show than were kept.
    bool isCut(int kept) const
    {
        // With 2 lines skipped and 300 to show, an unfiltered read asks for 302: 302 lines back
        // mean that there may be more, 120 that the file ended. A filtered read counts its matches
        // instead, as the lines kept untested say nothing about them.
        return isFiltered() ? passed_ >= filter_.passing : kept >= filter_.kept;
    }

    QString name() const override
    {
        return QCoreApplication::translate("QVUXCatModel", "Fixed-Width Lines");
    }

    /// Once readFinished has come.
    QList<Line> takeLines()
    {
        // The list is moved out, so a second call gives an empty one.
        const QMutexLocker lock(&mutex_);
        return std::exchange(lines_, {});
    }

protected:
    void processFeature(const Feature &feature) override
    {
        const int number = feature.value(kLineNumberAttribute).toInt();
        const QString text = feature.value(kLineAttribute);
        const QMutexLocker lock(&mutex_);
        if (isFiltered() && number > filter_.kept) {
            if (passed_ >= filter_.passing
                || fixedwidth::valueAt(text, filter_.start, filter_.width) != filter_.value)
                return;
            ++passed_;
        }
        lines_.append({number, text});
    }

private:
    const Filter filter_;
    QMutex mutex_;
    QList<Line> lines_;
    int passed_ = 0;
};

} // namespace

QVUXCatModel::QVUXCatModel(QObject *parent)
    : QAbstractTableModel(parent)
    , message_(tr("No dataset"))
{
    // Settings change one after the other; the file is read once they are made.
    readTimer_.setSingleShot(true);
    readTimer_.setInterval(0);
    connect(&readTimer_, &QTimer::timeout, this, &QVUXCatModel::read);
}

QVUXCatModel::~QVUXCatModel()
{
    // A read may still be running, and its signal must not reach a model that is being destroyed.
    dropRead();
}

void QVUXCatModel::setFilePath(const QString &path)
{
    if (path == filePath_)
        return;
    filePath_ = path;
    scheduleRead();
}

void QVUXCatModel::setFileEncoding(const QString &encoding)
{
    if (encoding == encoding_)
        return;
    encoding_ = encoding;
    scheduleRead();
}

void QVUXCatModel::setMaxLinesToRead(int lines)
{
    if (lines == maxLines_ || lines < 0)
        return;
    maxLines_ = lines;
    scheduleRead();
}

void QVUXCatModel::setLinesToSkip(int lines)
{
    if (lines == linesToSkip_ || lines < 0)
        return;
    linesToSkip_ = lines;
    scheduleRead();
}

void QVUXCatModel::setFieldNamesLine(int line)
{
    // Anything below -1 counts as none, so -5 after -1 changes nothing and starts no read.
    line = std::max(line, -1);
    if (line == namesLine_)
        return;
    namesLine_ = line;
    scheduleRead();
}

void QVUXCatModel::scheduleRead()
{
    if (filePath_.isEmpty()) {
        // Without a path there is nothing to wait for: the running read and the pending one are
        // both dropped and the rows go at once. isRead_ is set so that showLines() does not report
        // a failed read, and the message comes last because showLines() sets one of its own.
        dropRead();
        readTimer_.stop();
        linesRead_.clear();
        namesTextRead_ = false;
        isRead_ = true;
        showLines();
        setMessage(tr("No dataset"));
        return;
    }
    // Starting an active timer restarts it, so several setters called in a row end in one read
    // with the final settings.
    readTimer_.start();
}

void QVUXCatModel::dropRead()
{
    if (!read_)
        return;
    // read_ is emptied first, so that nothing called from abort() finds the old command there; the
    // local pointer keeps the command alive until abort() returns.
    const auto running = std::exchange(read_, {});
    disconnect(running.get(), nullptr, this, nullptr);
    running->abort();
}

void QVUXCatModel::read()
{
    dropRead();
    // The lines before the data come on top of those to show. With 2 lines to skip, a names line
    // of 4 (counted from 0) and 300 lines to show, first is 5 and 305 lines are asked for.
    const int first = std::max(linesToSkip_, namesLine_ + 1);
    const int lines = first + maxLines_;
    LinesCommand::Filter filter;
    // A filter column that no longer exists leaves the read unfiltered, just as passesFilter()
    // then lets each line through.
    if (filterColumn_ >= 0 && filterColumn_ < columnCount() && !filterValue_.isEmpty()) {
        const int width = filterColumn_ + 1 < columnCount() ? columnWidth(filterColumn_) : -1;
        filter = {columnStart(filterColumn_), width, filterValue_, first, maxLines_};
    } else {
        filter.kept = lines;
    }
    // Noted before the filter is moved into the command, which may leave its value empty.
    filterRead_ = {filter.start, filter.width, filter.value};
    const auto command =
        QSharedPointer<LinesCommand>::create(filePath_, encoding_, lines, std::move(filter));
    read_ = command;
    // Connected before the command is posted, so that a quick read cannot finish unheard.
    connect(command.get(), &QVUXReaderCommand::readFinished, this, &QVUXCatModel::takeLines);
    setMessage(tr("Reading the file..."));
    QVUXCommandDispatcher::instance()->postCommand(command);
}

void QVUXCatModel::takeLines()
{
    // read() puts a LinesCommand into read_, so the cast holds. A signal from a command that has
    // since been dropped or replaced is ignored.
    auto *command = static_cast<LinesCommand *>(read_.get());
    if (!command || sender() != command)
        return;
    isRead_ = command->status() == kStatusSuccess;
    linesRead_.clear();
    namesText_.clear();
    namesTextRead_ = false;
    const QList<LinesCommand::Line> lines = command->takeLines();
    readCut_ = command->isCut(int(lines.size()));
    for (const LinesCommand::Line &line : lines) {
        if (line.number == namesLine_ + 1) {
            namesText_ = line.text;
            namesTextRead_ = true;
        } else if (line.number > linesToSkip_) {
            linesRead_.append({line.number, line.text});
        }
    }
    // Cleared before showLines(), which leaves the message alone while read_ is set; in the other
    // order the message about reading would stay.
    read_.reset();
    showLines();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit linesRead();
}

void QVUXCatModel::setFilter(int column, const QString &value)
{
    filterColumn_ = value.isEmpty() ? -1 : column;
    filterValue_ = value;
    const int width = filterColumn_ + 1 < columnCount() ? columnWidth(filterColumn_) : -1;
    const auto filter = filterColumn_ < 0
                            ? std::tuple(-1, -1, QString())
                            : std::tuple(columnStart(filterColumn_), width, filterValue_);
    // Start and width are compared besides the value, so a call with the same arguments after a
    // boundary has moved filters anew. With boundaries at 4 and 6, column 1 gives start 4 and
    // width 2; the last column has width -1.
    if (filterShown_ != std::tuple(columnStart(filterColumn_), width, filterValue_))
        showLines();
    // The lines read so far show the filter's lines only where they are all of the file and
    // were read unfiltered; otherwise the file is read again with the filter.
    const bool readFiltered = std::get<0>(filterRead_) >= 0;
    // A file of 40 lines, read unfiltered under a limit of 300, needs no second read: linesRead_
    // holds it whole.
    if (!filePath_.isEmpty() && filter != filterRead_ && (readCut_ || readFiltered))
        scheduleRead();
}

bool QVUXCatModel::passesFilter(const QString &line) const
{
    if (filterColumn_ < 0 || filterColumn_ >= columnCount())
        return true;
    const int width = filterColumn_ + 1 < columnCount() ? columnWidth(filterColumn_) : -1;
    // The read compares with valueAt() too. The two must agree, or lines that the read let through
    // would vanish here.
    return fixedwidth::valueAt(line, columnStart(filterColumn_), width) == filterValue_;
}

void QVUXCatModel::showLines()
{
    beginResetModel();
    lines_.clear();
    lineNumbers_.clear();
    longestLine_ = 0;
    for (const Line &line : std::as_const(linesRead_)) {
        // The limit counts the lines that passed, not those looked at.
        if (lines_.size() >= maxLines_)
            break;
        if (!passesFilter(line.text))
            continue;
        lines_.append(line.text);
        lineNumbers_.append(line.number);
        longestLine_ = std::max(longestLine_, int(line.text.size()));
    }
    const int width = filterColumn_ + 1 < columnCount() ? columnWidth(filterColumn_) : -1;
    filterShown_ = {columnStart(filterColumn_), width, filterValue_};
    endResetModel();
    if (read_)
        return;
    if (!isRead_)
        setMessage(tr("The file could not be read. The log says why."));
    else if (lines_.isEmpty() && !linesRead_.isEmpty())
        setMessage(tr("No line shown passes the filter."));
    else
        setMessage(lines_.isEmpty() ? tr("The file holds no lines to show.") : QString());
}

void QVUXCatModel::setMessage(const QString &message)
{
    if (message == message_)
        return;
    message_ = message;
    emit messageChanged(message_);
}

bool QVUXCatModel::hasNamesFromFile() const
{
    return namesLine_ >= 0 && namesTextRead_;
}

void QVUXCatModel::resetColumns()
{
    // The columns go and one comes back in two steps, so that a header view drops what it held for
    // the old ones, such as their widths.
    beginRemoveColumns({}, 0, columnCount() - 1);
    splits_.clear();
    names_.clear();
    enabled_.clear();
    endRemoveColumns();
    beginInsertColumns({}, 0, 0);
    names_ << QString();
    enabled_ << true;
    endInsertColumns();
}

int QVUXCatModel::columnStart(int column) const
{
    // With boundaries at 5 and 9, the columns start at 0, 5 and 9.
    return column <= 0 ? 0 : splits_.value(column - 1, 0);
}

int QVUXCatModel::columnWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    if (column < splits_.size())
        return splits_[column] - columnStart(column);
    // With the last boundary at 9 and a longest line of 20, the width is 11; with a longest line
    // of 7 it is 0, not -2.
    return std::max(longestLine_ - columnStart(column), 0);
}

int QVUXCatModel::widthLimit(int column) const
{
    // The last column runs to the end of each line, however long the lines not yet read are.
    if (column < 0 || column >= columnCount() || column >= splits_.size())
        return -1;
    return columnWidth(column);
}

void QVUXCatModel::setHorizontalHeaderName(int column, const QString &name)
{
    if (column < 0 || column >= names_.size() || names_[column] == name)
        return;
    names_[column] = name;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void QVUXCatModel::setColumnEnabled(int column, bool enabled)
{
    if (column < 0 || column >= enabled_.size() || enabled_[column] == enabled)
        return;
    enabled_[column] = enabled;
    if (!lines_.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

bool QVUXCatModel::isColumnEnabled(int column) const
{
    return enabled_.value(column, false);
}

void QVUXCatModel::addSplit(int position)
{
    if (position <= 0 || splits_.contains(position))
        return;
    // With boundaries at 5 and 9, position 7 gives boundary 1: column 1 keeps its name and now
    // spans 5 to 7, and a new column 2, enabled and without a name, spans 7 to 9.
    const int boundary =
        int(std::lower_bound(splits_.begin(), splits_.end(), position) - splits_.begin());
    // The column is cut in two; the part on the right is the new column.
    beginInsertColumns({}, boundary + 1, boundary + 1);
    splits_.insert(boundary, position);
    names_.insert(boundary + 1, QString());
    enabled_.insert(boundary + 1, true);
    endInsertColumns();
    columnsReshaped(boundary, boundary + 1);
}

void QVUXCatModel::removeSplit(int position)
{
    const int boundary = int(splits_.indexOf(position));
    if (boundary < 0)
        return;
    // The column right of the boundary goes, with its name and enabled state; the one on the left
    // takes over its characters.
    beginRemoveColumns({}, boundary + 1, boundary + 1);
    splits_.removeAt(boundary);
    names_.removeAt(boundary + 1);
    enabled_.removeAt(boundary + 1);
    endRemoveColumns();
    columnsReshaped(boundary, boundary);
}

void QVUXCatModel::moveSplit(int from, int to)
{
    const int boundary = int(splits_.indexOf(from));
    if (boundary < 0)
        return;
    // Both neighbours keep at least one character. With boundaries at 5, 7 and 9, moving 7 to 12
    // gives 8, and moving it to 2 gives 6. The range holds the old position, so lowest cannot
    // exceed highest, which std::clamp requires.
    const int lowest = columnStart(boundary) + 1;
    const int highest = boundary + 1 < splits_.size() ? splits_[boundary + 1] - 1 : INT_MAX;
    to = std::clamp(to, lowest, highest);
    if (to == from)
        return;
    splits_[boundary] = to;
    columnsReshaped(boundary, boundary + 1);
}

void QVUXCatModel::columnsReshaped(int first, int last)
{
    if (!lines_.isEmpty())
        emit dataChanged(index(0, first), index(rowCount() - 1, last));
    // The widths, and names read from the file, follow the boundaries.
    emit headerDataChanged(Qt::Horizontal, first, last);
}

int QVUXCatModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

int QVUXCatModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(names_.size());
}

QVariant QVUXCatModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int column = index.column();
    const int width = column + 1 < columnCount() ? columnWidth(column) : -1;
    if (role == Qt::DisplayRole)
        return fixedwidth::cut(lines_[index.row()], columnStart(column), width);
    return {};
}

QVariant QVUXCatModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // These are the file's own line numbers, so lines left out by the filter show as gaps.
        if (role == Qt::DisplayRole && section >= 0 && section < lineNumbers_.size())
            return lineNumbers_[section];
        return {};
    }
    if (section < 0 || section >= columnCount())
        return {};
    const int width = section + 1 < columnCount() ? columnWidth(section) : -1;
    const QString name = hasNamesFromFile()
                             ? fixedwidth::cut(namesText_, columnStart(section), width)
                             : names_[section];
    switch (role) {
    case ItemRole::HeaderName:
        // The name as it stands, blanks included; the display text is trimmed and falls back to
        // the field's number.
        return name;
    case Qt::DisplayRole:
        return name.trimmed().isEmpty() ? tr("Field %1").arg(section + 1) : name.trimmed();
    // Positions are told from 1: start 5 and width 4 read as characters 6 to 9.
    case Qt::ToolTipRole:
        return width < 0
                   ? tr("From character %1 to the end of the line").arg(columnStart(section) + 1)
                   : tr("Characters %1 to %2")
                         .arg(columnStart(section) + 1)
                         .arg(columnStart(section) + width);
    default:
        return {};
    }
}

Qt::ItemFlags QVUXCatModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEnabled, the cells of a switched-off column are painted in the disabled text
    // colour by the view's delegate.
    return isColumnEnabled(index.column()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                           : Qt::ItemIsSelectable;
}
