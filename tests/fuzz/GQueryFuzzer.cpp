// No text crashes the reader of geometry queries, and what it reads is written and read the same.
#include "editors/gquery/GQueryComposer.h"
#include "editors/gquery/GQueryParser.h"

#include <cstdlib>

using namespace gquery;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const auto parsed = parseGeometryQuery(text);
    if (!parsed || parsed->clauses.isEmpty())
        return 0;

    const QString written = composeQuery(parsed->clauses, parsed->criterion, parsed->composite);
    const auto again = parseGeometryQuery(written);
    require(again && again->clauses == parsed->clauses);
    require(composeQuery(again->clauses, again->criterion, again->composite) == written);
    return 0;
}
