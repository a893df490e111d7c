#pragma once

#include <vector>

// The point lists a regular section is drawn from, to scale: plain geometry shared by the page's chart, the
// report's picture and sulvo-calc.
namespace sulvo {

// One point of a section chart: x across the channel from the left bank (m); y the height in m,
// relative to the top of the banks for the prismatic sections, above the invert for the circle.
struct PontoGrafico {
    double x = 0;
    double y = 0;
    friend bool operator==(const PontoGrafico&, const PontoGrafico&) = default;
};
using SeriePontos = std::vector<PontoGrafico>;

// The dimensions a section chart is drawn from, as read from the entry fields (m; z horizontal
// per unit height). An empty field reads 0.
struct DimensoesSecao {
    double H = 0; // normal depth
    double f = 0; // freeboard
    double z = 0; // side slope
    double b = 0; // base width
    double D = 0; // diameter
};

// The point lists of one section chart, each sorted by ascending x (points of equal x keep the
// order in which they were produced).
struct PontosSecao {
    SeriePontos contorno;         // STri1, STra1, SRet1; for the circle SCir1, the lower half
    SeriePontos agua;             // STri2, STra2, SRet2, SCir2
    SeriePontos contornoSuperior; // SCir3, the upper half of the circle; empty for the others
};

PontosSecao PontosTriangular(double H, double f, double z);
PontosSecao PontosTrapezoidal(double H, double f, double z, double b);
PontosSecao PontosRetangular(double H, double f, double b);
PontosSecao PontosCircular(double H, double D);
// The lists of the section `tipo` (0 to 3); any other type gives empty lists.
PontosSecao PontosSecaoRegular(int tipo, const DimensoesSecao& d);

} // namespace sulvo
