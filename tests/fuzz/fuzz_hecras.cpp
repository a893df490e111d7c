// The HEC-RAS geometry importer on arbitrary bytes: refused whole with a message, or read to finite points.
#include "tests/fuzz/fuzz_intercambio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    sulvo::fuzz::ConferirImportacao("/x/geometria.g01", dados, tamanho);
    return 0;
}
