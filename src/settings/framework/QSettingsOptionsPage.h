#pragma once

#include "settings/framework/OptionsPage.h"

#include <QList>
#include <QMetaMethod>
#include <QPair>
#include <QVariant>

#include <vector>

class QCheckBox;
class QSettings;
class QSpinBox;

/// What kind of value a setting holds, kept with its binding for those who read the records.
enum class VUXStatValType { Setting = 0, Value = 1, Flag = 2, List = 3, Text = 4 };

/// How a bound check box stores its state.
enum class CheckboxStrings { TrueFalse = 0, YesNo = 1 };

/// Widget values in the order given, each with the value that stands for it in the store. A value
/// that the map does not name is stored as it is.
using VUXValueMap = QList<QPair<QVariant, QVariant>>;

/// How one widget is bound to one setting. The page may change a record after binding; the change
/// holds for every later load, save and restore of defaults.
struct WidgetProperty
{
    /// The authoring application's store comes first, the product's second.
    enum class Store { First, Second };

    QString key;
    QString group;
    QByteArray property;
    /// In stored form.
    QVariant defaultValue;
    VUXValueMap map;
    VUXStatValType kind = VUXStatValType::Setting;
    Store store = Store::First;
};

/// How bind() ties a widget to its setting. Name the fields that differ from these.
struct BindingOptions
{
    /// The widget's property that holds the value.
    const char *property = nullptr;
    /// In stored form.
    QVariant defaultValue;
    VUXValueMap map;
    VUXStatValType kind = VUXStatValType::Setting;
    /// Empty: the top level of the store.
    QString group;
    WidgetProperty::Store store = WidgetProperty::Store::First;
    /// When the page looks at its modified state again. Left out, it is the property's notify
    /// signal; name one where the page must follow another, such as QAbstractButton::clicked for
    /// a change by the user alone.
    QMetaMethod changeSignal;
};

/// An options page whose widgets are bound to keys of the two settings stores. The page binds in
/// its constructor and the framework does the rest:
///
///     auto *tolerance = new QDoubleSpinBox(this);
///     bind(tolerance, "VUX Stroking Tolerance",
///          {.property = "value", .defaultValue = 0, .kind = VUXStatValType::Value});
///
/// Saving writes only the settings whose widgets the user changed, so opening the page and pressing
/// OK changes no file. A page overrides setWidgetValue() or getWidgetValue() for a widget whose
/// stored form differs from its property, and calls the base for the others.
class VUXPROMPTER_EXPORT QSettingsOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    /// Neither store is adopted.
    QSettingsOptionsPage(QSettings *first, QSettings *second, QWidget *parent = nullptr);
    ~QSettingsOptionsPage() override;

    bool saveSettings() override;
    void loadSettings() override;
    void loadDefaults() override;
    bool modified() const override;

    /// The record of @p widget, null for a widget that is not bound.
    WidgetProperty *widgetProperty(QWidget *widget);
    const WidgetProperty *widgetProperty(const QWidget *widget) const;

    /// The value that @p record has in its store, or its default, in stored form.
    QVariant getStoredSettingValue(const WidgetProperty &record) const;

public slots:
    void checkModificationStatus();

protected:
    /// Binds the property that @p options names of @p widget to @p key. @p widget must live as
    /// long as the page, as its descendant does. Binding a widget again replaces its record and
    /// keeps the change signal of the first binding. A property without a notify signal, when
    /// none is named, is reported as a Qt warning.
    WidgetProperty &bind(QWidget *widget, const QString &key, const BindingOptions &options);
    /// bind() by position, with @p changeSignal a signature such as "2toggled(bool)", or null
    /// for none.
    WidgetProperty &addWidget(QWidget *widget, const QString &key, const char *property,
                              const QVariant &defaultValue, const VUXValueMap &map,
                              const char *changeSignal, VUXStatValType kind,
                              const QString &group = {});
    /// A new check box, bound to @p key.
    QCheckBox *addCheckBox(const QString &key, bool defaultValue, VUXStatValType kind,
                           CheckboxStrings strings = CheckboxStrings::TrueFalse,
                           const QString &group = {});
    /// addCheckBox() for a check box made elsewhere, such as one whose text wraps.
    QCheckBox *bindCheckBox(QCheckBox *box, const QString &key, bool defaultValue,
                            VUXStatValType kind,
                            CheckboxStrings strings = CheckboxStrings::TrueFalse,
                            const QString &group = {});
    /// A new spin box from @p minimum to @p maximum, bound to @p key.
    QSpinBox *addSpinBox(const QString &key, int defaultValue, VUXStatValType kind, int minimum,
                         int maximum);

    /// Shows @p value, which is in the widget's form. A value that the widget cannot show as it
    /// stands gives way to the record's default. Stored text for a boolean property is read by
    /// QVUXStringToBoolean(), so that "YES", "on" and "1" count as true.
    virtual void setWidgetValue(QWidget *widget, const WidgetProperty &record,
                                const QVariant &value);
    /// The widget's value in its own form; the map turns it into the stored form.
    virtual QVariant getWidgetValue(QWidget *widget, const WidgetProperty &record) const;

    /// The widget's value in stored form.
    QVariant getMappedWidgetValue(QWidget *widget) const;
    /// Shows @p storedValue, which is in stored form.
    void setMappedWidgetValue(QWidget *widget, const QVariant &storedValue);
    /// Shows the stored value of @p widget, or its default.
    void loadSetting(QWidget *widget, const WidgetProperty &record);

    /// Whether the user changed @p widget's value since the page was loaded or last saved.
    bool changedOnPage(const QWidget *widget) const;

    QSettings *firstSettings() const { return first_; }
    QSettings *secondSettings() const { return second_; }

private:
    struct Binding
    {
        QWidget *widget;
        WidgetProperty record;
        /// The stored form of what the widget showed after the last load or save.
        QVariant shown;
    };

    Binding *binding(const QWidget *widget);
    const Binding *binding(const QWidget *widget) const;
    /// Records @p record for @p widget, in place of one it had.
    WidgetProperty &keep(QWidget *widget, WidgetProperty record);
    void watch(QWidget *widget, const BindingOptions &options);
    QSettings *store(const WidgetProperty &record) const;
    QVariant toWidgetForm(const QWidget *widget, const WidgetProperty &record,
                          const QVariant &storedValue) const;
    void rememberShownValues();
    void setModified(bool modified);

    QSettings *first_;
    QSettings *second_;
    std::vector<Binding> bindings_;
    bool modified_ = false;
    bool loading_ = false;
};
