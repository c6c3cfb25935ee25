#pragma once

#include "platform/widgets/controls/QVUXComboBox.h"
#include "vuxprompter_export.h"

/// A combo box of attribute names that asks for the element when a list attribute is chosen.
class VUXPROMPTER_EXPORT QVUXAttributeComboBox : public QVUXComboBox
{
    Q_OBJECT

public:
    /// `caption` is the title of the prompt for a list element.
    QVUXAttributeComboBox(const QString &caption, const QString &objectName,
                          QWidget *parent = nullptr);

    /// With false, a list attribute is chosen as it stands.
    void setExpandListAttribute(bool expand);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void changeParameterValue(int index);

private:
    void chooseListElement(int listIndex);

    bool expandListAttribute_ = true;
    QString caption_;
    int lastIndex_ = -1;
};
