// The DXF drawing importer on arbitrary bytes: refused whole with a message, or read to finite points.
#include "tests/fuzz/fuzz_intercambio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    sulvo::fuzz::ConferirImportacao("/x/desenho.dxf", dados, tamanho);
    return 0;
}
