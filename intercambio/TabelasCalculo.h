#pragma once

#include "engine/ComparacaoMetodos.h"
#include "engine/uIrregular.h"
#include "intercambio/Planilha.h"

#include <string>
#include <vector>

namespace sulvo {

class TSulvo;

// A calculation's tables for a spreadsheet: "Resultados" (every input and result of the section, one row a
// quantity, with its unit), for a surveyed section "Pontos" (station, elevation and n of each point, at the
// survey's elevations when the section kept them and stations from `estacaInicial`: the sheet "Importar pontos…"
// reads back to the same section), "Métodos" (the discharge by each method at the computed depth), "Verificações" (the
// calculation's warnings and messages) and "Curva" (the discharge–depth table); the last three only when given.
std::vector<TFolhaSaida> TabelasDoCalculo(const TSulvo& secao, const TComparacaoMetodos* metodos,
                                          const std::vector<TPontoCurva>* curva,
                                          const std::vector<std::string>& verificacoes, double estacaInicial = 0);

} // namespace sulvo
