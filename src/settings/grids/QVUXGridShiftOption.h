#pragma once

#include "vuxprompter_export.h"

#include <QWidget>

#include <memory>

struct QVUXGridShiftOptionPrivate;

/// "Maintain Grid Transformations": one row for each grid-based datum transformation, whose
/// "Edit..." button changes its grid files and fallback and whose "Revert" button gives an
/// overridden one its original definition back. Both take effect at once, outside the options
/// page's apply step.
class VUXPROMPTER_EXPORT QVUXGridShiftOption : public QWidget
{
    Q_OBJECT

public:
    explicit QVUXGridShiftOption(QWidget *parent = nullptr);
    ~QVUXGridShiftOption() override;

private slots:
    void onEditButtonClicked(int row);
    void onRevertButtonClicked(int row);

private:
    void setupUi();
    void updateUi();
    void clearRows();
    QWidget *createRow(int row);
    void showCoordSysError(const QString &message, const QString &reason);

    std::unique_ptr<QVUXGridShiftOptionPrivate> d_;
};
