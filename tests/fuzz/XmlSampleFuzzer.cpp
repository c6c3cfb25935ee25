// A sample document made from an XML schema that someone else wrote: reading it, its includes and
// the writing of the sample must end soon, whatever the schema says, and what is made is XML. The
// first byte chooses the options; the rest is the schema, which may include itself by its name,
// "schema.xsd".
#include "editors/xquery/XsdSampler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const QTemporaryDir folder;
    static const QString path = folder.filePath("schema.xsd");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data) + 1, qint64(size - 1));
    }
    const uint8_t flags = data[0];
    const auto members = [](int bits) {
        return bits == 1   ? XmlSampleOptions::Members::All
               : bits == 2 ? XmlSampleOptions::Members::None
                           : XmlSampleOptions::Members::First;
    };
    const XmlSample sample = XsdSampler::generate({.schemaLocation = path,
                                                   .optionalAttributes = (flags & 1) != 0,
                                                   .optionalElements = (flags & 2) != 0,
                                                   .substitutions = members((flags >> 2) & 3),
                                                   .choices = members((flags >> 4) & 3),
                                                   .comments = (flags & 64) != 0});
    switch (sample.outcome) {
    case XmlSample::Outcome::Generated: {
        QXmlStreamReader reader(sample.text);
        while (!reader.atEnd())
            reader.readNext();
        require(!reader.hasError());
        break;
    }
    case XmlSample::Outcome::NeedsPath:
        require(!sample.elementNames.isEmpty()
                && sample.elementNames.size() == sample.elementPaths.size());
        break;
    case XmlSample::Outcome::Failed:
        require(!sample.failure.isEmpty());
        break;
    case XmlSample::Outcome::Cancelled:
        // Nothing asked it to stop.
        std::abort();
    }
    return 0;
}
