/*
 * Turns a translator's signals and the log manager's lines into a live view of one run. An
 * about-to-start signal reaches begin(), which clears the last run and starts the clock. Lines
 * then pass through takeLine() to the table or the log, until a done signal reaches onStepDone()
 * and end() shows the outcome. Lines and done signals count only while state_ is Running, and
 * begin() resets the window only when it is not.
 */
#include "formatdialogs/translate/QVUXTranslationProgress.h"

#include "platform/core/QVUXLogManager.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Result = QVUXTranslator::Result;

constexpr int kTickInterval = 1000; // ms
/// Enough for a long run's warnings, little enough to stay quick.
constexpr int kLogLines = 5000;
constexpr int kLogLinesShown = 12;
constexpr int kCountRowsShown = 4;

// The values serve as column indexes of the tree, so their order has to match the header labels in
// createWidgets().
enum Column { FeatureType, Read, Written };

/// What a watched engine prints now and then, and for each feature type at its end.
const QRegularExpression &countsLine()
{
    // The first group skips a prefix that ends in "| ". From "12:00| Features of 'roads': 120
    // read, 118 written." the captures are roads, 120 and 118. The greedy name group runs to the
    // last quote that fits, so a name may hold quotes itself.
    static const QRegularExpression line(
        R"(^(?:[^|]*\| )?Features of '(.*)': (\d+) read, (\d+) written\.$)");
    return line;
}

QString elapsedText(qint64 milliseconds)
{
    // Drops the fraction of a second: 3,725,900 ms gives "1:02:05".
    return QTime(0, 0).addMSecs(milliseconds).toString("H:mm:ss");
}

} // namespace

QVUXTranslationProgress::QVUXTranslationProgress(QVUXTranslator &translator, QWidget *parent)
    : QVUXDialog(parent)
    , translator_(translator)
{
    setWindowTitle(tr("Translation"));
    createWidgets();
    ticker_.setInterval(kTickInterval);
    connect(&ticker_, &QTimer::timeout, this, &QVUXTranslationProgress::showElapsedTime);

    for (const auto start :
         {&QVUXTranslator::generationAboutToStart, &QVUXTranslator::translationAboutToStart})
        connect(&translator_, start, this, &QVUXTranslationProgress::begin);
    for (const auto done : {&QVUXTranslator::generationDone, &QVUXTranslator::translationDone})
        connect(&translator_, done, this, &QVUXTranslationProgress::onStepDone);
    connect(QVUXLogManager::instance(), &QVUXLogManager::lineLogged, this,
            &QVUXTranslationProgress::takeLine);
}

