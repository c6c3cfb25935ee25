#pragma once

#include <QString>

#include <chrono>
#include <optional>

class QWidget;

struct GenerationOutcome
{
    enum class Result { Succeeded, Failed, Cancelled };

    Result result = Result::Failed;
    /// The error lines of the log.
    QString errors;
};

/// Has \a program carry out a parameter file, and waits for it behind a progress dialog. A program
/// that is cancelled or exceeds \a timeLimit is killed.
GenerationOutcome generateAndWait(const QString &program, const QString &parameterFile,
                                  QWidget *parent,
                                  std::optional<std::chrono::milliseconds> timeLimit = {});
