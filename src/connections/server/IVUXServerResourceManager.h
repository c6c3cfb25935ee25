#pragma once

#include <QStringList>

class QWidget;

/// The host's data files that may be uploaded with a published item. The repository page asks it
/// what to show and tells it what the user chose; it never owns it.
class IVUXServerResourceManager
{
public:
    virtual ~IVUXServerResourceManager() = default;

    /// Lets the user choose the files; 1 when they accepted.
    virtual int selectResources(QWidget *parent) = 0;
    /// The two lists that the summary beside the upload check box is made of.
    virtual QStringList firstLabelList() = 0;
    virtual QStringList secondLabelList() = 0;
    /// How many data files there are to upload; the upload check box needs one.
    virtual int resourceCount() = 0;
    /// The upload check box's state, a Qt::CheckState.
    virtual int uploadCheckState() = 0;
    virtual void setUploadResources(bool on) = 0;
};
