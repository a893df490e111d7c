#include "engine/PontoSecao.h"

#include "common/NumberFormat.h"

namespace sulvo {

double InterseccaoNivel(double x1, double y1, double x2, double y2, double z) {
    if (x2 == x1)
        return x2;
    const double m = (y2 - y1) / (x2 - x1);
    return (z - (y1 - m * x1)) / m;
}

std::string RotuloPonto(const TPontoSecao& ponto, char separador) {
    return "(" + FormatarGeral(ponto.X, separador) + " ; " + FormatarGeral(ponto.Y, separador) + ")";
}

} // namespace sulvo
