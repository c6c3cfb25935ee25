/*
 * Ties widgets to settings keys through a list of bindings, each holding a record and a snapshot:
 * the stored form of what its widget last showed. Loading reads the store, turns the value into
 * the widget's form and then takes the snapshot; saving and the modified state compare the
 * widget's present value with it. Values pass through the record's map in both directions. Pages
 * bind their widgets first and load afterwards, since a new binding has a null snapshot until the
 * next load or successful save.
 */
#include "settings/framework/QSettingsOptionsPage.h"

#include "platform/core/Connect.h"
#include "platform/core/QVUXSettings.h"
#include "platform/core/Strings.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXCheckBox.h"

#include <QMetaProperty>
#include <QSettings>
#include <QSpinBox>

#include <algorithm>

namespace {

bool isList(const QVariant &value)
{
    return value.userType() == QMetaType::QStringList
           || value.userType() == QMetaType::QVariantList;
}

/// Stores hand back text, so "7" and 7, or "true" and true, are the same setting.
bool sameValue(const QVariant &left, const QVariant &right)
{
    // A list on one side is enough: the text "a" converts to the one-item list ["a"], so the two
    // count as equal.
    if (isList(left) || isList(right))
        return left.toStringList() == right.toStringList();
    return left.toString() == right.toString();
}

QVariant mapped(const VUXValueMap &map, const QVariant &widgetValue)
{
    // The first match wins, here and in unmapped(). With the pairs true/"Yes" and true/"1", a
    // stored "1" loads as true, and true is written as "Yes".
    for (const auto &[shown, stored] : map) {
        if (sameValue(shown, widgetValue))
            return stored;
    }
    return widgetValue;
}

QVariant unmapped(const VUXValueMap &map, const QVariant &storedValue)
{
    for (const auto &[shown, stored] : map) {
        if (sameValue(stored, storedValue))
            return shown;
    }
    return storedValue;
}

} // namespace

QSettingsOptionsPage::QSettingsOptionsPage(QSettings *first, QSettings *second, QWidget *parent)
    : OptionsPage(parent)
    , first_(first)
    , second_(second)
{}

QSettingsOptionsPage::~QSettingsOptionsPage() = default;

WidgetProperty &QSettingsOptionsPage::bind(QWidget *widget, const QString &key,
                                           const BindingOptions &options)
{
    // Asked before keep() adds the binding. Afterwards the answer would be yes for any widget, and
    // no change signal would be connected.
    const bool watched = binding(widget);
    WidgetProperty &record = keep(widget, {.key = key,
                                           .group = options.group,
                                           .property = options.property,
                                           .defaultValue = options.defaultValue,
                                           .map = options.map,
                                           .kind = options.kind,
                                           .store = options.store});
    if (!watched)
        watch(widget, options);
    // The reference leads into bindings_ and holds only until another widget is bound, because the
    // vector may then move its items.
    return record;
}

WidgetProperty &QSettingsOptionsPage::addWidget(QWidget *widget, const QString &key,
                                                const char *property, const QVariant &defaultValue,
                                                const VUXValueMap &map, const char *changeSignal,
                                                VUXStatValType kind, const QString &group)
{
    const bool watched = binding(widget);
    WidgetProperty &record = keep(widget, {.key = key,
                                           .group = group,
                                           .property = property,
                                           .defaultValue = defaultValue,
                                           .map = map,
                                           .kind = kind});
    // With a null signal the widget is still saved and still counts in modified(), but a change to
    // it does not trigger a check by itself.
    if (!watched && changeSignal)
        QVUXConnect(widget, changeSignal, this, SLOT(checkModificationStatus()));
    return record;
}

QCheckBox *QSettingsOptionsPage::addCheckBox(const QString &key, bool defaultValue,
                                             VUXStatValType kind, CheckboxStrings strings,
                                             const QString &group)
{
    return bindCheckBox(new QVUXCheckBox(this), key, defaultValue, kind, strings, group);
}

QCheckBox *QSettingsOptionsPage::bindCheckBox(QCheckBox *box, const QString &key, bool defaultValue,
                                              VUXStatValType kind, CheckboxStrings strings,
                                              const QString &group)
{
    VUXValueMap map;
    if (strings == CheckboxStrings::YesNo)
        map = {{false, QStringLiteral("No")}, {true, QStringLiteral("Yes")}};
    // The default goes through the map too, as records hold it in stored form: with YesNo, true is
    // recorded as "Yes". With TrueFalse the map is empty and the boolean stays as it is.
    bind(box, key,
         {.property = "checked",
          .defaultValue = mapped(map, defaultValue),
          .map = map,
          .kind = kind,
          .group = group});
    return box;
}

