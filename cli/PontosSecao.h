#pragma once

#include "engine/Levantamento.h"
#include "intercambio/Importacao.h"

#include <optional>

#include <cstddef>
#include <istream>
#include <string>

namespace sulvo::cli {

// Reads the points of an irregular section by the survey rules of the window's "Importar pontos…": one
// point a line, station, elevation and optionally the n of the interval that ends at the point, separated
// by ";", tabs, commas or blanks, either "." or "," as decimal separator, an optional header line, lines
// starting with '#' skipped. The "X;Y;Rug" lines of the section's own frame (Y = 0 at the banks, negative
// below) read as they are; elevations (any above 0, or all with `tipo` Cotas) are converted to that frame.
// Throws UsageError naming the line of a refused line; nothing is read partly.
TLevantamento LerPontos(std::istream& entrada, TTipoCota tipo = TTipoCota::Automatico);

// Surveys larger than this are not surveys: refused, as projects are.
inline constexpr std::size_t kMaxBytesPontos = std::size_t{256} << 20;

// A survey file with what came with it: the bank stations of a HEC-RAS cross-section, in the section's X.
struct TPontosArquivo {
    TLevantamento Levantamento;
    std::optional<double> MargemE, MargemD;
    // A river model's section: where it came from, its levees, ineffective areas and obstructions in the section's
    // frame, and what the file holds that the calculation does not use.
    std::string Rio, Trecho, EstacaoRio;
    std::vector<TRestricaoSecao> Restricoes;
    std::vector<std::string> Avisos;
    std::string Origem; // what was read: "DXF: POLYLINE nº 1 da camada SECAO (linha 120 do DXF), em metros"
};

// The same from a file, which may also be a DXF drawing, an .xlsx/.ods workbook or a HEC-RAS geometry (told by
// content and extension): the longest line or the one on `opcoes.Camada`, the first sheet, the cross-section
// `opcoes.Secao` (or the only one). An unreadable or malformed file, a device, a FIFO or one
// beyond kMaxBytesPontos is a UsageError too.
TPontosArquivo LerArquivoPontos(const std::string& caminho, TTipoCota tipo = TTipoCota::Automatico,
                                const TOpcoesImportacao& opcoes = {});

} // namespace sulvo::cli
