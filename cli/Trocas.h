#pragma once

#include "cli/Argumentos.h"
#include "cli/PontosSecao.h"

#include <string>
#include <vector>

namespace sulvo {
class TSulvo;
class TSulvoIrregular;
} // namespace sulvo

// sulvo-calc's side of the file exchange: the importers' choices from the command line, the banks that came with
// a HEC-RAS cross-section, and the drawing and workbook of --dxf and --xlsx.
namespace sulvo::cli {

TOpcoesImportacao OpcoesImportacao(const Argumentos& args);

// Bank stations of the survey file become the section's unless MargemE=/MargemD= gave them; with both banks and
// no Metodologia= the subdivision at roughness changes and banks is the method, as a HEC-RAS section is computed.
void AplicarMargens(const TPontosArquivo& lido, bool metodologiaDada, TSulvoIrregular& secao);

// Writes --dxf and --xlsx when asked. `levantamento` places an irregular section at its surveyed stations and
// elevations. A calculation without results writes neither. Throws UsageError when a file cannot be written.
void GravarTrocas(const Argumentos& args, const TSulvo& secao, bool ok, const TLevantamento* levantamento,
                  const std::vector<std::string>& mensagens);

} // namespace sulvo::cli