QSpinBox *QSettingsOptionsPage::addSpinBox(const QString &key, int defaultValue,
                                           VUXStatValType kind, int minimum, int maximum)
{
    auto *box = new QSpinBox(this);
    // The range also decides which stored values can be shown. With 0 to 10, a stored 50 is
    // clamped to 10, fails the comparison in setWidgetValue() and gives way to the default.
    box->setRange(minimum, maximum);
    ignoreWheelUnlessFocused(box);
    bind(box, key, {.property = "value", .defaultValue = defaultValue, .kind = kind});
    return box;
}

WidgetProperty *QSettingsOptionsPage::widgetProperty(QWidget *widget)
{
    Binding *found = binding(widget);
    return found ? &found->record : nullptr;
}

const WidgetProperty *QSettingsOptionsPage::widgetProperty(const QWidget *widget) const
{
    const Binding *found = binding(widget);
    return found ? &found->record : nullptr;
}

QVariant QSettingsOptionsPage::getStoredSettingValue(const WidgetProperty &record) const
{
    QSettings *settings = store(record);
    // The group must be closed again below: the store outlives this call, and a group left open
    // would be put before the keys of later calls.
    settings->beginGroup(record.group);
    QVariant value = settings->value(record.key, record.defaultValue);
    settings->endGroup();
    return value;
}

void QSettingsOptionsPage::loadSettings()
{
    // Filling the widgets fires their change signals. The flag keeps checkModificationStatus()
    // from judging a page that is only half loaded.
    loading_ = true;
    for (const Binding &item : bindings_)
        loadSetting(item.widget, item.record);
    loading_ = false;
    rememberShownValues();
}

void QSettingsOptionsPage::loadDefaults()
{
    // The snapshots are left alone here, so defaults that differ from the loaded values make the
    // page modified, and nothing reaches a store before saveSettings().
    loading_ = true;
    for (const Binding &item : bindings_)
        setMappedWidgetValue(item.widget, item.record.defaultValue);
    loading_ = false;
    checkModificationStatus();
}

bool QSettingsOptionsPage::saveSettings()
{
    QList<QSettings *> written;
    QList<QSettings *> reread;
    for (Binding &item : bindings_) {
        const QVariant value = getMappedWidgetValue(item.widget);
        QSettings *settings = store(item.record);
        if (!reread.contains(settings)) {
            // Another program may have written keys since this page loaded.
            settings->sync();
            reread.append(settings);
        }
        settings->beginGroup(item.record.group);
        // An unchanged value is still written where the store lacks its key, so that a host
        // reading the key finds what the page showed; a key that is there is left to its writer.
        const bool write = !sameValue(value, item.shown) || !settings->contains(item.record.key);
        // Say the page loaded 5 and another program has since written 8. An untouched widget
        // leaves the 8 in place; one that the user set to 6 writes 6.
        if (write)
            settings->setValue(item.record.key, value);
        settings->endGroup();
        if (!write)
            continue;
        if (!written.contains(settings))
            written.append(settings);
    }
    bool stored = true;
    for (QSettings *settings : written) {
        // The call stands to the left of && so that each store written to is synced, even after an
        // earlier one has failed.
        stored = QVUXSettings::sync(*settings) && stored;
    }
    // After a failure the old snapshots stay, so the user's changes still count as modified and
    // the next save writes them again.
    if (stored)
        rememberShownValues();
    return stored;
}

bool QSettingsOptionsPage::changedOnPage(const QWidget *widget) const
{
    const Binding *item = binding(widget);
    return item && !sameValue(getMappedWidgetValue(const_cast<QWidget *>(widget)), item->shown);
}

bool QSettingsOptionsPage::modified() const
{
    // Worked out afresh from the widgets, so a value that is changed and then put back leaves the
    // page unmodified again.
    return std::any_of(bindings_.begin(), bindings_.end(), [this](const Binding &item) {
        return !sameValue(getMappedWidgetValue(item.widget), item.shown);
    });
}

void QSettingsOptionsPage::checkModificationStatus()
{
    if (!loading_)
        setModified(modified());
}

void QSettingsOptionsPage::setWidgetValue(QWidget *widget, const WidgetProperty &record,
                                          const QVariant &value)
{
    const auto shows = [&](const QVariant &wanted) {
        // A successful setProperty() does not prove that the value was taken. A QRadioGroup
        // without a button for it keeps its old value, and only reading the property back reveals
        // that.
        return widget->setProperty(record.property, wanted)
               && sameValue(widget->property(record.property), wanted);
    };
    // The default is tried once. If the widget refuses that as well, it keeps whatever it shows.
    if (!shows(value))
        shows(toWidgetForm(widget, record, record.defaultValue));
}

