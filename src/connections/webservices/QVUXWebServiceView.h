#pragma once

#include "vuxprompter_export.h"

#include <QWidget>

class IVUXWebService;
class QBoxLayout;
class QPushButton;
class QVUXLineEdit;
class QVUXPushButton;

/// The base of the web service manager's panes, one for each kind of web service: it loads a
/// service into the pane, stores the pane into a service and reports the user's changes.
///
/// A service based on another inherits each field that it does not set. A pane shows an inherited
/// value as the grey default text of the field's line edit, keeps the line edit's own text empty,
/// and writes the field only when the user typed a value of their own.
///
///     pane->load(service.get(), false);
///     ...
///     pane->store(edited.get());
class VUXPROMPTER_EXPORT QVUXWebServiceView : public QWidget
{
    Q_OBJECT

public:
    /// How a field is shown on load.
    enum class Origin { Own, Inherited };

    explicit QVUXWebServiceView(QWidget *parent = nullptr);

    /// Fills the pane from a service of its kind; one of another kind is ignored.
    virtual void load(IVUXWebService *service, bool readOnly) = 0;
    /// Writes the pane into a service of its kind; one of another kind is ignored.
    virtual void store(IVUXWebService *service) = 0;

    bool isModified() const { return modified_; }
    /// Clears the flag without telling anyone, as after a save.
    void clearModified() { modified_ = false; }

    QPushButton *exportButton() const { return exportButton_; }
    QPushButton *testButton() const { return testButton_; }
    QPushButton *uploadButton() const { return uploadButton_; }

    /// The value of a field to store: its own text or, when that is empty or the field is
    /// disabled, the inherited one.
    static QString fieldValue(const QVUXLineEdit &edit);
    /// Whether store() writes the field: always for a service without a base, else only a typed
    /// value that differs from the inherited one.
    static bool shouldStoreField(const QVUXLineEdit &edit, bool storeAlways);
    /// Shows a loaded value. A derived service's field may be left empty, to inherit.
    static void setFieldValue(QVUXLineEdit &edit, const QString &value, Origin origin,
                              bool derived);

    /// Own unless there is a base whose value of the field is the same.
    /// @p Kind is the service's kind or one it derives from, which declares the getter.
    template<typename Service, typename Kind>
    static Origin originOf(const Service &service, const Service *base,
                           QString (Kind::*get)() const)
    {
        return !base || (base->*get)() != (service.*get)() ? Origin::Own : Origin::Inherited;
    }
    /// Shows a field of a service with the rules above.
    template<typename Service, typename Kind>
    static void showField(QVUXLineEdit &edit, const Service &service, const Service *base,
                          QString (Kind::*get)() const)
    {
        setFieldValue(edit, (service.*get)(), originOf(service, base, get),
                      service.hasBaseService());
    }
    /// Writes a field when shouldStoreField() says so.
    template<typename Service, typename Kind>
    static void storeField(const QVUXLineEdit &edit, Service &service,
                           void (Kind::*set)(const QString &))
    {
        if (shouldStoreField(edit, service.getBaseServiceName().isEmpty()))
            (service.*set)(fieldValue(edit));
    }

signals:
    void modificationChanged(bool modified);

public slots:
    void onModified();
    /// A change whose validity the pane checked: Save follows the verdict.
    void validModification(bool valid);
    /// Ends a load: nothing is modified.
    void setUnmodified();

protected:
    /// Opens the URL field in the code dialog; an empty field starts from the inherited URL.
    void editUrl(QVUXLineEdit &edit);
    /// Fetches the base of a derived service; a base that cannot be read is reported, and null.
    std::unique_ptr<IVUXWebService> fetchBaseService(const IVUXWebService &service);

    void createExportButton();
    void createTestButton();
    void createUploadButton();
    /// The row of buttons below the groups, aligned right.
    QBoxLayout *createButtonRow();

private:
    bool modified_ = false;
    QPushButton *exportButton_ = nullptr;
    QPushButton *testButton_ = nullptr;
    QPushButton *uploadButton_ = nullptr;
};
