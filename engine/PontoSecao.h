#pragma once

#include "engine/FaixaTabela.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sulvo {

// One surveyed point of an irregular section.
struct TPontoSecao {
    double X = 0;   // width position from the left bank, m
    double Y = 0;   // elevation relative to the lower end of the section, m: -d for a point d metres below it; a
                    // levee, an island or a high overbank stands above 0
    double Rug = 0; // Manning n of the interval that ends at this point (0 while undefined)
    // The table's band of that n, when it was picked from one (TFaixaRugosidade's three values; plain reals so
    // that a point is still written {X, Y, Rug}).
    double RugTabela = 0;
    double RugMin = 0;
    double RugMax = 0;
    // The lining of the design criteria the interval's n was picked from; empty for a typed n, which is checked
    // against the calculation's lining.
    std::string Revestimento{};
    // Set only on the ground line as water at one level sees it: this vertical face parts water that flows from
    // water that does not (an ineffective area), so it is no ground and carries no wetted perimeter.
    bool SemAtrito = false;

    TFaixaRugosidade Faixa() const { return {RugTabela, RugMin, RugMax}; }
    bool operator==(const TPontoSecao&) const = default;
    void DefinirFaixa(const TFaixaRugosidade& f) {
        RugTabela = f.Normal;
        RugMin = f.Minimo;
        RugMax = f.Maximo;
    }
};

// Width position, m, where the bed segment from (x1, y1) to (x2, y2) crosses the water level z; x2 for a
// vertical wall.
double InterseccaoNivel(double x1, double y1, double x2, double y2, double z);

// The ground line as water at level z sees it. Where z stands above an end of the section, that end is extended by
// a vertical wall, as HEC-RAS extends a cross section whose ends the water overtops: a point at the end's X, 1 m
// above the water, closes the flow. The wall is ground like any other vertical segment of a survey: it counts in the
// wetted perimeter, with the n of the interval at its end (the first interval for the left wall, the last for the
// right). Gives `pontos` itself when the water stays below both ends, else `extensao` filled with the extended line
// (its point k+1 is point k of `pontos` when the left wall was added).
const std::vector<TPontoSecao>& ComParedes(const std::vector<TPontoSecao>& pontos, double z,
                                           std::vector<TPontoSecao>& extensao);

// The interval (1 … N-1) of the section in which width position x lies: the first whose end point is at or beyond x.
// Names an interval of a line derived from the section (walls, restrictions) as the section's own.
std::size_t IntervaloNaSecao(const std::vector<TPontoSecao>& pontos, double x);

// Whether water at level z stands above an end of the section, so that ComParedes adds a wall.
bool AcimaDeUmaExtremidade(const std::vector<TPontoSecao>& pontos, double z);

// "(X ; Y)" with the general number format to ten significant digits, Y as stored (negative below the banks):
// "(2,5 ; -1)". Messages, tips and the point editor name a point this way.
std::string RotuloPonto(const TPontoSecao& ponto, char separador);

} // namespace sulvo