QVariant QSettingsOptionsPage::getWidgetValue(QWidget *widget, const WidgetProperty &record) const
{
    return widget->property(record.property);
}

QVariant QSettingsOptionsPage::getMappedWidgetValue(QWidget *widget) const
{
    const Binding *item = binding(widget);
    if (!item)
        return {};
    // Saving, the modified state and the snapshots all read through here, so an override of
    // getWidgetValue() takes effect in all three.
    return mapped(item->record.map, getWidgetValue(widget, item->record));
}

void QSettingsOptionsPage::setMappedWidgetValue(QWidget *widget, const QVariant &storedValue)
{
    if (const Binding *item = binding(widget)) {
        // A copy, because setting the widget fires signals: should a slot bind another widget, the
        // items of bindings_ may move and a reference would dangle.
        const WidgetProperty record = item->record;
        setWidgetValue(widget, record, toWidgetForm(widget, record, storedValue));
    }
}

void QSettingsOptionsPage::loadSetting(QWidget *widget, const WidgetProperty &record)
{
    // The record passed in decides where the value is read, but the widget's own binding decides
    // how it is shown. A widget that is not bound is left as it is.
    setMappedWidgetValue(widget, getStoredSettingValue(record));
}

QSettingsOptionsPage::Binding *QSettingsOptionsPage::binding(const QWidget *widget)
{
    auto found = std::find_if(bindings_.begin(), bindings_.end(),
                              [widget](const Binding &item) { return item.widget == widget; });
    return found == bindings_.end() ? nullptr : &*found;
}

const QSettingsOptionsPage::Binding *QSettingsOptionsPage::binding(const QWidget *widget) const
{
    return const_cast<QSettingsOptionsPage *>(this)->binding(widget);
}

WidgetProperty &QSettingsOptionsPage::keep(QWidget *widget, WidgetProperty record)
{
    if (Binding *existing = binding(widget)) {
        // Only the record is replaced. The snapshot still describes the earlier binding until the
        // next load or successful save.
        existing->record = std::move(record);
        return existing->record;
    }
    bindings_.push_back({widget, std::move(record), {}});
    return bindings_.back().record;
}

void QSettingsOptionsPage::watch(QWidget *widget, const BindingOptions &options)
{
    const QMetaObject *type = widget->metaObject();
    // The meta-object knows declared and inherited properties but not dynamic ones, which
    // therefore end in the warning below. The binding is kept in that case; only the change signal
    // is missing.
    const int index = options.property ? type->indexOfProperty(options.property) : -1;
    if (index < 0) {
        qWarning("%s has no property %s to bind", type->className(),
                 options.property ? options.property : "(none)");
        return;
    }
    const QMetaMethod signal = options.changeSignal.isValid()
                                   ? options.changeSignal
                                   : type->property(index).notifySignal();
    if (!signal.isValid()) {
        qWarning("The property %s of %s has no notify signal: name the change signal",
                 options.property, type->className());
        return;
    }
    // The slot is looked up by its text, so renaming checkModificationStatus() must be repeated
    // here: the compiler would not notice, and the connection would fail at run time. Having no
    // parameters, the slot fits a signal with any arguments.
    static const QMetaMethod check =
        staticMetaObject.method(staticMetaObject.indexOfSlot("checkModificationStatus()"));
    connect(widget, signal, this, check);
}

QSettings *QSettingsOptionsPage::store(const WidgetProperty &record) const
{
    return record.store == WidgetProperty::Store::First ? first_ : second_;
}

QVariant QSettingsOptionsPage::toWidgetForm(const QWidget *widget, const WidgetProperty &record,
                                            const QVariant &storedValue) const
{
    // The map comes first and compares exactly. With YesNo, "Yes" becomes true here, while "yes"
    // matches no pair, stays text and is read as a boolean below.
    const QVariant value = unmapped(record.map, storedValue);
    const QMetaObject *type = widget->metaObject();
    const int index = type->indexOfProperty(record.property.constData());
    // Qt would read any text but "false" and "0" as true, "NO" included.
    if (index >= 0 && type->property(index).userType() == QMetaType::Bool
        && value.userType() == QMetaType::QString)
        return QVUXStringToBoolean(value.toString());
    return value;
}

void QSettingsOptionsPage::rememberShownValues()
{
    // Taken from the widgets and not from the store, so a value that a widget rounded or replaced
    // by its default while loading does not look like a change by the user.
    for (Binding &item : bindings_)
        item.shown = getMappedWidgetValue(item.widget);
    setModified(false);
}

void QSettingsOptionsPage::setModified(bool modified)
{
    // Listeners hear only of a switch between modified and unmodified, not of each further edit.
    if (modified == modified_)
        return;
    modified_ = modified;
    emit modificationStateChanged(modified);
}
