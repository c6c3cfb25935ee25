#pragma once

#include "formatdialogs/formats/QVUXFormatGallery.h"
#include "vuxprompter_export.h"

/// The format gallery with a check box on each row, to pick several formats at once.
class VUXPROMPTER_EXPORT QVUXFormatGalleryMultiSelect : public QVUXFormatGallery
{
    Q_OBJECT

public:
    QVUXFormatGalleryMultiSelect(Mode mode, ButtonMode buttonMode, Options options = {},
                                 QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    /// The checked formats, those that the filter hides too, in the order of their short names.
    void selectedFormats(QStringList &longNames, QStringList &shortNames) const;

public slots:
    void accept() override;
    void selectAll();
    void deselectAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateOkButtonState() override;

private:
    /// Indexes of the source model.
    QModelIndexList checkedRows() const;
};
