/*
 * Two wrappers stand around a source layer and a destination layer, pass their calls on, and share
 * one set of counts. Reading a feature through the source wrapper records its number, and creating
 * one through the target wrapper adjusts its values, writes it and adds to the written count. Both
 * hold back GDAL's messages during the driver's call, then pass them on with the feature's name
 * and a level that fits the outcome. That name is the last feature read, so it is right for a
 * write only while each feature is written before the next is read. The counts and the wrapped
 * layers are held by reference and must outlive the wrappers.
 */
#include "vux/engine/writing/CountedLayers.h"

#include <ogr_p.h>

#include <algorithm>
#include <cstring>

#include "vux/gdal/GdalLog.h"

#include <QRegularExpression>

#include <vector>

namespace vuxengine {
namespace {

/// A watched run reports no more often than this, so that its host has little to do.
constexpr qint64 kReportInterval = 500; // ms
/// Looking at the clock for every feature would cost more than the counting.
constexpr qint64 kFeaturesBetweenLooks = 1024;

/// Holds back what GDAL reports during one call, so that its outcome can decide what it was.
class HeldMessages
{
public:
    // GDAL's error handlers form a stack, so these objects must end in the reverse order of their
    // making. Messages not released by then are dropped.
    HeldMessages() { CPLPushErrorHandlerEx(&HeldMessages::hold, this); }
    ~HeldMessages() { CPLPopErrorHandler(); }
    Q_DISABLE_COPY_MOVE(HeldMessages)

    /// Passes them on; errors as warnings about \a feature unless the call failed.
    void release(bool failed, const QString &feature)
    {
        // With the holding handler still on top, the messages passed on below would land in the
        // list that is being walked.
        CPLPopErrorHandler();
        for (const Message &message : messages_) {
            if (message.level < CE_Failure) {
                CPLError(message.level, message.number, "%s", message.text.constData());
            } else {
                CPLError(failed ? message.level : CE_Warning, message.number, "%s: %s",
                         qUtf8Printable(feature), message.text.constData());
            }
        }
        // Holding starts again, which also leaves the destructor a handler of its own to pop.
        CPLPushErrorHandlerEx(&HeldMessages::hold, this);
        messages_.clear();
    }

    bool isEmpty() const { return messages_.empty(); }

    bool holdsErrors() const
    {
        return std::any_of(messages_.begin(), messages_.end(),
                           [](const Message &message) { return message.level >= CE_Failure; });
    }

private:
    struct Message
    {
        CPLErr level;
        CPLErrorNum number;
        QByteArray text;
    };

    static void CPL_STDCALL hold(CPLErr level, CPLErrorNum number, const char *text)
    {
        auto *self = static_cast<HeldMessages *>(CPLGetErrorHandlerUserData());
        self->messages_.push_back({level, number, text});
    }

