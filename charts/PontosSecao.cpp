#include "charts/PontosSecao.h"

#include "engine/Descricao.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sulvo {
namespace {

// Charts keep their points in ascending x; equal x keep the order in which they were added.
void OrdenarPorX(SeriePontos& serie) {
    std::stable_sort(serie.begin(), serie.end(),
                     [](const PontoGrafico& a, const PontoGrafico& b) { return a.x < b.x; });
}

double MenorY(const SeriePontos& serie) {
    double m = std::numeric_limits<double>::infinity();
    for (const auto& p : serie)
        m = std::min(m, p.y);
    return serie.empty() ? 0.0 : m;
}

// Prismatic sections: the outline to the top of the freeboard and the water surface across the
// full top width at the normal depth above the lowest point of the outline.
PontosSecao Prismatica(SeriePontos contorno, double H) {
    PontosSecao p;
    OrdenarPorX(contorno);
    double m = MenorY(contorno);
    double largura = contorno.empty() ? 0.0 : contorno.back().x;
    p.agua = {{0.0, H + m}, {largura, H + m}};
    p.contorno = std::move(contorno);
    return p;
}

} // namespace

PontosSecao PontosTriangular(double H, double f, double z) {
    double K = H + f; // depth at the top of the banks
    return Prismatica({{0.0, 0.0}, {z * K, -K}, {z * K, -K}, {2 * z * K, 0.0}}, H);
}

PontosSecao PontosTrapezoidal(double H, double f, double z, double b) {
    double K = H + f;
    return Prismatica({{0.0, 0.0}, {z * K, -K}, {z * K + b, -K}, {2 * z * K + b, 0.0}}, H);
}

PontosSecao PontosRetangular(double H, double f, double b) {
    double K = H + f;
    return Prismatica({{0.0, 0.0}, {0.0, -K}, {b, -K}, {b, 0.0}}, H);
}

PontosSecao PontosCircular(double H, double D) {
    // The arcs are sampled every hundredth of the diameter, the abscissa accumulated in extended
    // precision as the drawing has always been made.
    const long double r = static_cast<long double>(D) / 2;
    const long double s = D == 0 ? 0.1L : static_cast<long double>(D) / 100;
    auto meiaCorda = [r](long double y) { return std::sqrt(std::max(0.0L, r * r - (y - r) * (y - r))); };
    auto baixo = [&](long double x) { return r - meiaCorda(x); };
    auto cima = [&](long double x) { return r + meiaCorda(x); };
    auto ponto = [](long double x, long double y) {
        return PontoGrafico{static_cast<double>(x), static_cast<double>(y)};
    };

    PontosSecao p;
    const double w = std::min(H, D); // water height above the invert
    for (long double x = 0; x <= D; x += s)
        p.contorno.push_back(ponto(x, baixo(x)));
    p.contorno.push_back(ponto(D, r));
    for (long double x = 0; x <= D; x += s)
        p.contornoSuperior.push_back(ponto(x, cima(x)));
    p.contornoSuperior.push_back(ponto(D, r));

    const double m = MenorY(p.contorno);
    if (w <= r) {
        // A band at the water height: the part below the lower arc is hidden by SCir1.
        p.agua = {{0.0, m + w}, {D, m + w}};
    } else {
        // Above the centre the water follows the upper arc, lowered by D/40 so that the red line
        // of the conduit stays visible over it.
        const long double baixar = static_cast<long double>(D) / 40;
        const long double limite = static_cast<long double>(m) + w;
        const long double xl = r - meiaCorda(w);
        const long double xr = r + meiaCorda(w);
        p.agua.push_back(ponto(xl, w - baixar));
        for (long double x = 0; x <= xl; x += s)
            if (cima(x) - baixar <= limite)
                p.agua.push_back(ponto(x, cima(x) - baixar));
        p.agua.push_back(ponto(xr, w - baixar));
        for (long double x = xr; x <= D; x += s)
            if (cima(x) - baixar <= limite)
                p.agua.push_back(ponto(x, cima(x) - baixar));
        p.agua.push_back(ponto(D, r));
    }
    OrdenarPorX(p.contorno);
    OrdenarPorX(p.contornoSuperior);
    OrdenarPorX(p.agua);
    return p;
}

PontosSecao PontosSecaoRegular(int tipo, const DimensoesSecao& d) {
    switch (tipo) {
    case kTriangular:
        return PontosTriangular(d.H, d.f, d.z);
    case kTrapezoidal:
        return PontosTrapezoidal(d.H, d.f, d.z, d.b);
    case kRetangular:
        return PontosRetangular(d.H, d.f, d.b);
    case kCircular:
        return PontosCircular(d.H, d.D);
    default:
        return {};
    }
}

} // namespace sulvo
