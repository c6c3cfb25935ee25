#pragma once

#include "paramform/parameter/QVUXParameterCompleterHandler.h"

#include <QStringList>

/// Completes the last item of a delimited list, and marks the choices that the list holds.
///
///     widget->setLineEditCompleterHandler(
///         std::make_unique<QVUXParameterCheckableCompleterHandler>(widget, ","));
class VUXPROMPTER_EXPORT QVUXParameterCheckableCompleterHandler
    : public QVUXParameterCompleterHandler
{
    Q_OBJECT

public:
    QVUXParameterCheckableCompleterHandler(QVUXParameter *widget, const QString &delimiter);

    QString delimiter() const { return delimiter_; }
    /// Whether a list of one item is followed by the delimiter, which marks it as a list.
    void setAppendDelimiter(bool append) { appendDelimiter_ = append; }

    /// Makes the check marks and the completion prefix follow the line edit's text.
    void updateModelCheckStates();

    std::unique_ptr<QVUXParameterCompleterHandler> cloneFor(QVUXParameter *target) const override;
    void applyValue(const QString &value) override;
    void refreshChoices() override;
    void showCompletions() override;
    bool isCheckable() const override { return true; }

protected:
    void onCompleterActivated(const QModelIndex &index) override;
    void prepareChoices() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCursorPositionChanged();
    void hideCompletions();
    QStringList items() const;
    QStringList finishedItems() const;
    bool isCursorInLastItem() const;
    QStringList firstCheckedChoice();

    const QString delimiter_;
    bool appendDelimiter_ = false;
    /// A long list is slow to sort and mark, and most are never typed into.
    bool fillDeferred_ = false;
};
