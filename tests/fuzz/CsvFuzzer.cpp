// The csv reader over hostile text. The input's first line gives the open options,
// "NAME=VALUE;NAME=VALUE"; the rest is the file.
#include "ReaderFuzzing.h"
#include "vux/gdal/OwnDrivers.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    readerfuzzing::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [options, body] = readerfuzzing::optionsAndBody(data, size);
    readerfuzzing::readAsDataset("VUX_CSV", body, options, "csv");
    return 0;
}
