#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <tuple>

/// \file
/// Small E57 files written by the tests themselves: pages of 1024 bytes with their CRC-32C, the
/// point records of each scan bit-packed in several packets, and the XML section last.
///
///     E57Scan scan{"scan one", {{"cartesianX", E57Element::Double, {1.5, 2.5}}}};
///     const QString path = writeE57("points.e57", {scan});
namespace vuxtest {

struct E57Element
{
    enum Kind { Single, Double, ScaledInteger, Integer };

    QString name;
    Kind kind = Double;
    /// Of a float its values; of the integer kinds the stored integers.
    QList<double> values;
    qint64 minimum = 0;
    qint64 maximum = 0;
    double scale = 1;
    double offset = 0;

    /// What a reader should give for the i-th value.
    double readValue(int i) const
    {
        return kind == ScaledInteger ? values.at(i) * scale + offset : values.at(i);
    }
};

struct E57Scan
{
    QString name;
    QList<E57Element> elements;
    /// The scanner's pose, a unit quaternion (w, x, y, z) and a translation; written when set.
    QList<double> rotation = {};
    QList<double> translation = {};
    /// The record count that the file declares, where it is not that of the values.
    std::optional<quint64> declaredRecordCount = {};
    /// The scan's intensityLimits and colorLimits: "intensity" or "colorRed" and so on, then the
    /// type of the two limits ("Integer" or "Float"), the minimum and the maximum.
    QList<std::tuple<QString, QString, double, double>> limits = {};
};

struct E57Options
{
    /// Records in a packet; the last packet may hold fewer.
    int recordsPerPacket = 3;
    /// Lines that stand between the XML declaration and the root element.
    QByteArray xmlPrologue;
};

QByteArray makeE57(const QList<E57Scan> &scans, const E57Options &options = {});
/// Writes the file in the scratch folder and returns its path.
QString writeE57(const QString &name, const QList<E57Scan> &scans, const E57Options &options = {});

/// Sets the 64-bit header field at \a offset (16 length, 24 XML offset, 32 XML length, 40 page
/// size) and mends the first page's checksum, so that only the field is wrong.
void setE57HeaderField(QByteArray &file, int offset, quint64 value);

/// The checksum that an E57 page of these bytes carries.
quint32 e57PageChecksum(const QByteArray &bytes);

} // namespace vuxtest
