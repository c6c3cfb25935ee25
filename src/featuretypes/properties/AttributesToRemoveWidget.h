#pragma once

#include "vuxprompter_export.h"

#include <QStringList>
#include <QWidget>

class QVUXLineEdit;
class QVUXToolButton;

/// The attributes that a dynamic writer leaves out, shown as a list and edited in a list builder
/// that offers the attributes known to the feature type.
class VUXPROMPTER_EXPORT AttributesToRemoveWidget : public QWidget
{
    Q_OBJECT

public:
    AttributesToRemoveWidget(const QStringList &attributes, const QStringList &choices,
                             QWidget *parent);

    QStringList attributes() const { return attributes_; }
    /// Emits valueChanged() when the list differs from the one held.
    void setAttributes(const QStringList &attributes);
    void setChoices(const QStringList &choices) { choices_ = choices; }
    QStringList choices() const { return choices_; }

signals:
    void valueChanged();

public slots:
    void showListBuilder();

private:
    void updateText();

    QVUXLineEdit *lineEdit_;
    QVUXToolButton *browseButton_;
    QStringList choices_;
    QStringList attributes_;
};
