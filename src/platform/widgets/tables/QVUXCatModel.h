#pragma once

#include "vuxplatform_export.h"

#include <QAbstractTableModel>
#include <QSharedPointer>
#include <QTimer>

#include <tuple>

class QVUXReadFeatureCommand;

/// The first lines of a fixed-width text, cut into columns at field boundaries.
///
/// The lines are read in the background by the fixed-width reader itself, so that the form shows
/// the characters that a translation reads, and a file that is huge or never answers holds up
/// nothing. A boundary is a character position: a boundary at 5 ends the first column after five
/// characters. The last column runs to the end of the line.
///
///     auto *model = new QVUXCatModel(this);
///     model->setFilePath(path);
///     model->addSplit(4); // two columns
class VUXPLATFORM_EXPORT QVUXCatModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// The format whose reader reads the lines.
    static constexpr char kFormat[] = "FIXEDWIDTH";

    explicit QVUXCatModel(QObject *parent = nullptr);
    ~QVUXCatModel() override;

    QString filePath() const { return filePath_; }
    void setFilePath(const QString &path);
    void setFileEncoding(const QString &encoding);
    /// The most lines shown; only as many as that, and those before them, are read.
    void setMaxLinesToRead(int lines);
    /// The lines at the top of the file that hold no data.
    void setLinesToSkip(int lines);
    /// The line, counted from 0, whose text names the columns; -1 for none.
    void setFieldNamesLine(int line);

    /// Shows only the lines whose \a column holds \a value, as the reader reads only those; an
    /// empty value or a column of -1 shows all.
    void setFilter(int column, const QString &value);

    /// Why no lines show, or empty when they do.
    QString message() const { return message_; }
    /// Also while a read waits to start.
    bool isReading() const { return read_ || readTimer_.isActive(); }

    /// Removes every boundary, so that one column of no name remains.
    void resetColumns();
    QList<int> splits() const { return splits_; }
    int columnStart(int column) const;
    /// The last column's width is that of the longest line shown, from the column's start.
    int columnWidth(int column) const;
    /// The most characters that a value of the column can hold: its width; -1 for the last
    /// column, which runs to the end of each line.
    int widthLimit(int column) const;
    /// The name that the user gave the column, which the names line of the file overrides.
    void setHorizontalHeaderName(int column, const QString &name);
    void setColumnEnabled(int column, bool enabled);
    bool isColumnEnabled(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

public slots:
    /// Adds a boundary at a character position inside the last column or between two others.
    void addSplit(int position);
    void removeSplit(int position);
    /// Moves the boundary at \a from as near to \a to as its neighbours let it.
    void moveSplit(int from, int to);

signals:
    /// The lines were read again, or could not be; message() says which.
    void linesRead();
    void messageChanged(const QString &message);

private:
    void scheduleRead();
    void read();
    void takeLines();
    void showLines();
    bool passesFilter(const QString &line) const;
    void dropRead();
    void setMessage(const QString &message);
    void columnsReshaped(int first, int last);
    bool hasNamesFromFile() const;

    QString filePath_;
    QString encoding_;
    int maxLines_ = 300;
    int linesToSkip_ = 0;
    int namesLine_ = -1;

    struct Line
    {
        int number = 0;
        QString text;
    };
    QList<Line> linesRead_;
    bool isRead_ = false;
    int filterColumn_ = -1;
    QString filterValue_;
    /// Where the lines shown were filtered: column start, width and value.
    std::tuple<int, int, QString> filterShown_{-1, -1, QString()};
    /// The filter that the last read applied, a start of -1 for none; and whether the file may
    /// hold lines to show beyond those it gave.
    std::tuple<int, int, QString> filterRead_{-1, -1, QString()};
    bool readCut_ = false;

    QStringList lines_;
    QList<int> lineNumbers_;
    QString namesText_;
    bool namesTextRead_ = false;
    int longestLine_ = 0;

    QList<int> splits_;
    QStringList names_{QString()};
    QList<bool> enabled_{true};

    QString message_;
    QTimer readTimer_;
    QSharedPointer<QVUXReadFeatureCommand> read_;
};
