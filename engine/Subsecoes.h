#pragma once

#include "engine/uIrregular.h"

#include <optional>
#include <string>
#include <vector>

// What a river engineer reads beside the depths of a surveyed section: the flow split between the left
// overbank, the main channel and the right overbank (as HEC-RAS lists it for each cross-section), and the
// water-surface elevations when the survey came with elevations.
namespace sulvo {

// One of the three parts of the section at the computed depth.
struct TSubsecao {
    std::string Parte; // "Margem esquerda", "Canal", "Margem direita"
    double Q = 0;      // discharge, m³/s
    double A = 0;      // wetted area, m²
    double P = 0;      // wetted perimeter, m (the cut lines carry none)
    double V = 0;      // mean velocity Q/A, m/s
    double n = 0;      // the single n that carries the part's discharge: A·R^(2/3)/K
};

// The split at the last calculation's depth H and slope I, for the subdivision method ("Subdivisão por
// rugosidade", Metodologia 2) when it solved the discharge, depth or slope: the parts that hold water, left to
// right; their Q add up to the section's. Empty for the other methods, for the roughness unknown (one n over the
// whole section) and before a calculation.
std::vector<TSubsecao> Subsecoes(const TSulvoIrregular& s);

// Elevation of the water surface, m: the reference (the lower bank's elevation) plus the depth H above the
// lowest point. Empty without a reference elevation or a calculation.
std::optional<double> CotaSuperficie(const TSulvoIrregular& s);
// Elevation of the critical water surface, m, from Yc; empty as above or when Yc lies above the section.
std::optional<double> CotaCritica(const TSulvoIrregular& s);

// "Itajaí, Baixo, RS 100000.00": the river model's cross-section the survey came from; empty for one drawn here.
std::string NomeSecaoRio(const TSulvoIrregular& s);

// Whether a levee, an ineffective area or an obstruction held at the water level of the last calculation (the
// lowest point of the ground plus H); false without a calculation.
bool RestricaoNoCalculo(const TSulvoIrregular& s, const TRestricaoSecao& r);

// The note the results carry when the subdivision cannot split the section: its n varies across it but no bank
// station is set, so the whole width is one flow element (α = 1). Empty when it does not apply.
std::string NotaSemMargens(const TSulvoIrregular& s);

} // namespace sulvo
