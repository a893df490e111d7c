#pragma once

#include "engine/PontoSecao.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The section of a canal reach and its hydraulic properties at any depth, for the water surface: area, wetted
// perimeter, top width, conveyance, the first moment of the area about the surface (the momentum function's A·ȳ)
// and the velocity coefficient. Plain C++.
namespace sulvo {

class TSulvo;

enum class TFormaCanal : std::uint8_t { Triangular, Trapezoidal, Retangular, Irregular };
// "triangular", "trapezoidal", "retangular", "irregular".
const char* NomeFormaCanal(TFormaCanal forma);

struct TSecaoCanal {
    TFormaCanal Forma = TFormaCanal::Trapezoidal;
    double b = 0; // base width, m (trapezoid, rectangle)
    double z = 0; // side slope, horizontal per unit height (trapezoid, triangle)
    double n = 0; // Manning's n; 0 takes the lining's
    double f = 0; // freeboard above the normal depth, m: the lining's height when no height is given
    // Height of the lining above the bed, m; 0: the normal depth at the reach's discharge plus the freeboard.
    double Altura = 0;
    // Velocity coefficient of a prismatic section (1 unless given); the surveyed section takes its own, that of its
    // subdivision at the changes of n.
    double Alfa = 1;
    // The surveyed section, in the engine's frame: X from the left end, Y = 0 at the banks, below them negative.
    std::vector<TPontoSecao> Pontos;
    std::optional<double> MargemE, MargemD;
    bool operator==(const TSecaoCanal&) const = default;
};

// A section's hydraulic properties at one depth above its lowest point.
struct TGeometriaCanal {
    double A = 0;       // area, m²
    double P = 0;       // wetted perimeter, m
    double T = 0;       // top width, m
    double K = 0;       // conveyance A·R^(2/3)/n, m³/s: the friction slope is (Q/K)²
    double Momento = 0; // first moment of the area about the surface, A·ȳ, m³
    double Alfa = 1;
    bool AcimaDasMargens = false; // a surveyed section's water above its banks, carried on vertical walls
};

// The section ready for many evaluations, with the n in use.
class TAvaliadorSecao {
public:
    // `n` is the coefficient in use (the given one, or the lining's); a surveyed section takes its points' n when
    // the given one is 0.
    TAvaliadorSecao(const TSecaoCanal& secao, double n);

    TGeometriaCanal Em(double y) const;
    // Critical depth: the least specific energy y + α·Q²/(2g·A²), m; from the engine's solvers (the surveyed section
    // with its α), or by bisection on α·Q²·T = g·A³ for a prismatic section with α ≠ 1. NaN when none is found.
    double Critica(double Q) const;
    // Normal depth by the engine's solver; nothing for a slope that is not positive or a section that does not carry Q.
    std::optional<double> Normal(double Q, double I) const;
    // Depth of the whole surveyed section (its lower bank above the lowest point); infinite for a prismatic one.
    double Profundidade() const { return profundidade_; }
    // The engine's section with its inputs and the depth as unknown, calculated; null when the engine refuses it.
    std::unique_ptr<TSulvo> SecaoEngine(double Q, double I) const;
    const TSecaoCanal& Secao() const { return secao_; }
    double n() const { return n_; }

private:
    TSecaoCanal secao_;
    double n_ = 0;
    double yMinimo_ = 0;
    double profundidade_ = 0;
    double margemE_ = 0, margemD_ = 0;
};

} // namespace sulvo
