#pragma once

#include "formatdialogs/translate/QVUXTranslator.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QElapsedTimer>
#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
enum class QVUXLogLevel;

/// The window in which a user watches a translator's runs: the live log, the time since the start,
/// the features read and written of each feature type, and Cancel, which ends the engine at once.
/// It shows when the translator starts the engine and stays, to say how the run ended, until the
/// user closes it.
///
///     QVUXTranslator translator;
///     QVUXTranslationProgress progress(translator, parent);
///     translator.run({.mappingFile = workspace});
class VUXPROMPTER_EXPORT QVUXTranslationProgress : public QVUXDialog
{
    Q_OBJECT

public:
    enum class State { Waiting, Running, Succeeded, Failed, Cancelled };
    Q_ENUM(State)

    struct Counts
    {
        QString featureType;
        qint64 read = 0;
        qint64 written = 0;
    };

    explicit QVUXTranslationProgress(QVUXTranslator &translator, QWidget *parent = nullptr);

    State state() const { return state_; }
    /// Of each feature type, in the order in which they began.
    QList<Counts> counts() const;

public slots:
    /// Cancels a run, or closes the window once it has ended.
    void reject() override;

signals:
    void runEnded(QVUXTranslator::Result result);

private:
    void createWidgets();
    void begin();
    void onStepDone(QVUXTranslator::Result result);
    void end(State state);
    void cancel();
    void takeLine(QVUXLogLevel level, const QString &line);
    void showCounts(const QString &featureType, qint64 read, qint64 written);
    void showElapsedTime();

    QVUXTranslator &translator_;
    State state_ = State::Waiting;
    QElapsedTimer clock_;
    QTimer ticker_;
    QLabel *status_ = nullptr;
    QLabel *elapsed_ = nullptr;
    QTreeWidget *counts_ = nullptr;
    QPlainTextEdit *log_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
};
