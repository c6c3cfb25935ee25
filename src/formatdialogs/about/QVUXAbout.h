#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class QLabel;

/// The about dialog: name, version, splash image and legal notice.
class VUXPROMPTER_EXPORT QVUXAbout : public QVUXDialog
{
    Q_OBJECT

public:
    /// The title always shows \a applicationName, a local 8-bit text. The heading does too, unless
    /// \a useProductName asks for the product's name there.
    QVUXAbout(const char *applicationName, QWidget *parent, bool useProductName);

private slots:
    void moreInfoClick();
    void legalNoticeClick();

private:
    void setPageDisplay();
    QLayout *createMakerRow();
    QLabel *createProductLabel();
    QLabel *createSplashImage();
    QLabel *createNotice();
    QLayout *createButtonRow();

    QString applicationName_;
    bool useProductName_;
};
