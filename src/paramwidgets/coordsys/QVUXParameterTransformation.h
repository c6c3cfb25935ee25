#pragma once

#include "paramform/parameter/QVUXParameter.h"

#include <QHash>

class QStringListModel;
class QVUXComboBox;

/// Names a datum transformation, suggesting those that join the two coordinate systems in the
/// parameter's configuration.
///
/// The CS-MAP kind also offers "<Auto>", "<None>" and the transformation gallery. The Vorn kind
/// lists bare names, and tells through transformDirection() which way each is to be run.
class VUXPROMPTER_EXPORT QVUXParameterTransformation : public QVUXParameter
{
    Q_OBJECT

public:
    enum class Direction { Unknown = 0, Forward = 1, Reverse = 2 };

    QVUXParameterTransformation(ui::param::model::Parameter &parameter, QWidget *parent);

    /// Unknown for a name that the last Vorn suggestions did not list.
    Direction transformDirection(const QString &name) const;

    QSize sizeHint() const override;
    void retranslateUi() override;
    bool includeBrowseButton() const override;
    bool doEditDialog(QWidget *parent) override;

public slots:
    void showDialog();
    void updateFromParameterConfig() override;

protected:
    QStringList getSuggestedTransformations(const QString &source, const QString &destination);
    static QStringList getSuggestedCsmapTransformations(const QString &source,
                                                        const QString &destination);
    QStringList getSuggestedVornTransformations(const QString &source, const QString &destination);
    static QString getVornCoordSysDef(const QString &value);

    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    QString getInactiveDisplayText() const override;

private:
    ui::param::def::GeometryTransformationSettings settings() const;
    bool isCsmap() const;
    void listSuggestions();

    QVUXComboBox *comboBox_ = nullptr;
    QStringListModel *const completions_;
    QStringList suggestions_;
    QHash<QString, Direction> directions_;
};
