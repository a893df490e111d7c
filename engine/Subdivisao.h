#pragma once

#include "engine/PontoSecao.h"
#include "engine/Restricoes.h"

#include <cstdint>

#include <cstddef>
#include <string>
#include <vector>

// Conveyance of an irregular section subdivided at its roughness changes and bank stations, as river
// engineers compute it (the default subdivision of HEC-RAS).
namespace sulvo {

enum class TRegiao : std::uint8_t { MargemEsquerda, Canal, MargemDireita };

// One flow element: the water between two vertical cut lines, with its own wetted perimeter and conveyance.
struct TSubarea {
    double XInicio = 0; // cut lines, m
    double XFim = 0;
    double A = 0;       // m²
    double P = 0;       // m; the cut lines carry no perimeter
    double S = 0;       // water-surface width, m
    double KHorton = 0; // Σ n^1.5·p over its boundary: one n, or the Horton–Einstein composite
    double n = 0;       // its coefficient, (KHorton/P)^(2/3)
    double K = 0;       // conveyance A·R^(2/3)/n, m³/s at unit slope
    TRegiao Regiao = TRegiao::Canal;
};

struct TConducaoSubdividida {
    double A = 0;
    double P = 0;
    double S = 0;    // water-surface width, m
    double K = 0;    // Σ K_i: the discharge is K·√I
    double Alfa = 1; // velocity coefficient of the three flow elements (left overbank, channel, right overbank)
    bool CanalComposto = false;        // the main channel took one Horton–Einstein n over its varying n
    std::size_t IntervaloInvalido = 0; // > 0: a wetted interval whose coefficient is not greater than 0
    std::vector<TSubarea> Subareas;    // wetted elements, left to right
};

// Where the subdivision cuts the water.
enum class TCorte : std::uint8_t {
    Margens,    // overbanks at every change of n, the main channel as one element unless its n varies on flat banks
    Rugosidade, // at every change of n across the whole section, banks ignored (the zones of the composite formulas)
};

// The subdivided section at the water level z (elevation in the frame of Y, banks at 0). margemE and margemD are
// the bank stations' X (clamped to the section; given in either order). With nUnico > 0 every interval takes
// that coefficient. The points must satisfy the section's invariants (first and last at Y = 0, X ascending).
// Without `subareas` only the totals and α are filled, for callers that evaluate many levels.
TConducaoSubdividida ConducaoSubdividida(const std::vector<TPontoSecao>& pontos, double z, double margemE,
                                         double margemD, double nUnico = 0, TCorte corte = TCorte::Margens,
                                         bool subareas = true,
                                         const std::vector<TRestricaoSecao>* restricoes = nullptr);

// Critical depth as the depth of least specific energy E = y + α·Q²/(2g·A²), the velocity coefficient of the
// subdivided section included; m above the lowest point, or -1 when the energy still falls at the full depth.
double ProfundidadeCriticaEnergia(const std::vector<TPontoSecao>& pontos, double yMinimo, double margemE,
                                  double margemD, double vazao, double nUnico = 0,
                                  const std::vector<TRestricaoSecao>* restricoes = nullptr);

} // namespace sulvo
