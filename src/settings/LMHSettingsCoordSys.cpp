/*
 * Builds the settings page for coordinate system transformations and checks its CDN endpoint. The
 * constructor stacks two boxes; each factory method creates its controls and hands them to bind()
 * with a setting key, a default value and a group. The widgets that isValid() needs later are kept
 * as members, which createProjBox() fills, so the constructor has to run that method before
 * validation can work. The PROJ settings share one group path, while the NAD27 transformation is
 * kept in a group of its own.
 */
#include "settings/LMHSettingsCoordSys.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "settings/grids/QVUXGridShiftOption.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QUrl>

#include <limits>

namespace {

constexpr int kUnlimitedCacheSize = -1;

// Gives "Reproject/PROJ/Networking". The PROJ bindings below all use it, so changing a part moves
// them together and leaves values under the old path unread.
QString networkingGroup()
{
    return QStringLiteral("%0/%1/%2").arg("Reproject", "PROJ", "Networking");
}

} // namespace

LMHSettingsCoordSys::LMHSettingsCoordSys(QWidget *parent)
    : LoomhallSettingsPage(parent)
{
    title_ = tr("Coordinate Systems");
    setSubTitle(tr("Coordinate Systems"));
    icon_ = QVUXResourceManager::getIcon(":/images/settings-coordsys.png");
    helpTopic_ = "lmh_options_coordsys";
    setObjectName("VUXCoordinateSystemsOption");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createCsMapBox());
    layout->addWidget(createProjBox());
    layout->addStretch(1);
}

QString LMHSettingsCoordSys::defaultCdnEndpoint()
{
    return QStringLiteral("https://cdn.proj.org");
}

QWidget *LMHSettingsCoordSys::createCsMapBox()
{
    auto *csMap = new QGroupBox(tr("CS-Map"), this);
    auto *implicit = new QGroupBox(tr("Implicit Transformations"), this);
    auto *row = new QHBoxLayout(implicit);
    auto *label = new QLabel(tr("Implicit &NAD27 to NAD83 Transformation:"), this);
    auto *transformation = new QVUXComboBox("xform", this);
    // The order must match the indices in the map below: entry 1 stores "canada only" and entry 2
    // "usa only", whatever language the captions are shown in.
    transformation->addItems({QString(), tr("Canada Only"), tr("USA Only")});
    label->setBuddy(transformation);
    // A long caption wraps on a narrow screen rather than widening the page.
    label->setWordWrap(true);
    row->addWidget(label, 1);
    row->addWidget(transformation, 1);
    bind(transformation, "NAD2783 Datum Shift",
         {.property = "currentIndex",
          .defaultValue = QString(),
          .map = {{0, QString()},
                  {1, QStringLiteral("canada only")},
                  {2, QStringLiteral("usa only")}},
          .kind = VUXStatValType::Value,
          .group = "CoordSys"});

    auto *grids = new QVUXGridShiftOption(this);

    auto *column = new QVBoxLayout(csMap);
    column->addWidget(implicit);
    column->addWidget(grids);
    return csMap;
}

QWidget *LMHSettingsCoordSys::createProjBox()
{
    auto *proj = new QGroupBox(tr("PROJ"), this);
    onlineGrids_ = new QGroupBox(tr("Online Grids Enabled"), this);
    // A checkable group box disables its contents while unticked, so the cache size and endpoint
    // can be edited only when online grids are on.
    onlineGrids_->setCheckable(true);
    bind(onlineGrids_, "Enabled",
         {.property = "checked",
          .defaultValue = true,
          .kind = VUXStatValType::Flag,
          .group = networkingGroup(),
          .changeSignal = QMetaMethod::fromSignal(&QGroupBox::clicked)});

    auto *rows = new QVBoxLayout(onlineGrids_);
    auto *cacheRow = new QHBoxLayout;
    auto *cacheLabel = new QVUXLabel(QString(), tr("Maximum Cache Size (MB):"), this);
    cacheSize_ = new QSpinBox(this);
    cacheSize_->setObjectName("PROJ_MAX_CACHE_SIZE");
    ignoreWheelUnlessFocused(cacheSize_);
    // The range has to reach below zero: QSpinBox starts with 0 to 99, which would turn the
    // default of -1 into 0.
    cacheSize_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    cacheLabel->setBuddy(cacheSize_);
    cacheLabel->setWordWrap(true);
    cacheRow->addWidget(cacheLabel, 0);
    cacheRow->addWidget(cacheSize_, 1);
    bind(cacheSize_, "Grid Cache Maximum Size",
         {.property = "value",
          .defaultValue = kUnlimitedCacheSize,
          .kind = VUXStatValType::Value,
          .group = networkingGroup()});
    // The row has no parent until this call, which moves its widgets from the page into the
    // checkable box.
    rows->addLayout(cacheRow);

    auto *endpointRow = new QHBoxLayout;
    auto *endpointLabel = new QVUXLabel(QString(), tr("CDN Endpoint:"), this);
    endpoint_ = new QVUXLineEdit("PROJ_CDN_ENDPOINT", this);
    endpointLabel->setBuddy(endpoint_);
    endpointLabel->setWordWrap(true);
    endpointRow->addWidget(endpointLabel, 0);
    endpointRow->addWidget(endpoint_, 0);
    bind(endpoint_, "CDN Endpoint",
         {.property = "text",
          .defaultValue = defaultCdnEndpoint(),
          .kind = VUXStatValType::Text,
          .group = networkingGroup()});
    rows->addLayout(endpointRow);

    auto *column = new QVBoxLayout(proj);
    column->addWidget(onlineGrids_);
    return proj;
}

bool LMHSettingsCoordSys::isValid(QString &message) const
{
    message.clear();
    const QString text = endpoint_->text().trimmed();
    // The comparison comes before the URL test, so a stored endpoint of another form does not
    // block the page while it is left unchanged.
    if (const WidgetProperty *record = widgetProperty(endpoint_);
        record && getStoredSettingValue(*record).toString() == endpoint_->text())
        return true;
    const QUrl address(text, QUrl::StrictMode);
    const bool web = address.scheme() == "https" || address.scheme() == "http";
    if (address.isValid() && web && !address.host().isEmpty())
        return true;
    message = tr("The CDN endpoint \"%1\" is not a web address. Enter an address that begins "
                 "with https:// or http://, such as %2.")
                  .arg(endpoint_->text(), defaultCdnEndpoint());
    return false;
}
