#pragma once

#include "vuxprompter_export.h"

#include <QGroupBox>
#include <QVariant>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

/// A titled group of radio buttons, each carrying a value; the group's value is that of the
/// checked button, so that it can be bound to a setting like any other property.
class VUXPROMPTER_EXPORT QRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant currentButtonData READ currentButtonData WRITE setCurrentButtonData NOTIFY
                   currentButtonChanged)

public:
    explicit QRadioGroup(const QString &title, QWidget *parent = nullptr);

    QRadioButton *addButton(const QString &text, const QVariant &data);

    /// Null while no button is checked.
    QVariant currentButtonData() const;
    /// Checks the button that carries @p data; with none, nothing changes and false is returned.
    bool setCurrentButtonData(const QVariant &data);

    QVBoxLayout *buttonLayout() const { return layout_; }

signals:
    void currentButtonChanged();

private:
    QButtonGroup *buttons_;
    QVBoxLayout *layout_;
};
