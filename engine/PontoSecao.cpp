#include "engine/PontoSecao.h"

#include "common/NumberFormat.h"

namespace sulvo {

double InterseccaoNivel(double x1, double y1, double x2, double y2, double z) {
    if (x2 == x1)
        return x2;
    const double m = (y2 - y1) / (x2 - x1);
    return (z - (y1 - m * x1)) / m;
}

std::size_t IntervaloNaSecao(const std::vector<TPontoSecao>& pontos, double x) {
    if (pontos.size() < 2)
        return 0;
    std::size_t k = 1;
    while (k + 1 < pontos.size() && pontos[k].X < x)
        ++k;
    return k;
}

bool AcimaDeUmaExtremidade(const std::vector<TPontoSecao>& pontos, double z) {
    return pontos.size() >= 2 && (z > pontos.front().Y || z > pontos.back().Y);
}

const std::vector<TPontoSecao>& ComParedes(const std::vector<TPontoSecao>& pontos, double z,
                                           std::vector<TPontoSecao>& extensao) {
    if (!AcimaDeUmaExtremidade(pontos, z))
        return pontos;
    const double topo = z + 1;
    extensao.clear();
    extensao.reserve(pontos.size() + 2);
    const bool esquerda = z > pontos.front().Y;
    if (esquerda)
        extensao.push_back({pontos.front().X, topo, 0});
    extensao.insert(extensao.end(), pontos.begin(), pontos.end());
    if (esquerda)
        extensao[1].Rug = pontos[1].Rug;
    if (z > pontos.back().Y)
        extensao.push_back({pontos.back().X, topo, pontos.back().Rug});
    return extensao;
}

std::string RotuloPonto(const TPontoSecao& ponto, char separador) {
    // Ten significant digits, as the point editor's tips: a Y converted from elevations (510,5 − 510,8) is named
    // -0,3, not by the last bits of its subtraction, -0,299999999999997.
    return "(" + FormatarGeral(ponto.X, separador, 10) + " ; " + FormatarGeral(ponto.Y, separador, 10) + ")";
}

} // namespace sulvo
