#pragma once

#include "vuxplatform_export.h"

#include <QCheckBox>

class QVUXRowSelectModel;

/// A "Select all" check box that can show a partial selection, though a click only selects or
/// clears.
class VUXPLATFORM_EXPORT QVUXSelectAllCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit QVUXSelectAllCheckBox(QWidget *parent = nullptr);

    /// From now on the box shows and changes the ticks of the rows that @p model lists.
    void setModel(QVUXRowSelectModel *model);

    /// Shows that @p selected of @p total are selected.
    void showCounts(int selected, int total);

protected:
    void nextCheckState() override;
};
