#pragma once

#include "vuxprompter_export.h"

#include <QHash>
#include <QWidget>

class QVUXComboBox;
class QVUXPushButton;
class VUXFormat;

/// The writer of a feature type, picked among the workspace's writers, with the writer's help.
class VUXPROMPTER_EXPORT WriterSelectionWidget : public QWidget
{
    Q_OBJECT

public:
    WriterSelectionWidget(const QList<VUXFormat *> &writers, QWidget *parent);

    void setFormats(const QList<VUXFormat *> &writers);
    QVUXComboBox *comboBox() const { return comboBox_; }

signals:
    /// The description of the writer now picked.
    void currentIndexChanged(const QString &description);

private:
    void showWriterHelp();
    void updateHelpButton();

    QVUXComboBox *comboBox_;
    QVUXPushButton *helpButton_;
    QHash<QString, QString> formatsByDescription_;
};
