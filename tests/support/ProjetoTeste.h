#pragma once

#include "project/Projeto.h"

#include <cstddef>
#include <cstdint>

// A test's way to set a calculation up as a file or an earlier session would have left it, with no step of the
// history. The reference stays good while no calculation is added to or removed from the project.
inline sulvo::TCalculo& SemHistorico(sulvo::TProjeto& p, std::uint64_t id) {
    sulvo::TCalculo* c = nullptr;
    p.AlterarSemHistorico(id, [&c](sulvo::TCalculo& calculo) { c = &calculo; });
    return *c;
}
// The same, by the calculation's place in the list.
inline sulvo::TCalculo& SemHistoricoNa(sulvo::TProjeto& p, std::size_t i) {
    return SemHistorico(p, p.Calculo(i).Id());
}
