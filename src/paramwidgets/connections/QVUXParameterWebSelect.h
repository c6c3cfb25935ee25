#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/QVUXFileFilter.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QPointer>

class QVUXWebSelectBrowserDlg;
struct WebSelectParameterConfig;

/// Picks files or folders of a web file system in the web item browser, and holds their
/// addresses joined by blanks. The browser is kept between openings.
class VUXPROMPTER_EXPORT QVUXParameterWebSelect : public QVUXParameter
{
    Q_OBJECT

public:
    static const QList<QVUXFileFilter> kDefaultFilterPieces;

    QVUXParameterWebSelect(ui::param::model::Parameter &parameter, QWidget *parent);
    ~QVUXParameterWebSelect() override;

    void setFilter(const QList<QVUXFileFilter> &filters);
    void setDownloadSidecars(bool download);

    void updateFromParameterConfig() override;
    /// True also when the user cancels.
    bool doEditDialog(QWidget *parent) override;
    bool includeBrowseButton() const override { return browse_; }
    bool launchEditDialogIfPossible() const override { return browse_; }
    QSize sizeHint() const override;
    void retranslateUi() override {}

protected:
    void changeEvent(QEvent *event) override;

private:
    void deleteBrowser();
    WebSelectParameterConfig browserConfig() const;

    QString itemTypeName_;
    QHash<QString, QString> fixedValues_;
    QList<ui::param::model::Parameter *> linkedParameters_;
    QList<QVUXFileFilter> filters_;
    QPointer<QVUXWebSelectBrowserDlg> browser_;
    bool browse_ = true;
    bool downloadSidecars_ = false;
};