    std::vector<Message> messages_;
};

} // namespace

FeatureCounts::FeatureCounts(const QString &featureType, const vuxgdal::GdalLog &log)
    : featureType_(featureType)
    , log_(log)
{
    sinceReport_.start();
    log_.progress(text(), false);
}

void FeatureCounts::noteRead(GIntBig fid)
{
    ++read_;
    lastFid_ = fid;
    reportNowAndThen();
}

void FeatureCounts::noteWritten()
{
    ++written_;
}

// The number is the source's, so the source's type goes with it once a source layer has set one. A
// feature without an FID is named by its position: the third one read becomes "feature 3".
QString FeatureCounts::lastFeature() const
{
    const QString type = sourceType_.isEmpty() ? featureType_ : sourceType_;
    return QString("feature %1 of '%2'").arg(lastFid_ == OGRNullFID ? read_ : lastFid_).arg(type);
}

// Entries are kept by name and width together, so one attribute met with two widths gets two lines
// in the report.
void FeatureCounts::noteCut(const QString &name, int width)
{
    const auto known = std::ranges::find_if(
        cuts_, [&](const Cut &cut) { return cut.attribute == name && cut.width == width; });
    if (known != cuts_.end())
        ++known->count;
    else
        cuts_.push_back({name, width, 1});
}

void FeatureCounts::report() const
{
    log_.progress(text(), true);
    for (const Cut &cut : cuts_) {
        log_.warning(QString("%1 of '%2': %3 %4 cut to the attribute's width of %5 characters.")
                         .arg(cut.attribute, featureType_)
                         .arg(cut.count)
                         .arg(QLatin1String(cut.count == 1 ? "value was" : "values were"))
                         .arg(cut.width));
    }
}

// The cheap test comes first: the clock is read only at features 1024, 2048 and so on, and only
// when a host listens. At 100,000 features a second that is a look about every 10 ms, of which
// roughly one in fifty reports.
void FeatureCounts::reportNowAndThen()
{
    // Unwatched, the run does the same work however long it takes.
    if (read_ % kFeaturesBetweenLooks == 0 && log_.hearsProgress()
        && sinceReport_.elapsed() >= kReportInterval) {
        log_.progress(text(), false);
        sinceReport_.restart();
    }
}

QString FeatureCounts::text() const
{
    return QString("Features of '%1': %2 read, %3 written.")
        .arg(featureType_)
        .arg(read_)
        .arg(written_);
}

CountedSource::CountedSource(OGRLayer &layer, FeatureCounts &counts)
    : layer_(layer)
    , counts_(counts)
{
    SetDescription(layer.GetDescription());
    counts_.sourceType_ = QString::fromUtf8(layer.GetName());
}

OGRFeature *CountedSource::GetNextFeature()
{
    HeldMessages messages;
    OGRFeature *feature = layer_.GetNextFeature();
    if (feature)
        counts_.noteRead(feature->GetFID());
    if (messages.isEmpty())
        return feature;

    // The feature was noted above, so the name is its own. Without a feature, the held errors keep
    // their level and are placed by how far reading came: before the first feature, or after the
    // last one that arrived.
    if (feature)
        messages.release(false, "In " + counts_.lastFeature());
    else if (counts_.read_ == 0)
        messages.release(true, QString("Reading '%1'").arg(counts_.sourceType_));
    else
        messages.release(true, "After " + counts_.lastFeature());
    return feature;
}

int CountedSource::TestCapability(const char *capability)
{
    // Reading in batches would pass by the counting.
    if (EQUAL(capability, OLCFastGetArrowStream))
        return false;
    return layer_.TestCapability(capability);
}

namespace {

/// GDAL's text of a date, a time or both, "1999/12/31 23:59:59+00", in ISO 8601 as GDAL's own
/// writers give it to a format without dates: "1999-12-31T23:59:59Z".
QByteArray isoText(const char *text)
{
    OGRField value;
    if (!OGRParseDate(text, &value, 0))
        return text;
    // The parsed value doesn't tell which parts the text gave, so its separators decide:
    // "1999/12/31" has no colon and becomes "1999-12-31".
    const bool hasDate = std::strchr(text, '/') != nullptr;
    const bool hasTime = std::strchr(text, ':') != nullptr;
    if (hasDate && hasTime) {
        char *iso = OGRGetXMLDateTime(&value);
        const QByteArray result(iso);
        CPLFree(iso);
        return result;
    }
    if (hasDate)
        return QByteArray(
            CPLSPrintf("%04d-%02d-%02d", value.Date.Year, value.Date.Month, value.Date.Day));
    // Whole seconds get no fraction: 5 gives "05", while 5.25 gives "05.250", six characters with
    // the point.
    const float second = value.Date.Second;
    return QByteArray(
        second == float(int(second))
            ? CPLSPrintf("%02d:%02d:%02d", value.Date.Hour, value.Date.Minute, int(second))
            : CPLSPrintf("%02d:%02d:%06.3f", value.Date.Hour, value.Date.Minute, double(second)));
}

} // namespace

CountedTarget::CountedTarget(OGRLayer &layer, FeatureCounts &counts, const QString &nonPointWarning)
    : layer_(layer)
    , counts_(counts)
    , nonPointWarning_(nonPointWarning)
{
    SetDescription(layer.GetDescription());
}

// The indexes come from the layer's definition as it is now, so the fields must exist before this
// call. A width of 0 means no limit in OGR, and such fields are passed over.
void CountedTarget::setCountsCuts(bool counts)
{
    narrowFields_.clear();
    const OGRFeatureDefn *fields = layer_.GetLayerDefn();
    for (int i = 0; counts && i < fields->GetFieldCount(); ++i) {
        if (fields->GetFieldDefn(i)->GetType() == OFTString
            && fields->GetFieldDefn(i)->GetWidth() > 0)
            narrowFields_.push_back(i);
    }
}

OGRErr CountedTarget::ICreateFeature(OGRFeature *feature)
{
    for (const int field : narrowFields_) {
        // The width is compared with characters, not bytes: "Zürich" takes 7 bytes in UTF-8 but
        // fits a width of 6.
        const int width = feature->GetFieldDefnRef(field)->GetWidth();
        if (feature->IsFieldSetAndNotNull(field)
            && CPLStrlenUTF8(feature->GetFieldAsString(field)) > width)
            counts_.noteCut(QString::fromUtf8(feature->GetFieldDefnRef(field)->GetNameRef()),
                            width);
    }
    const OGRGeometry *geometry = feature->GetGeometryRef();
    // Flattening drops Z and M, so a point with a height still counts as a point, while a
    // multipoint brings the warning.
    if (!nonPointWarning_.isEmpty() && geometry
        && wkbFlatten(geometry->getGeometryType()) != wkbPoint) {
        CPLError(CE_Warning, CPLE_AppDefined, "%s", qUtf8Printable(nonPointWarning_));
        // An empty text switches the check off for the features that follow.
        nonPointWarning_.clear();
    }
    static const QRegularExpression nonDigits("\\D");
    for (auto field = digitFields_.begin(); field != digitFields_.end(); ++field) {
        if (field.value() == kIsoText && feature->IsFieldSetAndNotNull(field.key())) {
            feature->SetField(field.key(), isoText(feature->GetFieldAsString(field.key())).data());
        } else if (feature->IsFieldSetAndNotNull(field.key())) {
            // "2026/01/31 12:30:45.250+00" as digits, without the fraction and the zone.
            const QString text = QString::fromUtf8(feature->GetFieldAsString(field.key()));
            // Without a fraction, indexOf gives -1 and left keeps the whole text, so the zone's
            // digits stay at the end: "2026/01/31 12:30:45+00" becomes "2026013112304500". A width
            // of 14 then cuts them off, and a width of 8 leaves the date alone.
            const QString digits = text.left(text.indexOf('.')).remove(nonDigits);
            feature->SetField(field.key(), qUtf8Printable(digits.left(field.value())));
        }
    }

    if (dropsFeaturesWithoutGeometry_
        && (!feature->GetGeometryRef() || feature->GetGeometryRef()->IsEmpty())) {
        CPLError(CE_Failure, CPLE_AppDefined,
                 "Unable to write %s: the format holds no feature without geometry.",
                 qUtf8Printable(counts_.lastFeature()));
        return OGRERR_FAILURE;
    }

    // Holding begins only here, so the messages above go straight to the log, without a feature's
    // name put before them.
    HeldMessages messages;
    const OGRErr result = layer_.CreateFeature(feature);
    const bool failed = result != OGRERR_NONE;
    // A failure always leaves an error among the held messages: the driver's own, else the reason
    // of the first failed file write, else a general sentence. The errors raised here are held
    // too, and get the feature's name on release.
    if (!failed)
        counts_.noteWritten();
    else if (const auto failure = writes_.firstFailure(); !messages.holdsErrors() && failure)
        CPLError(CE_Failure, CPLE_AppDefined, "%s", qUtf8Printable(failure->reason));
    else if (!messages.holdsErrors())
        CPLError(CE_Failure, CPLE_AppDefined, "The writer refused it.");
    if (messages.isEmpty())
        return result;
    messages.release(failed, (failed ? QString("Unable to write ") : QString("In "))
                                 + counts_.lastFeature());
    return result;
}

} // namespace vuxengine
