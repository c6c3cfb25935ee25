#include "controllers/database/QVUXSEGYSourceController.h"

#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <QLabel>

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXSEGYSourceController> factory("segy_in");

constexpr char kFormat[] = "_COORDINATE_FORMAT";
constexpr char kStandardLocation[] = "STANDARD_LOCATION";
constexpr char kPosition[] = "_COORDINATE_POSITION";
/// Where a standard trace header keeps the source X; Y follows it.
constexpr int kStandardPosition = 81;
/// The last byte at which a four-byte X can begin, with Y after it, in the 240-byte trace header.
constexpr int kLastPosition = 233;

} // namespace

void QVUXSEGYSourceController::initForm(model::Form &form)
{
    form.setDefaultValue(kFormat, "INT");
    form.setDefaultValue(kStandardLocation, "yes");
    form.setDefaultValue(kPosition, QString::number(kStandardPosition));
    form.addParameter("RADIO_GROUP", kFormat, tr("Coordinate Format"),
                      tr("4-byte Integer") + ",INT%" + tr("4-byte IEEE Floating-point Value")
                          + ",IEEE%" + tr("4-byte IBM Floating-point Value") + ",IBM");
    // Checked, the standard location switches the byte position off.
    form.addParameter("ACTIVECHECK", kStandardLocation, tr("Standard/SeisX SEG-Y Format"),
                      "yes," + QString(kPosition) + "%no");
    if (model::Parameter *position = form.addParameter("RANGE_SLIDER", kPosition, {},
                                                       QString("1%%1%0%OFF").arg(kLastPosition)))
        position->setLookups({{QVUXCore::kInactiveString, QString::number(kStandardPosition)}});
}

void QVUXSEGYSourceController::initQueryView(QVUXQueryView *view)
{
    coordinateLabel_ = view->findChild<QLabel *>("coordLabel");
    for (const QString &name : {QString(kStandardLocation), QString(kPosition)}) {
        if (QVUXParameter *widget = view->parameterNamed(name))
            connect(widget, &QVUXParameter::valueChanged, this,
                    &QVUXSEGYSourceController::setCoordinates);
    }
    setCoordinates();
}

void QVUXSEGYSourceController::setCoordinates()
{
    if (!coordinateLabel_)
        return;
    const model::Parameter *parameter = form()->parameterByName(kPosition);
    const int position = parameter ? parameter->value().toInt(nullptr, 10) : kStandardPosition;
    if (position < 1 || position > kLastPosition) {
        coordinateLabel_->setText(tr("Invalid input"));
        return;
    }
    static const QString text = tr("X Coordinate") + ": %1-%2   " + tr("Y Coordinate") + ": %3-%4";
    coordinateLabel_->setText(
        text.arg(position).arg(position + 3).arg(position + 4).arg(position + 7));
}