void QVUXTranslationProgress::createWidgets()
{
    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    elapsed_ = new QLabel(this);
    elapsed_->setTextFormat(Qt::PlainText);
    auto *top = new QHBoxLayout;
    top->addWidget(status_, 1);
    top->addWidget(elapsed_);

    counts_ = new QTreeWidget(this);
    counts_->setHeaderLabels({tr("Feature Type"), tr("Read"), tr("Written")});
    counts_->setRootIsDecorated(false);
    counts_->setUniformRowHeights(true);
    counts_->header()->setStretchLastSection(false);
    counts_->header()->setSectionResizeMode(FeatureType, QHeaderView::Stretch);
    counts_->header()->setSectionResizeMode(Read, QHeaderView::ResizeToContents);
    counts_->header()->setSectionResizeMode(Written, QHeaderView::ResizeToContents);
    // An estimate, as the table has no rows yet to measure: a font height of 16 and a margin of 2
    // make 20 pixels a row, so 80 for the four rows below the header.
    const int rowHeight = counts_->fontMetrics().height()
                          + counts_->style()->pixelMetric(QStyle::PM_FocusFrameVMargin) * 2;
    counts_->setMinimumHeight(counts_->header()->sizeHint().height() + rowHeight * kCountRowsShown);
    auto *countsLabel = new QLabel(tr("&Features:"), this);
    countsLabel->setBuddy(counts_);

    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setMaximumBlockCount(kLogLines);
    log_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    log_->setMinimumHeight(log_->fontMetrics().lineSpacing() * kLogLinesShown);
    log_->setMinimumWidth(log_->fontMetrics().averageCharWidth() * 80);
    auto *logLabel = new QLabel(tr("&Log:"), this);
    logLabel->setBuddy(log_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(countsLabel);
    layout->addWidget(counts_);
    layout->addWidget(logLabel);
    layout->addWidget(log_, 1);
    buttons_ = addButtonRow(layout, QDialogButtonBox::Cancel);
    setResizable(true);
}

QList<QVUXTranslationProgress::Counts> QVUXTranslationProgress::counts() const
{
    QList<Counts> all;
    for (int i = 0; i < counts_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = counts_->topLevelItem(i);
        // The numbers come from the user role, since the text is formatted for the locale and may
        // hold group separators.
        all.append({item->text(FeatureType), item->data(Read, Qt::UserRole).toLongLong(),
                    item->data(Written, Qt::UserRole).toLongLong()});
    }
    return all;
}

void QVUXTranslationProgress::begin()
{
    // A translation announces its generation and then its run. The second signal finds the state
    // Running and so keeps the log, the counts and the clock of the first.
    if (state_ != State::Running) {
        state_ = State::Running;
        counts_->clear();
        log_->clear();
        clock_.start();
        ticker_.start();
        buttons_->setStandardButtons(QDialogButtonBox::Cancel);
        status_->setText(tr("Translating..."));
        showElapsedTime();
    }
    // A window that a run opens takes the keyboard, so that Escape cancels the run at once.
    if (!isVisible()) {
        show();
        raise();
        activateWindow();
    }
}

void QVUXTranslationProgress::onStepDone(Result result)
{
    if (state_ != State::Running)
        return;
    // A failure or an abort ends the run at once, but a success only when no job is left. After a
    // generation with a run ahead, the translator still lists the job while it emits
    // generationDone, so isRunning() holds and the window waits for translationDone.
    if (result == Result::Aborted)
        end(State::Cancelled);
    else if (result == Result::Failure)
        end(State::Failed);
    // A translation goes on after its generation.
    else if (!translator_.isRunning())
        end(State::Succeeded);
}

void QVUXTranslationProgress::end(State state)
{
    state_ = state;
    ticker_.stop();
    // The last tick may be almost a second old, so the final time is taken once more.
    showElapsedTime();
    switch (state) {
    case State::Succeeded:
        status_->setText(tr("The translation succeeded."));
        break;
    case State::Cancelled:
        status_->setText(tr("The translation was cancelled."));
        break;
    default:
        status_->setText(tr("The translation failed. The log says why."));
        break;
    }
    buttons_->setStandardButtons(QDialogButtonBox::Close);
    buttons_->button(QDialogButtonBox::Close)->setFocus();
    // Emitted last, so that a receiver that starts another run at once finds this one ended and
    // begin() resets the window.
    emit runEnded(state == State::Succeeded   ? Result::Success
                  : state == State::Cancelled ? Result::Aborted
                                              : Result::Failure);
}

void QVUXTranslationProgress::reject()
{
    if (state_ == State::Running)
        cancel();
    else
        QVUXDialog::reject();
}

// Only asks for the end: the state stays Running until the translator's done signal arrives. If
// the last process had already finished well, that signal still says Success.
void QVUXTranslationProgress::cancel()
{
    status_->setText(tr("Cancelling..."));
    translator_.abort();
}

void QVUXTranslationProgress::takeLine(QVUXLogLevel level, const QString &line)
{
    // The translator logs some texts both as a message and as a status, so leaving out the status
    // lines keeps them from appearing twice.
    if (state_ != State::Running || level == QVUXLogLevel::Status)
        return;
    if (const auto match = countsLine().match(line); match.hasMatch())
        return showCounts(match.captured(1), match.captured(2).toLongLong(),
                          match.captured(3).toLongLong());
    log_->appendPlainText(line);
}

void QVUXTranslationProgress::showCounts(const QString &featureType, qint64 read, qint64 written)
{
    // Counts are totals that replace the earlier ones: 100 read and then 250 read shows 250. A new
    // feature type is added at the end, which gives counts() its order.
    const QList<QTreeWidgetItem *> found =
        counts_->findItems(featureType, Qt::MatchExactly, FeatureType);
    QTreeWidgetItem *item =
        found.isEmpty() ? new QTreeWidgetItem(counts_, {featureType}) : found.first();
    const auto setNumber = [item](Column column, qint64 number) {
        item->setData(column, Qt::UserRole, number);
        item->setText(column, QLocale().toString(number));
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    };
    setNumber(Read, read);
    setNumber(Written, written);
}

void QVUXTranslationProgress::showElapsedTime()
{
    elapsed_->setText(
        tr("Elapsed time: %1").arg(elapsedText(clock_.isValid() ? clock_.elapsed() : 0)));
}
